/*
 * Carries out one spoken command as calls on a VoiceTarget. handleVoiceCommand searches the
 * command table for the phrase and run acts on the row; for change, yes and no it first looks up
 * the dialogue row of the target's current step. If run finds no entry there, or no phrase
 * matches, a random answer is spoken. The dialogue step is kept by the target, so nothing is
 * remembered here between commands.
 */
#include "settings_app/VoiceCommands.h"

#include "text/TextRules.h"

#include <vector>

namespace kelvaro {

namespace {

using K = CommandKind;

const std::vector<CommandRow>& rows()
{
    // Phrases must be in lower case, because commandText lowers the input and the comparison is
    // exact. No phrase stands in two rows, so a row that run turns down leads to the random
    // answer. The table is built once and stays unchanged, which keeps the span from commandRows
    // valid.
    static const std::vector<CommandRow> table = {
        {{"welkom"}, K::Prompt, "INwelkom.WAV"},
        {{"zegwat"}, K::Prompt, "INzegwat.WAV"},
        {{"james", "computer"}, K::RepeatPrompt},
        {{"tijd", "hoe laat is het"}, K::Time},
        {{"datum", "welke dag is het"}, K::Date},
        {{"herhaling", "herhalen", "herhaal"}, K::Prompt, "INherha1.WAV"},
        {{"naam", "hoe heet jij"}, K::Prompt, "INnaam1.WAV"},
        {{"help", "helpen", "hulp"}, K::Prompt, "INhelp02.WAV"},
        {{"sluiten", "einde", "sluit", "stoppen", "stop"}, K::Stop, "INeinde0.WAV"},
        {{"algemeen"}, K::Page, nullptr, Page::General},
        {{"poorten"}, K::Page, nullptr, Page::Ports},
        {{"kaart", "kaarten"}, K::Page, nullptr, Page::Map},
        {{"geluid"}, K::Page, nullptr, Page::Sound},
        {{"die verzen", "diversen", "diverse"}, K::Page, nullptr, Page::Misc},
        {{"veranderen", "verander"}, K::Change, "INok1.WAV"},
        {{"jaar", "ja"}, K::Yes},
        {{"mee", "week", "neen", "nee"}, K::No, "INok1.WAV"},
    };
    return table;
}

void speakAll(const std::vector<Speech>& speech, VoiceTarget& target)
{
    for (const Speech& piece : speech) {
        if (const auto* file = std::get_if<const char*>(&piece))
            target.say(QString::fromLatin1(*file));
        else
            target.speak(std::get<SettingPrompt>(piece));
    }
}

void changeItem(const DialogueRow& row, VoiceTarget& target)
{
    switch (row.no) {
    // The editor name is read in these cases alone, since a ParityFlip row has none.
    case DialogueChange::QuietEditor:
    case DialogueChange::Editor:
        target.stepEditor(*findEditorRule(QString::fromLatin1(row.editor)), row.no == DialogueChange::Editor);
        break;
    case DialogueChange::ParityFlip:
        target.flipParity();
        break;
    }
}

// Runs a matching row; false when it has no entry at the current step.
bool run(const CommandRow& row, VoiceTarget& target)
{
    const DialogueRow* step = findDialogueRow(target.dialogueStep());
    switch (row.kind) {
    case K::Prompt:
        target.say(QString::fromLatin1(row.prompt));
        return true;
    case K::RepeatPrompt:
        target.repeatPrompt();
        return true;
    case K::Time:
        target.sayTime();
        return true;
    case K::Date:
        target.sayDate();
        return true;
    case K::Stop:
        // The prompt must come before endAndSave, which ends the program.
        target.say(QString::fromLatin1(row.prompt));
        target.endAndSave();
        return true;
    case K::Page:
        // Puts the dialogue at the page's first item: Page::Map sets 300, so a following "nee"
        // changes RouteFileFormat.
        target.setDialogueStep(pageInfo(row.page).dialogueStep);
        target.showPage(row.page);
        target.sayPageSummary(row.page);
        return true;
    case K::Change:
        // Later steps of a page, such as 101, have an empty Change column and take just "ja" and
        // "nee".
        if (!step || step->change.empty())
            return false;
        speakAll(step->change, target);
        target.say(QString::fromLatin1(row.prompt));
        return true;
    case K::Yes:
        if (!step)
            return false;
        // step still points to the row being left, so its own Yes column is spoken after the move:
        // "ja" at 100 sets 101, then speaks AutoCloseWindows and INok1.WAV.
        target.setDialogueStep(step->yesStep);
        speakAll(step->yes, target);
        return true;
    case K::No:
        if (!step)
            return false;
        // The item changes first so that the speech after it can tell the new value. The dialogue
        // step stays as it is, so saying "nee" again changes the same item once more.
        changeItem(*step, target);
        speakAll(step->noSpeech, target);
        target.say(QString::fromLatin1(row.prompt));
        return true;
    }
    return false;
}

} // namespace

std::span<const CommandRow> commandRows()
{
    return rows();
}

QStringList commandPhrases()
{
    QStringList phrases;
    for (const auto& row : rows())
        phrases << row.phrases;
    return phrases;
}

QString commandText(const QString& typed)
{
    // Trims spaces alone, not tabs, and keeps inner ones: " Hoe laat is het " becomes "hoe laat is
    // het". Text of nothing but spaces becomes empty and matches no phrase.
    qsizetype first = 0, last = typed.size();
    while (first < last && typed[first] == u' ')
        ++first;
    while (last > first && typed[last - 1] == u' ')
        --last;
    return typed.mid(first, last - first).toLower();
}

QString randomAnswer(double r)
{
    // r = 0.1 gives 1.3 and so 1, r = 0.5 gives 2.5 and so 2, r = 0.9 gives 3.7 and so 4.
    const auto n = text::roundToInteger(1 + 3 * r);
    return QStringLiteral("INfout%1.WAV").arg(n);
}

void handleVoiceCommand(const QString& command, VoiceTarget& target, const std::function<double()>& random)
{
    // run is called for a row that holds the phrase, and its false lets the search go on.
    for (const auto& row : rows())
        if (row.phrases.contains(command) && run(row, target))
            return;
    target.say(randomAnswer(random()));
}

} // namespace kelvaro
