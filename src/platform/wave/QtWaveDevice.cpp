#include "platform/wave/QtWaveDevice.h"

#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

namespace platform {

QtWaveDevice::QtWaveDevice(const QAudioDevice& device, QObject* parent)
    : FileWaveDevice(parent), device_(device.isNull() ? QMediaDevices::defaultAudioOutput() : device)
{
}

QtWaveDevice::~QtWaveDevice()
{
    releaseSink();
}

QAudioFormat QtWaveDevice::formatOf(const WaveFile& wave)
{
    QAudioFormat format;
    format.setSampleRate(wave.sampleRate);
    format.setChannelCount(wave.channels);
    format.setSampleFormat(wave.bitsPerSample == 8    ? QAudioFormat::UInt8
                           : wave.bitsPerSample == 16 ? QAudioFormat::Int16
                                                      : QAudioFormat::Int32);
    return format;
}

void QtWaveDevice::startOutput()
{
    if (silent_) {
        startTimedCompletion();
        return;
    }
    sink_ = new QAudioSink(device_, formatOf(wave()));
    // The buffer belongs to the sink, so it lives as long as the sink reads.
    buffer_ = new QBuffer(sink_);
    buffer_->setData(sound());
    buffer_->open(QIODevice::ReadOnly);
    // Queued: the sink may change state inside start(), and a completion
    // must never arrive inside play. A notice that was on its way when its
    // sink was released belongs to an earlier play.
    const quint64 play = ++plays_;
    connect(
        sink_, &QAudioSink::stateChanged, this,
        [this, play] {
            if (play != plays_ || !sink_)
                return;
            if (sink_->state() == QAudio::IdleState && buffer_->atEnd())
                outputEnded(Successful);
            else if (sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError)
                outputEnded(Failed);
        },
        Qt::QueuedConnection);
    sink_->start(buffer_);
    if (sink_->state() == QAudio::StoppedState || sink_->error() == QAudio::OpenError) {
        qWarning("no audio output: prompts play silently");
        releaseSink();
        silent_ = true;
        startTimedCompletion();
    }
}

void QtWaveDevice::stopOutput()
{
    stopTimedCompletion();
    releaseSink();
}

void QtWaveDevice::releaseSink()
{
    if (!sink_)
        return;
    QAudioSink* sink = std::exchange(sink_, nullptr);
    buffer_ = nullptr;
    sink->disconnect(this);
    sink->stop();
    // Later: this may run inside a handler of the sink's own signal.
    sink->deleteLater();
}

} // namespace platform
