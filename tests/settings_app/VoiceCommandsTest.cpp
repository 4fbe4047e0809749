/*
 * Checks how a recognised phrase turns into calls on the settings window, without needing a
 * window. A RecordingTarget stands in for it: handleVoiceCommand reads the dialogue step from the
 * target and calls back into it, and each call adds one line of text, so a case passes when the
 * right lines come in the right order. Further tests look at the text clean-up before matching,
 * the agreement between the phrase, dialogue and editor tables, the parity flip and the choice of
 * the random answer.
 */
#include "settings_app/VoiceCommands.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>
#include <random>

using namespace kelvaro;

namespace {

// Gives the enumerator's own name, which the expected lists use, as in "SpeedUnit prompt". A value
// outside the listed cases falls out of the switch and gives the question mark.
const char* promptName(SettingPrompt prompt)
{
    switch (prompt) {
    case SettingPrompt::SpeedUnit:
        return "SpeedUnit";
    case SettingPrompt::Language:
        return "Language";
    case SettingPrompt::AutoCloseWindows:
        return "AutoCloseWindows";
    case SettingPrompt::RouteFileFormat:
        return "RouteFileFormat";
    case SettingPrompt::InfoPlace:
        return "InfoPlace";
    case SettingPrompt::RouteSave:
        return "RouteSave";
    case SettingPrompt::RouteShowMode:
        return "RouteShowMode";
    case SettingPrompt::SoundOn:
        return "SoundOn";
    case SettingPrompt::KeyboardSize:
        return "KeyboardSize";
    case SettingPrompt::MenuStyle:
        return "MenuStyle";
    case SettingPrompt::ScreenColour:
        return "ScreenColour";
    case SettingPrompt::MapSource:
        return "MapSource";
    case SettingPrompt::BaudRate:
        return "BaudRate";
    case SettingPrompt::Parity:
        return "Parity";
    case SettingPrompt::DataBits:
        return "DataBits";
    case SettingPrompt::ComPort:
        return "ComPort";
    }
    return "?";
}

// Writes down what the handling asks of the window, one line a call.
class RecordingTarget : public VoiceTarget {
public:
    explicit RecordingTarget(int step) : step_(step) {}

    int dialogueStep() const override { return step_; }
    // The assignment inside arg both records the step and keeps it, so a later dialogueStep() in
    // the same command already sees the new one. From step 100, jaar writes "step 101" and leaves
    // step_ at 101.
    void setDialogueStep(int step) override { calls << QStringLiteral("step %1").arg(step_ = step); }
    void say(const QString& prompt) override { calls << prompt; }
    void speak(SettingPrompt prompt) override
    {
        calls << QString::fromLatin1(promptName(prompt)) + " prompt";
    }
    void repeatPrompt() override { calls << "repeat"; }
    void sayTime() override { calls << "time"; }
    void sayDate() override { calls << "date"; }
    void showPage(Page page) override { calls << QStringLiteral("page %1").arg(int(page)); }
    void sayPageSummary(Page page) override { calls << QStringLiteral("summary %1").arg(int(page)); }
    // The last word tells how the editor was asked for: "Rate1 pressed" is a step with speech,
    // "KCommand1 stepped" a silent one.
    void stepEditor(const EditorRule& rule, bool withSpeech) override
    {
        calls << QString::fromLatin1(rule.editor) + (withSpeech ? " pressed" : " stepped");
    }
    void flipParity() override { calls << "parity flipped"; }
    void endAndSave() override { calls << "end and save"; }

    QStringList calls;

private:
    int step_;
};

// A random source that must not be asked.
double noRandom()
{
    // This failure does not stop the test: the handling goes on with 0, and the comparison of the
    // calls afterwards still shows what was done instead.
    ADD_FAILURE() << "the random answer was asked for";
    return 0;
}

} // namespace

