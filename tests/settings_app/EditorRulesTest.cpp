/*
 * Checks the rules behind the editor buttons: the values a press steps through and the text the
 * value box shows for each. A test finds a rule by the button's name, then asks nextValue for the
 * value after one press or boxText for the wording in a language. Editors differ in how they treat
 * empty and unlisted values, and many rows exist only to fix that behaviour. The last test ties
 * the rules to the settings record, so that each edited field exists and has room for its values.
 */
#include "settings_app/EditorRules.h"

#include "settings/SettingsRecord.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace kelvaro;

TEST(EditorRules, EveryPressStepsAsItsEditorSays)
{
    // One row is one press: from is the value before it, to the value after it.
    struct Case {
        const char* editor;
        const char* from;
        const char* to;
        const char* why;
    };
    // An unlisted value is handled in three ways. KCommand1 counts on from it as a number, so "#"
    // is 0 and gives "1". Rate1, Par1 and Bit1 leave it alone, so "4801" stays, though an empty
    // text starts their list. Others, such as Command4 and Garm1, jump to one fixed value.
    const Case cases[] = {
        {"KCommand1", "3", "4", "map product: next"},
        {"KCommand1", "7", "1", "map product: past the last comes the first"},
        {"KCommand1", "", "1", "empty counts as 0"},
        {"KCommand1", "9", "1", "a number past the end starts again"},
        {"KCommand1", "0", "1", "0 is below the list: next is 1"},
        {"KCommand1", "#", "1", "filler counts as 0"},
        {"Scomm1", "3", "1", "speed unit wraps after knots"},
        {"Scomm1", "2", "3", "mph to knots"},
        {"Command4", "1", "0", "English to Dutch"},
        {"Command4", "0", "1", "Dutch to English"},
        {"Command4", "x", "1", "an invalid language goes to English"},
        {"Command2", "2", "0", "log-off wraps to off"},
        {"Command2", "", "0", "empty auto-close goes to off"},
        {"Rate1", "", "300", "an empty box starts the rates"},
        {"Rate1", "4800", "9600", "next rate"},
        {"Rate1", "33600", "300", "last rate wraps"},
        {"Rate1", "4801", "4801", "an invalid rate stays until DEFAULT"},
        {"Rate1", "   ", "   ", "blanks are no empty box"},
        {"Par1", "", "0", "empty parity to 0"},
        {"Par1", "1", "0", "parity toggles"},
        {"Par1", "0", "1", "parity toggles back"},
        {"Par1", "2", "2", "an invalid parity stays"},
        {"Bit1", "", "4", "empty data bits to 4"},
        {"Bit1", "8", "4", "8 wraps to 4"},
        {"Bit1", "9", "9", "invalid data bits stay"},
        {"Command5", "4", "1", "COM-4 wraps to COM-1"},
        {"Command5", "3", "4", "COM-3 to COM-4"},
        {"Garm1", "1", "0", "Garmin to own log"},
        {"Garm1", "7", "1", "anything else to Garmin"},
        {"Routesave", "0", "1", "start saving"},
        {"Routesave", "1", "0", "stop saving"},
        {"Routesave", " ", "0", "invalid: do not save"},
        {"Command13", "2", "0", "route display wraps"},
        {"Command13", "1", "2", "long line to map and line"},
        {"Command7", "4", "1", "right wraps to top"},
        {"Soundcom", "0", "1", "sound on"},
        {"Soundcom", "", "0", "empty sound switch goes off"},
        {"command8", "1", "2", "small to large keyboard"},
        {"command8", "2", "1", "large to small"},
        {"command8", "3", "1", "anything else to small"},
        {"Menu1", "3", "1", "menu style wraps"},
        {"Command9", "0", "1", "colour to black and white"},
        {"Command9", "x", "0", "anything else to colour"},
        {"Command10", "1", "0", "map search off"},
        {"Command10", " ", "1", "not on means off: the press turns it on"},
    };
    for (const auto& c : cases) {
        const EditorRule* rule = findEditorRule(QString::fromLatin1(c.editor));
        // Fatal, because the rule is dereferenced next; a misspelt editor therefore ends the test
        // and skips the remaining rows.
        ASSERT_NE(rule, nullptr) << c.editor;
        EXPECT_EQ(nextValue(*rule, QString::fromLatin1(c.from)), QString::fromLatin1(c.to))
            << c.editor << ": " << c.why;
    }
}

