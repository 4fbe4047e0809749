#pragma once
// What the real and the silent wave device share: files opened by DOS path
// through the installed platform's file view, the order of completions and
// the journal. A subclass only starts and stops the output of the open
// file's sound and reports when that output ended.
//
//   open     closes the device first, then reads and checks the file; a
//            missing or unplayable file leaves the device without a file.
//   play     without a file: nothing. While playing: done(Superseded) for the
//            running play, then the file starts again from its beginning.
//            Journals `prompt` {path}.
//   close    with a file: a running play ends with done(Aborted) before close
//            returns. Journals `device-close`.

#include "platform/wave/WaveDevice.h"
#include "platform/wave/WaveFile.h"

#include <QByteArray>
#include <QTimer>
#include <optional>

namespace platform {

class FileWaveDevice : public WaveDevice {
    Q_OBJECT
public:
    // Files larger than this are refused, so a stray file cannot take the
    // memory (about 100 minutes of prompt-quality sound).
    static constexpr qint64 MaxFileBytes = 64LL * 1024 * 1024;

    explicit FileWaveDevice(QObject* parent = nullptr);
    ~FileWaveDevice() override;

    void close() override;
    bool open(const QString& dosPath) override;
    bool openWritten(const QString& dosPath, const QByteArray& bytes) override;
    void play() override;
    bool isPlaying() const override { return playing_; }

protected:
    // Starts output of sound() with format wave() from its first byte.
    virtual void startOutput() = 0;
    // Stops the output without a completion; also called after the output
    // ended by itself.
    virtual void stopOutput() = 0;
    // The output ended by itself: Successful at the end of the sound, Failed
    // when it broke off. Ignored when nothing plays.
    void outputEnded(int code);

    // Completion by the clock alone: Successful after the sound's play time.
    void startTimedCompletion();
    void stopTimedCompletion();

    const WaveFile& wave() const { return *wave_; }
    const QByteArray& sound() const { return sound_; }

private:
    // Holds a file's bytes as the open file when they are a playable WAV.
    bool take(const QString& dosPath, const QByteArray& bytes);

    QString path_;
    std::optional<WaveFile> wave_;
    QByteArray sound_;
    bool playing_ = false;
    QTimer playTime_;
};

} // namespace platform