// The rows follow a pattern. A page word sets the step to the page number times 100, verander
// speaks an introduction and the current item, ja moves one step on, and nee changes the current
// item and asks for it again. On the last item ja speaks only a closing prompt: 203 goes to 204
// with INeinde2.WAV.
TEST(VoiceCommands, EachCommandAtEachStepDoesWhatItsRowsSay)
{
    struct Case {
        int step;
        const char* command;
        QStringList calls;
        const char* why;
    };
    const Case cases[] = {
        {0, "welkom", {"INwelkom.WAV"}, "a prompt row"},
        {0, "zegwat", {"INzegwat.WAV"}, "the first command of the loop"},
        {0, "computer", {"repeat"}, "the current prompt again"},
        {0, "hoe laat is het", {"time"}, "a phrase of several words"},
        {0, "welke dag is het", {"date"}, "the date"},
        {0, "herhaal", {"INherha1.WAV"}, "the third phrase of its row"},
        {0, "hoe heet jij", {"INnaam1.WAV"}, "name"},
        {0, "hulp", {"INhelp02.WAV"}, "help"},
        {0, "sluit", {"INeinde0.WAV", "end and save"}, "stop speaks first, then saves and ends"},
        {500, "stoppen", {"INeinde0.WAV", "end and save"}, "stop at any step"},
        {0, "algemeen", {"step 100", "page 1", "summary 1"}, "a page: step, page, summary"},
        {203, "poorten", {"step 200", "page 2", "summary 2"}, "a page restarts its dialogue"},
        {0, "kaarten", {"step 300", "page 3", "summary 3"}, "map"},
        {0, "geluid", {"step 400", "page 4", "summary 4"}, "sound"},
        {0, "die verzen", {"step 500", "page 5", "summary 5"}, "how diversen is often heard"},
        {0, "verander", {"INveran0.WAV", "MapSource prompt", "INok1.WAV"}, "change at step 0"},
        {0, "ja", {"step 1", "INeinde6.WAV"}, "yes at step 0 reaches an end step: only its prompt"},
        {0,
         "nee",
         {"KCommand1 stepped", "MapSource prompt", "INok1.WAV"},
         "no at step 0: map product, quietly"},
        {100, "veranderen", {"INveran1.WAV", "SpeedUnit prompt", "INok1.WAV"}, "change at 100"},
        {100, "jaar", {"step 101", "AutoCloseWindows prompt", "INok1.WAV"}, "yes speaks the next item"},
        {100, "week", {"Scomm1 stepped", "SpeedUnit prompt", "INok1.WAV"}, "no at 100, quietly"},
        {101, "ja", {"step 102", "INeinde1.WAV"}, "101 ends the general dialogue"},
        {101, "nee", {"Command2 stepped", "AutoCloseWindows prompt", "INok1.WAV"}, "auto-close 0..2"},
        {200, "verander", {"INveran2.WAV", "BaudRate prompt", "INok1.WAV"}, "change at 200"},
        {200, "ja", {"step 201", "Parity prompt", "INok1.WAV"}, "yes at 200"},
        {200, "nee", {"Rate1 pressed", "BaudRate prompt", "INok1.WAV"}, "an editor step with its speech"},
        {201, "ja", {"step 202", "DataBits prompt", "INok1.WAV"}, "yes at 201"},
        {201, "nee", {"parity flipped", "Parity prompt", "INok1.WAV"}, "parity's own rule"},
        {202, "ja", {"step 203", "ComPort prompt", "INok1.WAV"}, "yes at 202"},
        {202, "mee", {"Bit1 pressed", "DataBits prompt", "INok1.WAV"}, "how nee is often heard"},
        {203, "ja", {"step 204", "INeinde2.WAV"}, "203 ends the ports dialogue"},
        {203, "neen", {"Command5 stepped", "ComPort prompt", "INok1.WAV"}, "COM port, quietly"},
        {300, "verander", {"INveran3.WAV", "RouteFileFormat prompt", "INok1.WAV"}, "change at 300"},
        {300, "ja", {"step 301", "InfoPlace prompt", "INok1.WAV"}, "yes at 300"},
        {300, "nee", {"Garm1 pressed", "RouteFileFormat prompt", "INok1.WAV"}, "no at 300"},
        {301, "ja", {"step 302", "RouteSave prompt", "INok1.WAV"}, "yes at 301"},
        {301, "nee", {"Command7 pressed", "InfoPlace prompt", "INok1.WAV"}, "no at 301"},
        {302, "ja", {"step 303", "INeinde3.WAV"}, "302 ends the map dialogue"},
        {302, "nee", {"Routesave pressed", "RouteSave prompt", "INok1.WAV"}, "no at 302"},
        {400, "verander", {"INveran4.WAV", "INletop1.WAV", "SoundOn prompt", "INok1.WAV"}, "sound's warning"},
        {400, "ja", {"step 401", "INeinde4.WAV"}, "400 ends the sound dialogue"},
        {400, "nee", {"Soundcom pressed", "SoundOn prompt", "INok1.WAV"}, "no at 400"},
        {500, "verander", {"INveran5.WAV", "KeyboardSize prompt", "INok1.WAV"}, "change at 500"},
        {500, "ja", {"step 501", "MenuStyle prompt", "INok1.WAV"}, "yes at 500"},
        {500, "nee", {"command8 pressed", "KeyboardSize prompt", "INok1.WAV"}, "no at 500"},
        {501, "ja", {"step 502", "ScreenColour prompt", "INok1.WAV"}, "yes at 501"},
        {501, "nee", {"Menu1 pressed", "MenuStyle prompt", "INok1.WAV"}, "no at 501"},
        {502, "ja", {"step 503", "INeinde5.WAV"}, "502 ends the misc dialogue"},
        {502, "nee", {"Command9 pressed", "ScreenColour prompt", "INok1.WAV"}, "no at 502"},
    };
    for (const auto& c : cases) {
        RecordingTarget target(c.step);
        // Each phrase in the table has a row, so noRandom must not be reached; a lost row fails
        // there as well as in the list.
        handleVoiceCommand(QString::fromLatin1(c.command), target, noRandom);
        EXPECT_EQ(target.calls, c.calls) << c.why << " (" << c.command << " at step " << c.step << ")";
    }
}