TEST(EditorRules, ValueBoxTextsInBothLanguages)
{
    struct Case {
        const char* editor;
        const char* value;
        const char* dutch;
        const char* english;
        const char* why;
    };
    // Blanks in front belong to the text: Command2 shows " OFF" where Command10 shows "OFF".
    // Unlisted values again differ by editor. Command4, Garm1 and Command10 have a text for
    // anything else, while KCommand1, Command2, Command5 and Routesave give an empty box.
    const Case cases[] = {
        {"KCommand1", "5", " 5:   SHELL STRATENGIDS 2.0", " 5:   SHELL STRATENGIDS 2.0", "same in both"},
        {"KCommand1", "7", " 7:   UW EIGEN BITMAP's", " 7:   YOUR OWN BITMAP's", "own bitmaps translated"},
        {"KCommand1", "8", "", "", "no catch-all: empty box"},
        {"Scomm1", "3", " kts", " kts", "knots"},
        {"Command4", "1", "English", "English", "English is named so in both"},
        {"Command4", "0", "Nederl.", "Nederl.", "Dutch"},
        {"Command4", "z", "Nederl.", "Nederl.", "any value but 1 shows Dutch"},
        {"Command2", "0", " UIT", " OFF", "off"},
        {"Command2", "2", " LOG-OFF", " LOG-OFF", "log-off"},
        {"Command2", "3", "", "", "outside the list"},
        {"Rate1", "96 0", "96 0", "96 0", "the box shows the rate as it stands"},
        {"Command5", "2", "COM-2", "COM-2", "port"},
        {"Command5", "5", "", "", "no fifth port"},
        {"Garm1", "0", "KVL", "KVL", "own route log"},
        {"Garm1", "", "GARMIN", "GARMIN", "anything else shows Garmin"},
        {"Routesave", "0", " GEEN", "NO SAVE", "no save"},
        {"Routesave", "1", "BEWAAR", " SAVE", "save"},
        {"Routesave", "2", "", "", "outside the list"},
        {"Command13", "2", "BEW.+ LIJN", "MOVE+LINE", "map and line"},
        {"Command7", "4", "RECHTS", "RECHTS", "Dutch in both languages"},
        {"Soundcom", "1", "AAN", "ON", "sound on"},
        {"command8", "2", "GROOT", "LARGE", "large keyboard"},
        {"Menu1", "3", "FRAAI", "NICE", "fancy menus"},
        {"Command9", "1", "Z/W", "B&W", "black and white"},
        {"Command10", "1", "AAN", "ON", "search on"},
        {"Command10", "", "UIT", "OFF", "not on is off"},
    };
    for (const auto& c : cases) {
        const EditorRule* rule = findEditorRule(QString::fromLatin1(c.editor));
        ASSERT_NE(rule, nullptr) << c.editor;
        const QString value = QString::fromLatin1(c.value);
        // The same stored value goes through both languages, so a row also states where the two
        // wordings are meant to be equal, as with "RECHTS" for Command7.
        EXPECT_EQ(boxText(*rule, value, Language::Dutch), QString::fromLatin1(c.dutch))
            << c.editor << ": " << c.why;
        EXPECT_EQ(boxText(*rule, value, Language::English), QString::fromLatin1(c.english))
            << c.editor << ": " << c.why;
    }
}

TEST(EditorRules, EveryEditorEditsAFieldOfTheRecordWithValuesThatFitIt)
{
    // Runs over the table itself, so a rule added later is checked here without a new row.
    for (const auto& rule : editorRules()) {
        const auto* field = settings::findField(QString::fromLatin1(rule.field));
        // A rule names its field by text, so a typing error there would only show at run time;
        // this lookup catches it.
        ASSERT_NE(field, nullptr) << rule.editor;
        // Values are written into a fixed number of positions, so a longer one could not be stored
        // whole.
        for (const char* value : rule.cycle)
            EXPECT_LE(int(qstrlen(value)), field->width) << rule.editor << " value " << value;
        // A full round of presses comes back to where it started.
        QString value = QString::fromLatin1(rule.cycle.front());
        // As many presses as there are values: a list of three goes from the first to the second,
        // the third and back to the first. The list must not be empty, because front() is read
        // before the loop.
        for (std::size_t i = 0; i < rule.cycle.size(); ++i)
            value = nextValue(rule, value);
        EXPECT_EQ(value, QString::fromLatin1(rule.cycle.front())) << rule.editor;
    }
}
