/*
 * Checks that escapeLine turns a text into a single line and that unescapeLine turns it back.
 */
#include "platform/sockets/LineEscape.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(LineEscape, AnyTextTravelsAsOneLineAndComesBackUnchanged)
{
    struct Case {
        QString text, line;
        const char* why;
    };
    // Each case is checked in both directions. The path shows why backslashes are doubled:
    // otherwise the backslash and n at its end would come back as a line break.
    const Case cases[] = {
        {QStringLiteral("^+D"), QStringLiteral("^+D"), "plain keys stay as they are"},
        {QStringLiteral("a\nb\r\tc"), QStringLiteral("a\\nb\\r\\tc"), "control characters become letters"},
        {QStringLiteral("C:\\TRAKON\\n"), QStringLiteral("C:\\\\TRAKON\\\\n"),
         "a backslash before n stays a backslash"},
        {QStringLiteral("Zürich 漢字"), QStringLiteral("Zürich 漢字"), "other characters pass"},
        {QString(), QString(), "empty"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::escapeLine(c.text), c.line) << c.why;
        EXPECT_EQ(platform::unescapeLine(c.line), c.text) << c.why;
        EXPECT_FALSE(platform::escapeLine(c.text).contains(u'\n')) << c.why;
    }
}

TEST(LineEscape, StrayBackslashesStandForThemselves)
{
    // escapeLine doubles each backslash, so it never writes such a line itself; unescapeLine keeps
    // both characters.
    EXPECT_EQ(platform::unescapeLine(QStringLiteral("a\\q")), QStringLiteral("a\\q")) << "unknown escape";
    EXPECT_EQ(platform::unescapeLine(QStringLiteral("end\\")), QStringLiteral("end\\")) << "at the end";
}
