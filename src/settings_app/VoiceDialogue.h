#pragma once
// The spoken dialogue as data: for each dialogue step, the item that "nee"
// changes, what "verander" says of it (the Change column), where "ja" goes
// and what it says (the Yes column), and how "nee" changes and stores the
// item (the No column). The end steps 1, 102, 204, 303, 401 and 503 have no
// row: there "verander", "ja" and "nee" find nothing to do.

#include "settings_app/SettingPrompts.h"

#include <QString>
#include <span>
#include <variant>
#include <vector>

namespace kelvaro {

// One piece of speech: a prompt file of the sound directory, or the prompts
// that speak one setting.
using Speech = std::variant<const char*, SettingPrompt>;

enum class DialogueChange {
    // The editor's step without its speech.
    QuietEditor,
    // A press of the editor: with its own speech when Check1 is ticked.
    Editor,
    // Parity "1" becomes "0", anything else "1" (flippedParity).
    ParityFlip,
};

struct DialogueRow {
    int step;
    const char* item;           // the setting "nee" changes
    std::vector<Speech> change; // empty: "verander" has no entry here
    int yesStep;
    std::vector<Speech> yes;
    DialogueChange no;
    const char* editor; // the editor the No column steps (none for ParityFlip)
    std::vector<Speech> noSpeech;
};

std::span<const DialogueRow> dialogueRows();
// The row of a dialogue step; nullptr at an end step or a step of no row.
const DialogueRow* findDialogueRow(int step);

// The No column's Parity: "1" becomes "0", anything else "1".
QString flippedParity(const QString& parity);

} // namespace kelvaro
