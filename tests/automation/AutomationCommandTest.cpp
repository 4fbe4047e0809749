/*
 * Checks parseAutomationCommand on its own, with no socket, window or application object: one line
 * of text goes in, and either a command or an error text comes out. The first test runs a table of
 * accepted lines and compares the fields they share. The second takes up the fields used by a few
 * commands, namely button, answer, file and keys. The last feeds lines that must be refused and
 * looks for the wording that tells the user what was expected. The tests share no state, so a new
 * case is normally one more row in a table.
 */
#include "platform/automation/AutomationCommand.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using platform::AutomationCommand;
using platform::parseAutomationCommand;
using Kind = AutomationCommand::Kind;

TEST(AutomationCommand, ReadsEveryCommand)
{
    struct Case {
        const char* line;
        Kind kind;
        const char* name;
        QPoint point;
        int number;
        const char* text;
        const char* why;
    };
    // A row also names the fields its command doesn't use, as an empty string, a null point or 0.
    // The parser must therefore leave those at their defaults, and a value that strays into the
    // wrong field fails the row.
    const Case cases[] = {
        {"state", Kind::State, "", {}, 0, "", "no arguments"},
        {"EVENTS", Kind::Events, "", {}, 0, "", "command words in any case"},
        {"close", Kind::Close, "", {}, 0, "", "close box"},
        {"click Navig1", Kind::Click, "Navig1", {}, 0, "", "a widget name"},
        {"click  Navig1 ", Kind::Click, "Navig1", {}, 0, "", "extra blanks around a word"},
        {"dblclick Mtitel", Kind::DoubleClick, "Mtitel", {}, 0, "", "double click"},
        {"pointer Picture1 -5 12", Kind::Pointer, "Picture1", {-5, 12}, 0, "", "a point left of the widget"},
        {"setvalue HScroll1 -3", Kind::SetValue, "HScroll1", {}, -3, "", "negative value"},
        {"select Tabs 2", Kind::Select, "Tabs", {}, 2, "", "tab number"},
        {"settext Latid 52,5", Kind::SetText, "Latid", {}, 0, "52,5", "plain text"},
        {"settext Label6   GELUID = AAN ",
         Kind::SetText,
         "Label6",
         {},
         0,
         "  GELUID = AAN ",
         "blanks of the text are kept, after the one separating it"},
        {"settext Latid", Kind::SetText, "Latid", {}, 0, "", "no text empties the box"},
        {"settext Box a\\nb\\tc\\\\d\\re", Kind::SetText, "Box", {}, 0, "a\nb\tc\\d\re", "the four escapes"},
        {"grab Picture1 /tmp/my shot.png",
         Kind::Grab,
         "Picture1",
         {},
         0,
         "/tmp/my shot.png",
         "a path with a blank"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseAutomationCommand(QString::fromUtf8(c.line));
        // An assertion, because the lines below dereference the optional. A refused line ends the
        // test here with the parser's own error text, and the rows after it don't run.
        ASSERT_TRUE(parsed.command.has_value()) << c.why << ": " << parsed.error.toStdString();
        EXPECT_EQ(parsed.command->kind, c.kind) << c.why;
        EXPECT_EQ(parsed.command->name, QString::fromUtf8(c.name)) << c.why;
        EXPECT_EQ(parsed.command->point, c.point) << c.why;
        EXPECT_EQ(parsed.command->number, c.number) << c.why;
        EXPECT_EQ(parsed.command->text, QString::fromUtf8(c.text)) << c.why;
    }
}

TEST(AutomationCommand, MouseButtonsAnswersFilesAndKeys)
{
    struct ButtonCase {
        const char* line;
        Qt::MouseButton button;
    };
    // The last number picks the button and the two before it are the point, so "mouse P 1 2 4" is
    // the middle button at (1, 2). The numbers equal Qt's own button values.
    for (const auto& c :
         {ButtonCase{"mouse P 1 2 1", Qt::LeftButton}, ButtonCase{"mouse P 1 2 2", Qt::RightButton},
          ButtonCase{"mouse P 1 2 4", Qt::MiddleButton}}) {
        const auto parsed = parseAutomationCommand(QString::fromLatin1(c.line));
        ASSERT_TRUE(parsed.command) << c.line;
        EXPECT_EQ(parsed.command->button, c.button) << c.line;
        EXPECT_EQ(parsed.command->point, QPoint(1, 2)) << c.line;
    }

    using Answer = platform::Dialogs::Answer;
    struct AnswerCase {
        const char* line;
        Answer answer;
    };
    // The mixed spellings are deliberate: the argument is matched in any case, like the command
    // word.
    for (const auto& c : {AnswerCase{"answer ok", Answer::Ok}, AnswerCase{"answer Yes", Answer::Yes},
                          AnswerCase{"answer no", Answer::No}, AnswerCase{"answer CANCEL", Answer::Cancel}}) {
        const auto parsed = parseAutomationCommand(QString::fromLatin1(c.line));
        ASSERT_TRUE(parsed.command) << c.line;
        EXPECT_EQ(parsed.command->answer, c.answer) << c.line;
    }

    // On the wire each pair of backslashes is a single one. If the escapes of settext applied
    // here, the "\n" in "\new maps" would turn into a line break and spoil the path. The blank in
    // the folder name must survive too.
    const auto dosFile = parseAutomationCommand(QStringLiteral("file C:\\TRAKON\\new maps\\a.bmp"));
    ASSERT_TRUE(dosFile.command);
    EXPECT_EQ(dosFile.command->file, QStringLiteral("C:\\TRAKON\\new maps\\a.bmp"))
        << "paths take no escapes";
    // The file field is optional, so a cancelled dialog stays distinct from a path that was given.
    const auto cancel = parseAutomationCommand(QStringLiteral("file"));
    ASSERT_TRUE(cancel.command);
    EXPECT_FALSE(cancel.command->file.has_value()) << "file alone cancels";

    // There are two blanks after the command word. The first separates, the second is itself
    // typed, which gives Space and then x.
    const auto keys = parseAutomationCommand(QStringLiteral("key  x"));
    ASSERT_TRUE(keys.command);
    ASSERT_EQ(keys.command->keys.size(), 2u) << "a blank after the separating one is a key";
    EXPECT_EQ(keys.command->keys[0].key, int(Qt::Key_Space));
}

TEST(AutomationCommand, ExplainsWhatIsWrong)
{
    struct Case {
        const char* line;
        const char* error;
        const char* why;
    };
    const Case cases[] = {
        {"", "empty command", "empty line"},
        {"jump Navig1", "unknown command \"jump\"", "unknown command"},
        {"click", "expected \"click NAME\"", "name missing"},
        {"click a b", "expected \"click NAME\"", "too many words"},
        {"state now", "expected \"state\"", "arguments where none belong"},
        {"mouse P 1 2", "expected \"mouse NAME X Y B\"", "button missing"},
        {"mouse P 1 2 3", "B must be 1 (left), 2 (right) or 4 (middle), not \"3\"", "no such button"},
        {"pointer P 1,5 2", "X and Y must be whole numbers", "fractional pixel"},
        {"pointer P 1", "expected \"pointer NAME X Y\"", "Y missing"},
        {"setvalue S x", "N must be a whole number, not \"x\"", "value not a number"},
        {"select T", "expected \"select NAME N\"", "tab missing"},
        {"answer maybe", "A must be ok, yes, no or cancel, not \"maybe\"", "unknown answer"},
        {"key", "expected \"key KEYS\"", "no keys"},
        {"key {FOO}", "malformed keys \"{FOO}\"", "bad notation"},
        {"grab Picture1", "expected \"grab NAME PATH\"", "path missing"},
    };
    for (const auto& c : cases) {
        const auto parsed = parseAutomationCommand(QString::fromUtf8(c.line));
        EXPECT_FALSE(parsed.command.has_value()) << c.why;
        // A search for a part of the message, so the parser may add words around it without
        // breaking the row.
        EXPECT_TRUE(parsed.error.contains(QString::fromUtf8(c.error)))
            << c.why << ": " << parsed.error.toStdString();
    }
}