// End steps such as 204 have no dialogue row, so ja, nee and verander find nothing there. Such
// input is treated like unknown text: one random answer is spoken and the step stays.
TEST(VoiceCommands, WhatHasNoEntryGetsTheRandomAnswerAndChangesNothing)
{
    struct Case {
        int step;
        const char* command;
        const char* why;
    };
    const Case cases[] = {
        {1, "ja", "a second yes after step 0: end step 1 has no row"},
        {102, "nee", "end step of the general dialogue"},
        {204, "verander", "end step of the ports dialogue"},
        {303, "ja", "end step of the map dialogue"},
        {401, "nee", "end step of the sound dialogue"},
        {503, "veranderen", "end step of the misc dialogue"},
        {101, "verander", "a step whose Change column is empty"},
        {203, "veranderen", "the last item of ports has no Change entry"},
        {0, "algemeen!", "the text is compared whole"},
        {0, "ja nee", "two commands are no command"},
        {0, "", "nothing at all"},
        {100, "Algemeen", "upper case is made lower before, not here"},
    };
    for (const auto& c : cases) {
        RecordingTarget target(c.step);
        // The fixed 0.5 makes the answer predictable: 1 + 3 * 0.5 is 2.5, which rounds to the even
        // 2 and gives INfout2.WAV.
        handleVoiceCommand(QString::fromLatin1(c.command), target, [] { return 0.5; });
        EXPECT_EQ(target.calls, QStringList{"INfout2.WAV"}) << c.why;
        EXPECT_EQ(target.dialogueStep(), c.step) << c.why;
    }
}

TEST(VoiceCommands, TheTextIsTrimmedOfBlanksAndMadeLowerCase)
{
    EXPECT_EQ(commandText(" Algemeen "), "algemeen");
    EXPECT_EQ(commandText("  Hoe Laat Is Het"), "hoe laat is het") << "blanks inside stay";
    // QString::trimmed() would strip the tab and the line end too, so it cannot take the place of
    // the blank-only trimming expected here.
    EXPECT_EQ(commandText("\tnee\n"), "\tnee\n") << "only blanks are trimmed";
    EXPECT_EQ(commandText("   "), "");
    RecordingTarget target(0);
    handleVoiceCommand(commandText(" Algemeen "), target, noRandom);
    EXPECT_EQ(target.calls, (QStringList{"step 100", "page 1", "summary 1"}));
}

