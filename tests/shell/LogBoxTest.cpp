/*
 * Compares a log box that gathers lines and lays them in later with a plain one that gets the same
 * text straight away. After any flush the two must read alike; until then only the character count
 * has to agree.
 */
#include "navigator/shell/window/LogBox.h"

#include "TestApplication.h"
#include "platform/automation/TextReadEvent.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using shell::LogBox;

TEST(LogBox, LinesAddedSoonAreInTheBoxWhenReadAsIfInsertedOneByOne)
{
    testApplication();
    const QString lines[] = {
        QStringLiteral("$GPRMC,225446,A,4916.45,N,12311.12,W,000.5,054.7,191194,020.3,E*68\r\n"),
        QStringLiteral("tab\there, a lone \r and a lone \n\r\n"),
        QStringLiteral("\U0001F697 over the bridge\r"),
        QStringLiteral("\nan LF after a CR added apart\r\n"),
    };
    LogBox soon;
    LogBox byHand;
    soon.restart(QStringLiteral("Opening Com port\r\n\r\n"));
    byHand.setPlainText(QStringLiteral("Opening Com port\r\n\r\n"));
    for (const QString& line : lines) {
        soon.addSoon(line);
        // Needed for the first line, as setPlainText leaves the cursor at the start; each
        // insertion then leaves it at the end.
        byHand.moveCursor(QTextCursor::End);
        byHand.insertPlainText(line);
        EXPECT_EQ(soon.characterCount(), byHand.document()->characterCount())
            << "counted as the box will count";
    }
    soon.add(QStringLiteral("AUTO: 1 skipped\r\n"));
    byHand.insertPlainText(QStringLiteral("AUTO: 1 skipped\r\n"));
    EXPECT_EQ(soon.toPlainText(), byHand.toPlainText()) << "text added at once comes after the waiting lines";

    soon.addSoon(lines[0]);
    byHand.insertPlainText(lines[0]);
    QEvent read(platform::textReadEventType());
    // Sent, not posted, so the waiting lines are in the box when this returns.
    QCoreApplication::sendEvent(&soon, &read);
    EXPECT_EQ(soon.toPlainText(), byHand.toPlainText()) << "a read from outside lays every line in first";
    EXPECT_TRUE(soon.textCursor().atEnd());

    // Unread, the lines wait only until LayChars of them do, and go in after
    // the step that added them.
    soon.addSoon(lines[1]);
    byHand.insertPlainText(lines[1]);
    EXPECT_NE(soon.toPlainText(), byHand.toPlainText()) << "a line waits unread";
    // The count includes waiting text and so grows with each turn, which ends the loop at four
    // times LayChars even if the box never catches up.
    while (soon.toPlainText() != byHand.toPlainText() && soon.characterCount() < 4 * LogBox::LayChars) {
        soon.addSoon(lines[0]);
        byHand.insertPlainText(lines[0]);
        // Delivers what addSoon has posted, in place of a running event loop.
        QCoreApplication::sendPostedEvents();
    }
    EXPECT_EQ(soon.toPlainText(), byHand.toPlainText()) << "and no more than LayChars wait";
    EXPECT_EQ(soon.wholeText(), byHand.toPlainText());
}
