#pragma once
// The microphone through Qt Multimedia: 16000 samples a second, mono, 16
// bits, cut into utterances (UtteranceDetector). Capture runs only while the
// microphone is on; a machine without an input device reports so once and
// the program goes on with typed phrases and WAV files.

#include "tools/freespeech/UtteranceDetector.h"

#include <QObject>
#include <memory>

class QAudioSource;
class QIODevice;

namespace freespeech {

class MicrophoneInput : public QObject {
    Q_OBJECT
public:
    explicit MicrophoneInput(QObject* parent = nullptr);
    ~MicrophoneInput() override;

    // Starts capture; false, with the reason in error, when there is no
    // input device or it refuses the format.
    bool start(QString* error);
    void stop();
    bool capturing() const;

signals:
    void utterance(const freespeech::Samples& sound);

private:
    void readAvailable();

    std::unique_ptr<QAudioSource> source_;
    QIODevice* stream_ = nullptr;
    UtteranceDetector detector_;
};

} // namespace freespeech