// Guards the tables against edits that compile but break the dialogue: a phrase listed twice, a
// phrase the clean-up would alter, a nee that names an unknown editor or one for another setting,
// and a ja that leads nowhere.
TEST(VoiceCommands, EveryPhraseBelongsToOneRowAndEveryNoStepsARealEditor)
{
    const QStringList phrases = commandPhrases();
    EXPECT_EQ(phrases.size(), 37);
    EXPECT_EQ(QSet<QString>(phrases.begin(), phrases.end()).size(), phrases.size()) << "a phrase in two rows";
    // Spoken text arrives trimmed and in lower case, so a table phrase has to come out of
    // commandText unchanged to be reachable.
    for (const QString& phrase : phrases)
        EXPECT_EQ(commandText(phrase), phrase) << "a phrase that can never match: " << phrase.toStdString();
    for (const auto& row : dialogueRows()) {
        // The parity row is left out because nee there calls flipParity() and not stepEditor().
        if (row.no != DialogueChange::ParityFlip) {
            const EditorRule* rule = findEditorRule(QString::fromLatin1(row.editor));
            ASSERT_NE(rule, nullptr) << row.step;
            EXPECT_STREQ(rule->field, row.item) << "the No column changes the row's item, step " << row.step;
        }
        // Step 203 leads to 204, which has no row, and ja speaks one prompt, so both sides are
        // true. Step 100 leads to 101, which has a row, so both sides must be false. A yesStep
        // that is a multiple of 100 must have a row.
        EXPECT_EQ(findDialogueRow(row.yesStep) == nullptr, row.yesStep % 100 != 0 && row.yes.size() == 1)
            << "yes reaches an end step exactly when it speaks only the end prompt, step " << row.step;
    }
}

TEST(VoiceCommands, ParityFlipsOneToZeroAndAnythingElseToOne)
{
    EXPECT_EQ(flippedParity("1"), "0");
    EXPECT_EQ(flippedParity("0"), "1");
    EXPECT_EQ(flippedParity(""), "1") << "an empty parity";
    EXPECT_EQ(flippedParity("7"), "1") << "a value outside the list";
}

// The answer number is 1 + 3r rounded to the nearest whole, halves going to the even neighbour.
// Answers 2 and 3 each collect a full unit, 1.5 to 2.5 and 2.5 to 3.5, while 1 and 4 sit at the
// ends with half a unit: shares of 1/6, 1/3, 1/3 and 1/6.
TEST(RandomAnswer, RoundsHalvesToEvenSoTheMiddleAnswersComeTwiceAsOften)
{
    struct Case {
        double r;
        const char* answer;
        const char* why;
    };
    const Case cases[] = {
        {0.0, "INfout1.WAV", "1 + 0"},
        {0.16, "INfout1.WAV", "1.48 rounds down"},
        {0.5, "INfout2.WAV", "2.5 is a half: to the even 2"},
        {0.51, "INfout3.WAV", "2.53 rounds up"},
        {0.8333, "INfout3.WAV", "3.4999 rounds down"},
        {0.84, "INfout4.WAV", "3.52 rounds up"},
        {0.9999999, "INfout4.WAV", "just below 4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(randomAnswer(c.r), c.answer) << c.why;

    // A fixed seed keeps the draws the same from run to run. With 60000 draws the standard
    // deviation of a share is at most about 0.002, so the tolerance of 0.01 leaves roughly five
    // times that.
    std::mt19937 generator(20260203);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    std::map<QString, int> counts;
    constexpr int Draws = 60000;
    for (int i = 0; i < Draws; ++i)
        ++counts[randomAnswer(uniform(generator))];
    // Has to come before the lookups below: operator[] would add a missing name with count 0, and
    // a fifth, unexpected name would go unseen.
    ASSERT_EQ(counts.size(), 4u);
    const double expected[] = {1.0 / 6, 1.0 / 3, 1.0 / 3, 1.0 / 6};
    for (int n = 1; n <= 4; ++n)
        EXPECT_NEAR(counts[QStringLiteral("INfout%1.WAV").arg(n)] / double(Draws), expected[n - 1], 0.01)
            << n;
}
