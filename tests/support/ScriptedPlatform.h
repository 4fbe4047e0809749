#pragma once
// The scripted platform both programs' window tests run on, installed for
// the life of the object: the real DOS file view on a temporary prefix (its
// C: drive made), the automated dialogs (boxes journalled and answered),
// and scripted stand-ins for what a test watches or answers: the wave
// device, clock, screen, shell and window directory. Header-only, so that
// every test folder can use it without a library of its own.

#include "TestApplication.h"

#include "platform/Platform.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/dialogs/AutomatedDialogs.h"
#include "platform/keys/ScriptedKeySender.h"
#include "platform/shell/ScriptedShell.h"
#include "platform/wave/ScriptedWaveDevice.h"
#include "platform/windows/ScriptedWindowDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

// The scripted wave device, whose plays end by themselves (done(1)) on the
// next turn of the event loop, unless the test holds them back.
class TestWaveDevice : public platform::ScriptedWaveDevice {
public:
    bool completes = true; // false: a play lasts until finish() or a close
    // Called as each play starts, with the file (folder included).
    std::function<void(const QString&)> onPlay;

    void play() override
    {
        ScriptedWaveDevice::play();
        if (!isPlaying())
            return;
        played_ << openFile();
        if (onPlay)
            onPlay(openFile());
        if (!completes)
            return;
        // Only this play may be finished by its timer, not one started later.
        const int play = ++plays_;
        QTimer::singleShot(0, this, [this, play] {
            if (play == plays_)
                finish(Successful);
        });
    }
    // The files that started playing, in order (folder included).
    const QStringList& played() const { return played_; }

private:
    QStringList played_;
    int plays_ = 0;
};

// A clock that stands still until the test sets it, or moves on by stepMs
// at every reading.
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
    void set(const QDateTime& time) { now_ = time; }

    qint64 stepMs = 0;
    mutable std::function<void()> onNextReading; // runs once, at the next reading

private:
    mutable QDateTime now_;
};

// The scripted window directory, where the settings program's window can be
// made to exist for a number of lookups; when it closes, whenClosed runs
// (the settings program writes its record then).
class TestWindows : public platform::ScriptedWindowDirectory {
public:
    bool windowExists(const QString& caption) override
    {
        if (!settingsCaption.isEmpty() && caption == settingsCaption) {
            if (lookupsLeft > 0 && --lookupsLeft == 0 && whenClosed)
                whenClosed();
            return lookupsLeft > 0;
        }
        return ScriptedWindowDirectory::windowExists(caption);
    }

    QString settingsCaption;
    int lookupsLeft = 0;
    std::function<void()> whenClosed;
};

class ScriptedPlatform {
public:
    // programName: the program the platform serves ("orbelin", "kelvaro").
    explicit ScriptedPlatform(const QString& programName)
    {
        testApplication();
        auto services = std::make_unique<platform::Platform>();
        services->programName = programName;
        services->files = std::make_unique<platform::DosFileSystem>(prefix.path());
        auto waveDevice = std::make_unique<TestWaveDevice>();
        auto clockService = std::make_unique<TestClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7)));
        auto desktopService = std::make_unique<platform::ScriptedDesktop>(QSize(1024, 768));
        auto shellService =
            std::make_unique<platform::ScriptedShell>(services->journal, QStringLiteral("C:\\TRAKON"));
        auto windowService = std::make_unique<TestWindows>();
        auto keyService = std::make_unique<platform::ScriptedKeySender>();
        wave = waveDevice.get();
        clock = clockService.get();
        desktop = desktopService.get();
        shell = shellService.get();
        windows = windowService.get();
        keys = keyService.get();
        services->wave = std::move(waveDevice);
        services->clock = std::move(clockService);
        services->desktop = std::move(desktopService);
        services->shell = std::move(shellService);
        services->windows = std::move(windowService);
        services->keys = std::move(keyService);
        services->dialogs = std::make_unique<platform::AutomatedDialogs>();
        QDir(prefix.path()).mkpath(QStringLiteral("drive_c"));
        platform::installPlatform(std::move(services));
    }
    ~ScriptedPlatform() { platform::uninstallPlatform(); }
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    QString hostPath(const QString& dosPath) const
    {
        return platform::platform().files->toHost(dosPath).value_or(QString());
    }
    // Writes a file by DOS path, making its folders.
    void writeFile(const QString& dosPath, const QByteArray& bytes) const
    {
        const QString host = hostPath(dosPath);
        ASSERT_FALSE(host.isEmpty()) << dosPath.toStdString();
        QDir().mkpath(QFileInfo(host).path());
        QFile file(host);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << host.toStdString();
        file.write(bytes);
    }
    std::optional<QByteArray> readFile(const QString& dosPath) const
    {
        return platform::platform().files->read(dosPath);
    }

    // The journal since the platform was installed (or last cleared), or
    // its events of one type: each call sees the whole of it.
    QJsonArray events(const QString& type = {})
    {
        for (const auto& event : platform::platform().journal.take())
            journal_.append(event);
        QJsonArray out;
        for (const auto& event : journal_)
            if (type.isEmpty() || event[QStringLiteral("type")].toString() == type)
                out.append(event);
        return out;
    }
    // The status line's texts so far (the navigator's Label6).
    QStringList statusTexts()
    {
        QStringList out;
        for (const auto& event : events(QStringLiteral("status")))
            out << event[QStringLiteral("text")].toString();
        return out;
    }
    // Forgets the journal so far.
    void clearJournal()
    {
        platform::platform().journal.take();
        journal_ = {};
    }

    // The message boxes of the journal, as the dialogs showed and answered them.
    struct Box {
        QString title, icon, answer;
        QStringList lines;
    };
    const std::vector<Box>& boxes()
    {
        boxes_.clear();
        for (const auto& value : events(QStringLiteral("messagebox"))) {
            const QJsonObject event = value.toObject();
            QStringList lines;
            for (const auto& line : event.value(QStringLiteral("lines")).toArray())
                lines << line.toString();
            boxes_.push_back({event.value(QStringLiteral("title")).toString(),
                              event.value(QStringLiteral("icon")).toString(),
                              event.value(QStringLiteral("answer")).toString(), lines});
        }
        return boxes_;
    }
    // The answer for the next box.
    void answer(platform::Dialogs::Answer answer)
    {
        platform::platform().automation.answers.push_back(answer);
    }

    QTemporaryDir prefix;
    TestWaveDevice* wave = nullptr;
    TestClock* clock = nullptr;                   // 3 February 2026, 9:05:07
    platform::ScriptedDesktop* desktop = nullptr; // 1024 by 768
    platform::ScriptedShell* shell = nullptr;     // started from C:\TRAKON
    TestWindows* windows = nullptr;
    platform::ScriptedKeySender* keys = nullptr;

private:
    QJsonArray journal_;
    std::vector<Box> boxes_;
};
