#pragma once
// Send-keys notation, the way synthesized keystrokes are written ("^+D" is
// Ctrl+Shift+D). Read by the automation port's `key` command and by the
// dictation stand-in.
//
//  - A character stands for itself; an upper-case letter is typed with Shift.
//  - "~" is Enter.
//  - "+" Shift, "^" Ctrl, "%" Alt apply to the next key, or to every key of
//    a group in parentheses: "+(ab)" types "AB". They combine ("^+d").
//  - Braces name a key: {ESC} {ENTER} {TAB} {BACKSPACE} (also {BS}, {BKSP})
//    {DEL} (also {DELETE}) {INS} (also {INSERT}) {UP} {DOWN} {LEFT} {RIGHT}
//    {HOME} {END} {PGUP} {PGDN} {BREAK} {CAPSLOCK} {NUMLOCK} {SCROLLLOCK}
//    {PRTSC} {HELP} {ADD} {SUBTRACT} {MULTIPLY} {DIVIDE} {F1}..{F16}, names
//    in any case. A single character in braces is that character literally:
//    {+} {^} {%} {~} {(} {)} {{} {}}.
//  - A count after a blank repeats the key: {LEFT 3}, {x 10} (1 to
//    MaxRepeat); one text makes at most MaxKeyStrokes strokes.
//  - Square brackets are plain characters.
// Malformed text gives nothing: an unknown or unclosed brace, an unmatched
// parenthesis, a modifier with no key after it or given twice for one key, an
// empty group, a count out of range, a control character, too many strokes.

#include <QString>
#include <Qt>
#include <optional>
#include <vector>

namespace platform {

// One key as pressed and released. key is a Qt::Key value (for a character
// the key of its upper-case form, as keyboards report it); text is what the
// key types: the character (upper-cased by Shift), a control character for
// Enter "\r", Tab "\t", Backspace "\b", Esc "\x1b", Del "\x7f" and for
// Ctrl+letter (Ctrl+D is "\x04"), empty for keys that type nothing (arrows,
// function keys).
struct KeyStroke {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;

    bool operator==(const KeyStroke&) const = default;
};

// The largest count of a repeated key ({x 1000}), and the most strokes one
// text may make, so that a short text cannot ask for unbounded memory.
constexpr int MaxRepeat = 1000;
constexpr std::size_t MaxKeyStrokes = 100000;

// The key strokes of a text in send-keys notation, in typing order; nothing
// when the text is malformed. An empty text is no keys.
std::optional<std::vector<KeyStroke>> parseSendKeys(const QString& keys);

} // namespace platform
