#pragma once
// The navigator's main window on a scripted platform: the real DOS file view
// on a temporary installation (program file, settings record, prompt files
// of both languages), the automated dialogs (boxes journalled), a scripted
// clock, screen, shell, window directory and wave device whose plays end by
// themselves on the next turn of the event loop unless a test holds them.

#include "navigator/shell/Navigator.h"
#include "platform/Platform.h"
#include "platform/ScriptedDesktop.h"
#include "platform/ScriptedShell.h"
#include "platform/ScriptedWaveDevice.h"
#include "platform/ScriptedWindowDirectory.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <utility>

class TestWaveDevice : public platform::ScriptedWaveDevice {
public:
    bool completes = true; // false: a play lasts until finish() or a close
    void play() override;
    // The files that started playing, in order.
    const QStringList& played() const { return played_; }

private:
    QStringList played_;
    int plays_ = 0;
};

// A clock that stands still, or moves on by stepMs at every reading.
class TestClock : public platform::Clock {
public:
    explicit TestClock(const QDateTime& start) : now_(start) {}
    QDateTime now() const override
    {
        if (onNextReading)
            std::exchange(onNextReading, {})();
        now_ = now_.addMSecs(stepMs);
        return now_;
    }
    qint64 stepMs = 0;
    mutable std::function<void()> onNextReading; // runs once, at the next reading

private:
    mutable QDateTime now_;
};

// The window directory of the scripted platform, where the settings
// program's window can be made to exist for a number of lookups; when it
// closes, whenClosed runs (the settings program writes its record then).
class TestWindows : public platform::ScriptedWindowDirectory {
public:
    bool windowExists(const QString& caption) override;
    QString settingsCaption;
    int lookupsLeft = 0;
    std::function<void()> whenClosed;
};

// A settings record of 145 bytes: filler "#" with the given fields.
QByteArray recordBytes(const std::map<QString, QString>& fields);

class NavigatorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The record the installation holds; the defaults below, changed by
    // fields.
    void writeRecord(const std::map<QString, QString>& fields = {});
    void writeFile(const QString& dosPath, const QByteArray& bytes) const;
    QString hostPath(const QString& dosPath) const;

    // start() and ShowMainWindow; once the window is up and the idle radar
    // has turned for radarMs, during runs (nested in the radar, as a click
    // would), then a map counts as loaded and the window's start-up ends.
    void runMainWindow(const std::function<void()>& during, int radarMs = 0);
    // Waits the given milliseconds handling events (the radar turns).
    static void pass(int ms);
    // A key typed into the window's focus (or the window).
    void type(const QString& keys);
    // Events of one type from the journal since the last take.
    QJsonArray events(const QString& type);
    QStringList statusTexts();
    // Forgets the journal so far.
    void clearJournal();
    // How many pixels of the direct drawing over the map picture are drawn
    // (the cross, the radar).
    int drawnPixels() const;

    QTemporaryDir prefix;
    TestWaveDevice* wave = nullptr;
    TestClock* clock = nullptr;                   // 3 February 2026, 9:05:07
    platform::ScriptedDesktop* desktop = nullptr; // 1024 x 768
    platform::ScriptedShell* shell = nullptr;
    TestWindows* windows = nullptr;
    std::unique_ptr<shell::Navigator> navigator;
    QJsonArray journal; // what events() has taken so far
};
