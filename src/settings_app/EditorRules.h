#pragma once
// The editors of the settings window as data: each button steps one field of
// the settings record through its cycle of values, shows the value in words
// in its value box and names the prompt that speaks it.

#include "settings_app/LanguageTexts.h"
#include "settings_app/SettingPrompts.h"

#include <QString>
#include <optional>
#include <span>

namespace kelvaro {

// A value box text for one stored value; value nullptr is the catch-all for
// every value not listed before it.
struct BoxText {
    const char* value;
    const char* dutch;
    const char* english;
};

enum class EditorKind {
    // Steps the working value: a value of the cycle goes to the next one
    // (the last to the first), anything else to the first.
    Code,
    // The port editors: step the text of their value box, which shows the
    // value as it stands. An empty box goes to the first value, a text
    // outside the cycle stays (only DEFAULT repairs it).
    BoxText,
};

struct EditorRule {
    const char* editor; // button's object name
    const char* field;  // field of the settings record
    EditorKind kind;
    std::span<const char* const> cycle;
    const char* box;                     // value box's object name
    std::span<const BoxText> texts;      // empty for BoxText editors
    std::optional<SettingPrompt> prompt; // spoken after a press; none for AUTO ZOEK
};

std::span<const EditorRule> editorRules();
const EditorRule* findEditorRule(const QString& editor);

// The value a press makes of current.
QString nextValue(const EditorRule& rule, const QString& current);

// What the value box shows for value; "" for a value outside the list when
// the rule has no catch-all.
QString boxText(const EditorRule& rule, const QString& value, Language language);

} // namespace kelvaro
