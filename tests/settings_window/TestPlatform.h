#pragma once
// A platform for the settings window's tests: the real DOS file view on a
// temporary prefix, and scripted stand-ins for the services a test watches
// or answers (wave device, window directory, clock, screen) and the dialogs
// as they run under automation.

#include "platform/Platform.h"
#include "platform/ScriptedClock.h"
#include "platform/ScriptedDesktop.h"
#include "platform/ScriptedWaveDevice.h"
#include "platform/ScriptedWindowDirectory.h"

#include <QDateTime>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <vector>

// The scripted wave device, whose plays end by themselves (done(1)) once
// the event loop runs, unless the test holds them back.
class TestWaveDevice : public platform::ScriptedWaveDevice {
public:
    bool completes = true; // false: plays last until finish() or close
    // Called as each play starts, with the file (folder included).
    std::function<void(const QString&)> onPlay;
    void play() override;
    // The files that started playing, in order (folder included).
    const QStringList& played() const { return played_; }

private:
    QStringList played_;
    int plays_ = 0;
};

// Installs the test platform for the life of the object.
class TestPlatform {
public:
    TestPlatform();
    ~TestPlatform();

    QString hostPath(const QString& dosPath) const;
    // Writes a file by DOS path, making its folders.
    void writeFile(const QString& dosPath, const QByteArray& bytes) const;
    std::optional<QByteArray> readFile(const QString& dosPath) const;

    // The message boxes shown so far (the dialogs journal and answer them).
    struct Box {
        QString title, icon, answer;
        QStringList lines;
    };
    const std::vector<Box>& boxes();
    // The answer for the next box.
    void answer(platform::Dialogs::Answer answer);

    TestWaveDevice* wave;
    platform::ScriptedWindowDirectory* windows;
    platform::ScriptedClock* clock;     // starts at 3 February 2026, 9:05:07
    platform::ScriptedDesktop* desktop; // 1024 by 768

private:
    std::vector<Box> boxes_;
    QTemporaryDir prefix_;
};
