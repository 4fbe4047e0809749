/*
 * Derives the caption from mode and microphone and lets hot keys change both; a switch to
 * dictation while the microphone is off leaves the caption as it was.
 */
#include "tools/freespeech/DictationState.h"

#include "platform/keys/SendKeys.h"

namespace freespeech {

QString DictationState::caption() const
{
    if (!microphone_)
        return MicrophoneOffCaption;
    return mode_ == Mode::Dictation ? DictationCaption : CommandModeCaption;
}

bool DictationState::applyKeys(const QString& keys)
{
    // The keys as strokes, so "^+d" and "^+D" are the same combination.
    const auto strokes = platform::parseSendKeys(keys);
    if (!strokes || strokes->size() != 1)
        return false;
    const platform::KeyStroke& stroke = strokes->front();
    // The match is exact, so Ctrl+Shift+Alt+D is refused.
    if (stroke.modifiers != (Qt::ControlModifier | Qt::ShiftModifier))
        return false;
    // Reported as handled even when dictation mode was already set.
    if (stroke.key == Qt::Key_D) {
        mode_ = Mode::Dictation;
        return true;
    }
    if (stroke.key == Qt::Key_O) {
        microphone_ = !microphone_;
        return true;
    }
    return false;
}

} // namespace freespeech
