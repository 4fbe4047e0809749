/*
 * Tests the parser that turns SendKeys text into a list of key strokes. Table rows pair a key text
 * with the strokes it must yield, or with a refusal, and carry a reason that is printed when the
 * check fails. Well-formed text is compared stroke by stroke, malformed text must give no value,
 * and a last test pins the largest accepted number of strokes. The tests install no services and
 * share no state, so rows can be added or moved freely.
 */
#include "platform/keys/SendKeys.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <sstream>

using platform::KeyStroke;
using platform::parseSendKeys;

namespace {

const Qt::KeyboardModifiers None = Qt::NoModifier;
const Qt::KeyboardModifiers Shift = Qt::ShiftModifier;
const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;
const Qt::KeyboardModifiers Alt = Qt::AltModifier;

// The key is an int so that a Qt key code and a plain character both fit: '+' is 0x2b, the same
// value as Qt::Key_Plus. The text is read as UTF-8, so the "é" row needs this source file to stay
// in UTF-8.
KeyStroke k(int key, Qt::KeyboardModifiers modifiers, const char* text)
{
    return KeyStroke{key, modifiers, QString::fromUtf8(text)};
}

// Prints the modifiers as the decimal value of their flags, so an upper-case A with Shift reads
// [65 mod 33554432 "A"]. Control characters go out raw and may not be visible in the test log.
std::string describe(const std::vector<KeyStroke>& strokes)
{
    // A stream: "[" + std::to_string(...) makes GCC 12's optimiser warn of
    // an overlapping copy that cannot happen.
    std::ostringstream s;
    for (const auto& k : strokes)
        s << '[' << k.key << " mod " << int(k.modifiers) << " \"" << k.text.toStdString() << "\"]";
    return s.str();
}

} // namespace

TEST(SendKeys, ReadsTheNotation)
{
    struct Case {
        const char* keys;
        std::vector<KeyStroke> expected;
        const char* why;
    };
    // Modifiers add up from the outside in. In "^(a+b)" the group gives Ctrl to both letters and
    // the inner + adds Shift to b alone. With Ctrl the text is the letter's place in the alphabet,
    // so a gives 1, b gives 2 and d gives 4, and Shift does not alter that. The first row matters
    // too: empty text succeeds with an empty list, which differs from having no value.
    const Case cases[] = {
        {"", {}, "no keys"},
        {"ab", {k(Qt::Key_A, None, "a"), k(Qt::Key_B, None, "b")}, "characters as themselves"},
        {"A", {k(Qt::Key_A, Shift, "A")}, "an upper-case letter is typed with Shift"},
        {"1 ,",
         {k(Qt::Key_1, None, "1"), k(Qt::Key_Space, None, " "), k(Qt::Key_Comma, None, ",")},
         "digits, blank and comma"},
        {"~", {k(Qt::Key_Return, None, "\r")}, "tilde is Enter"},
        {"{ENTER}{esc}{Tab}",
         {k(Qt::Key_Return, None, "\r"), k(Qt::Key_Escape, None, "\x1b"), k(Qt::Key_Tab, None, "\t")},
         "key names in any case"},
        {"{BACKSPACE}{BS}{DEL}",
         {k(Qt::Key_Backspace, None, "\b"), k(Qt::Key_Backspace, None, "\b"),
          k(Qt::Key_Delete, None, "\x7f")},
         "editing keys and their short names"},
        {"{UP}{DOWN}{LEFT}{RIGHT}{HOME}{END}",
         {k(Qt::Key_Up, None, ""), k(Qt::Key_Down, None, ""), k(Qt::Key_Left, None, ""),
          k(Qt::Key_Right, None, ""), k(Qt::Key_Home, None, ""), k(Qt::Key_End, None, "")},
         "moving keys type nothing"},
        {"{F1}{F12}", {k(Qt::Key_F1, None, ""), k(Qt::Key_F12, None, "")}, "function keys"},
        {"{+}{^}{%}{~}{{}{}}{(}{)}",
         {k('+', None, "+"), k('^', None, "^"), k('%', None, "%"), k('~', None, "~"), k('{', None, "{"),
          k('}', None, "}"), k('(', None, "("), k(')', None, ")")},
         "braced signs are the characters themselves"},
        {"[x]", {k('[', None, "["), k(Qt::Key_X, None, "x"), k(']', None, "]")}, "brackets are plain"},
        {"%k", {k(Qt::Key_K, Alt, "k")}, "Alt+K"},
        {"^+d", {k(Qt::Key_D, Ctrl | Shift, "\x04")}, "Ctrl+Shift+D types control character 4"},
        {"^+D",
         {k(Qt::Key_D, Ctrl | Shift, "\x04")},
         "the dictation hot key as the settings program sends it"},
        {"+a", {k(Qt::Key_A, Shift, "A")}, "Shift upper-cases a letter"},
        {"+ab",
         {k(Qt::Key_A, Shift, "A"), k(Qt::Key_B, None, "b")},
         "a modifier applies to the next key only"},
        {"+(ab)c",
         {k(Qt::Key_A, Shift, "A"), k(Qt::Key_B, Shift, "B"), k(Qt::Key_C, None, "c")},
         "a modifier applies to a whole group"},
        {"^(a+b)",
         {k(Qt::Key_A, Ctrl, "\x01"), k(Qt::Key_B, Ctrl | Shift, "\x02")},
         "modifiers inside a group add to the group's"},
        {"+{TAB}", {k(Qt::Key_Tab, Shift, "\t")}, "a modifier on a named key"},
        {"{LEFT 3}",
         {k(Qt::Key_Left, None, ""), k(Qt::Key_Left, None, ""), k(Qt::Key_Left, None, "")},
         "a repeat count"},
        {"{x 2}", {k(Qt::Key_X, None, "x"), k(Qt::Key_X, None, "x")}, "a repeated character"},
        {"{ }", {k(Qt::Key_Space, None, " ")}, "a braced blank"},
        {"é", {k(0xc9, None, "é")}, "a non-ASCII letter keeps its text, keyed by its capital"},
        {"{ADD}", {k(Qt::Key_Plus, Qt::KeypadModifier, "+")}, "keypad keys"},
    };
    for (const auto& c : cases) {
        const auto strokes = parseSendKeys(QString::fromUtf8(c.keys));
        // Must be fatal, because the next line dereferences the optional. A failure here ends the
        // test, so the rows after it are not tried.
        ASSERT_TRUE(strokes.has_value()) << c.why;
        EXPECT_EQ(*strokes, c.expected) << c.why << ": got " << describe(*strokes);
    }
}

