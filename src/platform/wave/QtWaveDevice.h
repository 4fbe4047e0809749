#pragma once
// The wave device with real output: the open file's sound goes through a
// QBuffer to a QAudioSink in the file's own format. The sink going idle with
// the buffer at its end is done(Successful); the sink stopping with an error
// is done(Failed).
//
// When a sink cannot start (no audio server, the device gone), the device
// goes on as the silent one does: every play from then on completes after
// its play time, so waits for prompts still end as they would with sound.

#include "platform/wave/FileWaveDevice.h"

#include <QAudioDevice>
#include <QAudioFormat>

class QAudioSink;
class QBuffer;

namespace platform {

class QtWaveDevice : public FileWaveDevice {
    Q_OBJECT
public:
    // device: the audio output; the system's default when not given.
    explicit QtWaveDevice(const QAudioDevice& device = {}, QObject* parent = nullptr);
    ~QtWaveDevice() override;

    // Has the device given up on its output and plays silently?
    bool isSilent() const { return silent_; }

    // The sink's format for a file.
    static QAudioFormat formatOf(const WaveFile& wave);

protected:
    void startOutput() override;
    void stopOutput() override;

private:
    void releaseSink();

    QAudioDevice device_;
    QAudioSink* sink_ = nullptr; // while playing with sound
    QBuffer* buffer_ = nullptr;  // the sink's source, owned by it
    quint64 plays_ = 0;          // counts starts, to tell late notices apart
    bool silent_ = false;
};

} // namespace platform
