#pragma once
// The spoken commands of the settings program: the text a dictation program
// typed is one command, compared whole with the command table top to bottom;
// the first row that matches decides. The dialogue rows ("verander", "ja",
// "nee") match only at a dialogue step that has an entry for them; text that
// matches nothing gets a random "INfout" answer and changes nothing.

#include "settings_app/EditorRules.h"
#include "settings_app/Pages.h"
#include "settings_app/VoiceDialogue.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <span>

namespace kelvaro {

// What a command does with the settings window. The window implements it;
// tests record it.
class VoiceTarget {
public:
    virtual ~VoiceTarget() = default;

    virtual int dialogueStep() const = 0;
    virtual void setDialogueStep(int step) = 0;
    // SayPrompt: one prompt file of the sound directory.
    virtual void say(const QString& prompt) = 0;
    virtual void speak(SettingPrompt prompt) = 0;
    // The prompt last asked for, again.
    virtual void repeatPrompt() = 0;
    // The time as the time button says it, without the closing word.
    virtual void sayTime() = 0;
    virtual void sayDate() = 0;
    // Shows the page as its page button does, without marking its tab.
    virtual void showPage(Page page) = 0;
    virtual void sayPageSummary(Page page) = 0;
    // One step of an editor, with its own spoken feedback (when Check1 is
    // ticked) or without.
    virtual void stepEditor(const EditorRule& rule, bool withSpeech) = 0;
    // Parity by flippedParity, stored and shown in Ptext1.
    virtual void flipParity() = 0;
    // EndAndSave: the record is saved and the program ends.
    virtual void endAndSave() = 0;
};

enum class CommandKind {
    Prompt,       // answers with its prompt
    RepeatPrompt, // the current prompt again
    Time,
    Date,
    Stop,   // its prompt, then EndAndSave
    Page,   // dialogue step of the page, page shown, its summary
    Change, // Change column, then its prompt
    Yes,    // Yes column
    No,     // No column, then its prompt
};

struct CommandRow {
    QStringList phrases;
    CommandKind kind;
    const char* prompt = nullptr; // spoken by Prompt and Stop, and after Change and No
    Page page = Page::General;    // for Page
};

std::span<const CommandRow> commandRows();

// Every phrase of the command table, in table order.
QStringList commandPhrases();

// The command as it is compared: blanks trimmed from both ends, lower case.
QString commandText(const QString& typed);

// The random answer for r uniform in [0, 1): n = 1 + 3 r rounded to the
// nearest whole number, halves to the even one, picks "INfout<n>.WAV" (so
// the middle two come twice as often as the outer two).
QString randomAnswer(double r);

// Handles one command (already as commandText makes it). random gives r for
// the random answer.
void handleVoiceCommand(const QString& command, VoiceTarget& target, const std::function<double()>& random);

} // namespace kelvaro
