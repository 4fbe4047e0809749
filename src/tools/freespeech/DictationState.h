#pragma once
// The dictation program's state: its mode (commands for itself, or dictation
// typed into the active program) and its microphone. The window caption tells
// both, and the hot keys change them: Ctrl+Shift+D ("^+D") switches to
// dictation mode, Ctrl+Shift+O ("^+O") turns the microphone on or off.

#include <QString>

namespace freespeech {

inline const QString CommandModeCaption = QStringLiteral("FreeSpeech - Opdrachtmodus");
inline const QString DictationCaption = QStringLiteral("FreeSpeech - Dicteermodus");
inline const QString MicrophoneOffCaption = QStringLiteral("FreeSpeech - Microfoon uit");

class DictationState {
public:
    enum class Mode { Command, Dictation };

    // A new program: dictation mode with the microphone off, so that the
    // settings program finds it and turns the microphone on when it listens.
    DictationState() = default;
    DictationState(Mode mode, bool microphoneOn) : mode_(mode), microphone_(microphoneOn) {}

    Mode mode() const { return mode_; }
    bool microphoneOn() const { return microphone_; }
    // Recognised words are typed: dictation mode with the microphone on.
    bool types() const { return mode_ == Mode::Dictation && microphone_; }

    // "FreeSpeech - Microfoon uit" while the microphone is off, else the
    // caption of the mode.
    QString caption() const;

    // A key sequence from the hot-key listener; true when it was one of
    // ours. Other keys change nothing.
    bool applyKeys(const QString& keys);

    void setMode(Mode mode) { mode_ = mode; }
    void toggleMicrophone() { microphone_ = !microphone_; }

private:
    Mode mode_ = Mode::Dictation;
    bool microphone_ = false;
};

} // namespace freespeech
