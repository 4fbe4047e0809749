#pragma once
// The dictation program: its window announced under the caption of its state,
// its hot keys, and what it hears (the microphone, WAV files, typed phrases)
// typed into the focused widget of the active program while it is in
// dictation mode with the microphone on. Speech the recogniser rejects types
// nothing. Every step is also written to standard output, one line each:
// "state <caption>", "heard <phrase> <confidence>", "rejected <phrase>
// <confidence>", "typed <phrase>", "note <text>".

#include "tools/freespeech/DictationState.h"
#include "tools/freespeech/PendingSpeech.h"
#include "tools/freespeech/SphinxRecogniser.h"

#include <QObject>
#include <QSet>
#include <QTimer>
#include <memory>

class QFileSystemWatcher;

namespace platform {
class HotKeyListener;
class WindowDirectory;
} // namespace platform

namespace freespeech {

class FreeSpeechWindow;
class MicrophoneInput;

class DictationProgram : public QObject {
    Q_OBJECT
public:
    struct Options {
        QString wavPath; // a WAV file heard once, or a folder watched for new ones
        QString modelFolder = defaultModelFolder();
        double threshold = defaultThreshold(modelFolder);
        bool microphone = true; // capture from the microphone while it is on
    };

    // windows: where the window is announced and text is typed; prefix: the
    // installation's host folder (its hot keys).
    DictationProgram(platform::WindowDirectory& windows, const QString& prefix, Options options,
                     QObject* parent = nullptr);
    ~DictationProgram() override;

    // Shows the window; false, with the reason in error, when another
    // program already listens for the hot keys or the WAV path is unusable.
    bool start(QString* error);

    // A phrase typed by the user (standard input, the window's box).
    void addPhrase(const QString& phrase);

    const DictationState& state() const { return state_; }

private:
    void applyKeys(const QString& keys);
    void stateChanged();
    void scheduleHearing();
    // Puts an item in the queue to be heard, saying once when that drops the oldest.
    void wait(SpeechItem item);
    void hearNext();
    void hearFile(SpeechItem item);
    void hearSound(Samples sound);
    void typePhrase(const QString& phrase);
    void scanFolder();
    void note(const QString& text);
    bool ensureRecogniser();

    platform::WindowDirectory& windows_;
    QString prefix_;
    Options options_;
    DictationState state_;
    FreeSpeechWindow* window_ = nullptr;
    std::unique_ptr<platform::HotKeyListener> hotKeys_;
    std::unique_ptr<SphinxRecogniser> recogniser_;
    QString recogniserError_;
    bool recogniserTried_ = false;
    MicrophoneInput* microphone_ = nullptr;
    bool microphoneFailed_ = false;
    PendingSpeech pending_;
    bool droppingTold_ = false;
    QTimer hearTimer_;
    QFileSystemWatcher* watcher_ = nullptr;
    QSet<QString> seenFiles_;
};

} // namespace freespeech
