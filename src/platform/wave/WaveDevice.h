#pragma once
// The wave-audio device: one file at a time, opened, played asynchronously,
// closed. It reports the end of a play through done(code):
//   1 played to the end, 2 superseded (play asked again while playing),
//   4 aborted (closed while playing), 8 failed (the output broke off).
// A file that is missing or not a playable PCM WAV fails to open and then
// plays nothing and reports nothing, which is what the prompt waits expect.
// Every start of a play is journalled as `prompt` with the DOS path, every
// close as `device-close`.

#include <QObject>
#include <QString>
#include <memory>

namespace platform {

class WaveDevice : public QObject {
    Q_OBJECT
public:
    enum Completion { Successful = 1, Superseded = 2, Aborted = 4, Failed = 8 };

    using QObject::QObject;
    ~WaveDevice() override = default;

    // Closes the open file; a play in progress ends with done(Aborted),
    // emitted before close returns.
    virtual void close() = 0;
    // Opens a WAV file by DOS path; completes before returning. False when
    // the file is missing or unplayable (the device then holds no file).
    virtual bool open(const QString& dosPath) = 0;
    // The same for a file just written with bytes: a device that reads
    // the file may take the bytes instead of reading them back.
    virtual bool openWritten(const QString& dosPath, const QByteArray& bytes)
    {
        Q_UNUSED(bytes);
        return open(dosPath);
    }
    // Starts playing the open file and returns at once; nothing without an
    // open file.
    virtual void play() = 0;
    // Is a play in progress?
    virtual bool isPlaying() const = 0;

signals:
    void done(int code);
};

// The device for this machine: the silent one when silentRequested
// (TRAKON_AUDIO=silent) or when the system lists no audio output, else the
// one with real output (which itself turns silent when its output cannot
// start).
std::unique_ptr<WaveDevice> createWaveDevice(bool silentRequested);

} // namespace platform
