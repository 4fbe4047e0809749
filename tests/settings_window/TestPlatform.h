#pragma once
// A platform for the settings window's tests: the real DOS file view on a
// temporary prefix, and scripted stand-ins for the services a test watches
// or answers (wave device, dialogs, window directory, clock, screen).

#include "platform/Platform.h"
#include "platform/ScriptedClock.h"
#include "platform/ScriptedWaveDevice.h"
#include "platform/ScriptedWindowDirectory.h"

#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>

// The scripted wave device, whose plays end by themselves (done(1)) once
// the event loop runs, unless the test holds them back.
class TestWaveDevice : public platform::ScriptedWaveDevice {
public:
    bool completes = true; // false: plays last until finish() or close
    void play() override;
    // The files that started playing, in order (folder included).
    const QStringList& played() const { return played_; }

private:
    QStringList played_;
    int plays_ = 0;
};

class TestDialogs : public platform::Dialogs {
public:
    struct Box {
        QString title;
        QStringList lines;
        Icon icon;
        bool question;
    };
    std::vector<Box> boxes;
    std::deque<bool> yesNoAnswers; // empty: Yes
    void message(const QString& title, const QStringList& lines, Icon icon) override;
    bool askYesNo(const QString& title, const QStringList& lines) override;
    std::optional<QString> openFile(const QString&, const QString&, const QString&) override { return {}; }
    void beep() override {}
};

class TestDesktop : public platform::Desktop {
public:
    QSize screen{1024, 768};
    QSize screenSize() const override { return screen; }
    QPoint pointerPosition() const override { return {}; }
    Qt::MouseButtons pointerButtons() const override { return Qt::NoButton; }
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

    TestWaveDevice* wave;
    TestDialogs* dialogs;
    platform::ScriptedWindowDirectory* windows;
    platform::ScriptedClock* clock; // starts at 3 February 2026, 9:05:07
    TestDesktop* desktop;

private:
    QTemporaryDir prefix_;
};
