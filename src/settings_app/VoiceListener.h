#pragma once
// The listening loop of the settings program: the dictation program types
// the words it recognised into JText1; when the text has stopped growing for
// a second it is one command (VoiceCommands). Around each command the loop
// turns the dictation program's microphone off (so it does not hear the
// answer) and on again, through its hot keys and its window captions.
//
// The loop runs on the window's thread inside the event loop: every wait
// blocks until the next event or its time-out, so listening costs next to
// nothing. It ends when the quitting flag is set; a click or double click on
// JText1 clears the flag and starts it again from its first step.

#include "settings_app/VoiceCommands.h"

#include <QColor>
#include <QObject>
#include <random>

class QLineEdit;

namespace platform {
struct Platform;
}

namespace kelvaro {

class PromptPlayer;

// JText1's colours while it listens and while a command is handled.
inline const QColor ListeningGround{32, 32, 32}, ListeningText{255, 255, 0};
inline const QColor BusyGround{200, 200, 200}, BusyText{0, 0, 128};

// The captions of the dictation program's window.
inline const QString FreeSpeechCommandMode = QStringLiteral("FreeSpeech - Opdrachtmodus");
inline const QString FreeSpeechDictation = QStringLiteral("FreeSpeech - Dicteermodus");
inline const QString FreeSpeechMicrophoneOff = QStringLiteral("FreeSpeech - Microfoon uit");

class VoiceListener : public QObject {
    Q_OBJECT
public:
    // The pause before the loop starts, and the time the text must stand
    // still to be a command (milliseconds).
    static constexpr int StartPauseMs = 2000;
    static constexpr int QuietMs = 1000;
    // The looks for a window after a hot key, and the wait after each look.
    static constexpr int WindowLooks = 26;
    static constexpr int LookWaitMs = 40;
    // The 1000 rounds of event handling before the first command.
    static constexpr long long SettleRounds = 1000;

    // box: JText1; quitting: the window's quitting flag.
    VoiceListener(platform::Platform& services, QLineEdit& box, PromptPlayer& player, VoiceTarget& target,
                  bool& quitting, QObject* parent = nullptr);

    // The start step: without a dictation window "INfout5.WAV" and no
    // listening; otherwise " FreeSpeech!", two seconds, then the loop.
    void start();
    // The loop from its first step (a click on JText1); the quitting flag is
    // cleared. A loop that runs starts over at its next wait.
    void restart();

    bool running() const { return running_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void run();
    // False when the loop is to end or start over.
    bool carryOn() const;
    // Steps 6.1 and 6.2: until the text, two characters or more, has not
    // grown for QuietMs. False when the loop is to end or start over.
    bool collect();
    bool exists(const QString& caption) const;
    void send(const QString& keys);
    void lookFor(const QString& caption);
    void colours(bool busy);

    platform::Platform& services_;
    QLineEdit& box_;
    PromptPlayer& player_;
    VoiceTarget& target_;
    bool& quitting_;
    std::mt19937 random_;
    int lastSeenLength_ = 0;
    bool running_ = false;
    bool restartAsked_ = false;
};

} // namespace kelvaro
