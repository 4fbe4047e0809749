#pragma once
// The wave device for tests of its callers. It records every call in order
// in log(): "open <DOS path>", "play", "close". A play lasts until the test
// ends it with finish(code); paths the test named with failOpen (compared
// as DOS names, without regard to case) fail to open. Otherwise it keeps the
// device's contract: open closes first, play without a file does nothing,
// play while playing reports Superseded, close while playing reports
// Aborted before it returns.

#include "platform/wave/WaveDevice.h"

#include <QStringList>

namespace platform {

class ScriptedWaveDevice : public WaveDevice {
    Q_OBJECT
public:
    using WaveDevice::WaveDevice;

    void close() override;
    bool open(const QString& dosPath) override;
    void play() override;
    bool isPlaying() const override { return playing_; }

    // Ends the running play with code (done(code)); false when nothing plays.
    bool finish(int code = Successful);
    // From now on, opening dosPath fails.
    void failOpen(const QString& dosPath);

    const QStringList& log() const { return log_; }
    void clearLog() { log_.clear(); }
    // The open file, "" when none.
    const QString& openFile() const { return file_; }

private:
    void stop(int code);

    QStringList log_;
    QStringList failing_;
    QString file_;
    bool playing_ = false;
};

} // namespace platform
