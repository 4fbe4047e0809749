/*
 * Reads the default input device as its data arrives and feeds the samples to the detector, whose
 * callback becomes the utterance signal. stream_ is set exactly while capture runs, and start()
 * and stop() may be repeated freely.
 */
#include "tools/freespeech/MicrophoneInput.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace freespeech {

MicrophoneInput::MicrophoneInput(QObject* parent)
    : QObject(parent), detector_([this](Samples sound) { emit utterance(sound); })
{
}

MicrophoneInput::~MicrophoneInput() = default;

bool MicrophoneInput::start(QString* error)
{
    // Callers may start again at each state change; running capture goes on undisturbed.
    if (stream_)
        return true;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        *error = QStringLiteral("geen microfoon gevonden");
        return false;
    }
    QAudioFormat format;
    format.setSampleRate(RecogniserRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        *error = QStringLiteral("de microfoon neemt geen 16 kHz mono op");
        return false;
    }
    source_ = std::make_unique<QAudioSource>(device, format);
    // Called without a device of ours, start() returns one that belongs to the source, or null on
    // failure.
    stream_ = source_->start();
    if (!stream_) {
        *error = QStringLiteral("de microfoon start niet");
        source_.reset();
        return false;
    }
    connect(stream_, &QIODevice::readyRead, this, &MicrophoneInput::readAvailable);
    return true;
}

void MicrophoneInput::stop()
{
    if (!source_)
        return;
    source_->stop();
    source_.reset();
    // The stream went with its source, so the pointer must be cleared or the next start() would
    // take capture for running.
    stream_ = nullptr;
}

bool MicrophoneInput::capturing() const
{
    return stream_ != nullptr;
}

void MicrophoneInput::readAvailable()
{
    const QByteArray bytes = stream_->readAll();
    // The detector counts samples, not bytes: 640 bytes are 320 samples, or 20 ms.
    detector_.feed(reinterpret_cast<const std::int16_t*>(bytes.constData()), std::size_t(bytes.size()) / 2);
}

} // namespace freespeech
