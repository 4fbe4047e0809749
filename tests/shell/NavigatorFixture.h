#pragma once
// The navigator's main window on the scripted platform (ScriptedPlatform.h),
// on a temporary installation: program file, settings record and the prompt
// files of both languages.

#include "RecordBytes.h"
#include "ScriptedPlatform.h"

#include "navigator/shell/window/Navigator.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>

class NavigatorFixture : public ::testing::Test, protected ScriptedPlatform {
protected:
    NavigatorFixture() : ScriptedPlatform(QStringLiteral("orbelin")) {}
    void SetUp() override;
    void TearDown() override;

    // The record the installation holds; the defaults below, changed by
    // fields.
    void writeRecord(const std::map<QString, QString>& fields = {});

    // start() and ShowMainWindow; once the window is up and the idle radar
    // has turned for radarMs, during runs (nested in the radar, as a click
    // would), then a map counts as loaded and the window's start-up ends.
    void runMainWindow(const std::function<void()>& during, int radarMs = 0);
    // Waits the given milliseconds handling events (the radar turns).
    static void pass(int ms);
    // A key typed into the window's focus (or the window).
    void type(const QString& keys);
    // How many pixels of the direct drawing over the map picture are drawn
    // (the cross, the radar).
    int drawnPixels() const;

    std::unique_ptr<shell::Navigator> navigator;
};