// One error spoils the whole text: "a}" and "a^" both begin with a good key, yet no partial list
// comes back.
TEST(SendKeys, MalformedTextGivesNothing)
{
    struct Case {
        // A QString rather than a char pointer, since a lone surrogate has no valid UTF-8 form and
        // the last row is built at run time.
        QString keys;
        const char* why;
    };
    // The numeric rows sit just past an edge: a repeat count of 1001 is refused where 1000 is
    // accepted, and 101 times 1000 makes 101000 strokes although each repeat count is allowed by
    // itself.
    const Case cases[] = {
        {"{ENTER", "unclosed brace"},
        {"{}", "empty braces"},
        {"a}", "a closing brace on its own"},
        {"{FOO}", "unknown key name"},
        {"{F0}", "no function key 0"},
        {"{F17}", "no function key 17"},
        {"{F01}", "function key numbers have no leading zero"},
        {"+", "modifier with no key after it"},
        {"a^", "modifier at the end"},
        {"++a", "the same modifier twice for one key"},
        {"(ab", "unclosed group"},
        {"ab)", "unmatched closing parenthesis"},
        {"+()", "empty group"},
        {"+(a^)", "modifier before the end of a group"},
        {"{LEFT 0}", "repeat count below 1"},
        {"{LEFT 1001}", "repeat count above the limit"},
        {"{LEFT x}", "repeat count not a number"},
        {"{LEFT -1}", "negative repeat count"},
        {"a\tb", "a control character is no key"},
        {QString(QChar(0xd800)), "a lone surrogate"},
        {QString("{x 1000}").repeated(101), "more strokes than one text may make"},
    };
    // Nothing is dereferenced here, so a failing row does not stop the others from being checked.
    for (const auto& c : cases)
        EXPECT_FALSE(parseSendKeys(c.keys).has_value()) << c.why << ": " << c.keys.toStdString();
}

// The limit is inclusive: 100 groups of 1000 make exactly MaxKeyStrokes, while the table above
// refuses 101 groups. If the constant changes, both repeat figures have to change with it.
TEST(SendKeys, ManyStrokesUpToTheLimit)
{
    const auto strokes = parseSendKeys(QString("{x 1000}").repeated(100));
    ASSERT_TRUE(strokes.has_value());
    EXPECT_EQ(strokes->size(), platform::MaxKeyStrokes);
}
