/*
 * Checks how a ReceiveBuffer cuts a stream of characters into lines when the chunks end anywhere.
 * Each take() returns the lines that its chunk completes and keeps the unfinished rest, which
 * pending() shows, for the next call. So one buffer has to see the chunks of a stream in order.
 * Lines come out ending in CR LF whatever ended them, and text that grows past
 * MaxPendingCharacters without an end comes out marked as dropped.
 */
#include "navigator/gps/ReceiveBuffer.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace gps;

namespace {

const QString Rmc1 =
    QStringLiteral("$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D\r\n");
const QString Gga = QStringLiteral("$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53\r\n");

} // namespace

TEST(ReceiveBuffer, FramesEveryLineAtItsCrLfWhateverTheChunks)
{
    struct Row {
        std::vector<QString> chunks;
        std::vector<ReceivedLine> expected;
        QString pending;
        const char* reason;
    };
    // Rmc1 is 70 characters and Gga 65, so packets of 64 cut the 135 into 64, 64 and 7: the middle
    // packet holds the last 6 characters of the first sentence and the first 58 of the second.
    const QString both = Rmc1 + Gga;
    const Row rows[] = {
        {{both}, {{Rmc1}, {Gga}}, "", "two sentences in one chunk: both taken, the second not lost"},
        {{both.left(64), both.mid(64, 64), both.mid(128)},
         {{Rmc1}, {Gga}},
         "",
         "64-character packets of a USB receiver"},
        {{Rmc1.chopped(1), QStringLiteral("\n$GPG")}, {{Rmc1}}, "$GPG", "CR and LF in different chunks"},
        {{QStringLiteral("garbage\r\n") + Rmc1.left(10)},
         {{QStringLiteral("garbage\r\n")}},
         Rmc1.left(10),
         "text before the first CR LF is a line of its own; the rest waits"},
        {{QStringLiteral("a\nb\r\n")},
         {{QStringLiteral("a\r\n")}, {QStringLiteral("b\r\n")}},
         "",
         "a lone LF ends a line as well"},
        {{Rmc1.chopped(2) + u'\n' + Gga.chopped(2) + u'\n'},
         {{Rmc1}, {Gga}},
         "",
         "a receiver that ends its sentences in LF alone"},
        {{Rmc1.chopped(1), Gga.chopped(2) + u'\r'},
         {{Rmc1}, {Gga}},
         "",
         "one that ends them in CR alone: each line is handed out at its CR, not held for the next"},
        {{Rmc1.chopped(1), QStringLiteral("\n"), QStringLiteral("\n")},
         {{Rmc1}, {QStringLiteral("\r\n")}},
         "",
         "the LF of a split CR LF belongs to it; a second LF is an empty line"},
        {{QStringLiteral("\r\n\r\n")},
         {{QStringLiteral("\r\n")}, {QStringLiteral("\r\n")}},
         "",
         "empty lines"},
    };
    // A new buffer for each row, but the same one for all chunks of a row, because the rest of a
    // line and a CR still waiting for its LF have to survive between calls.
    for (const Row& row : rows) {
        ReceiveBuffer buffer;
        std::vector<ReceivedLine> lines;
        for (const QString& chunk : row.chunks)
            for (ReceivedLine& line : buffer.take(chunk))
                lines.push_back(line);
        EXPECT_EQ(lines, row.expected) << row.reason;
        EXPECT_EQ(buffer.pending(), row.pending) << row.reason;
    }
}

TEST(ReceiveBuffer, DropsTextThatRunsPastTheLimitWithoutCrLf)
{
    ReceiveBuffer buffer;
    const QString noise(MaxPendingCharacters, u'x');
    EXPECT_TRUE(buffer.take(noise).empty()) << "exactly the limit still waits";
    // One character past the limit gives up the whole pending text. It is handed out as it came,
    // with the new character and without an added CR LF, so that a caller can still see what was
    // lost.
    const std::vector<ReceivedLine> lines = buffer.take(QStringLiteral("y"));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].dropped);
    EXPECT_EQ(lines[0].text, noise + u'y');
    EXPECT_TRUE(buffer.pending().isEmpty()) << "memory is given back";

    // No line end came between the noise and this sentence, so anything left in the buffer would
    // show up in front of it.
    const std::vector<ReceivedLine> after = buffer.take(Rmc1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], (ReceivedLine{Rmc1})) << "the next sentence arrives whole after a drop";
}

TEST(ReceiveBuffer, ALongLineInOneChunkIsDroppedAndItsNeighboursKept)
{
    ReceiveBuffer buffer;
    // The limit holds for a line that arrives complete as well, not only for text still waiting
    // for its end.
    const QString longLine = QString(MaxPendingCharacters + 1, u'z') + QStringLiteral("\r\n");
    const std::vector<ReceivedLine> lines = buffer.take(Rmc1 + longLine + Gga);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (ReceivedLine{Rmc1}));
    EXPECT_TRUE(lines[1].dropped);
    EXPECT_EQ(lines[2], (ReceivedLine{Gga}));
}

TEST(ReceiveBuffer, ACrAtTheLimitStillEndsTheLine)
{
    ReceiveBuffer buffer;
    const QString full(MaxPendingCharacters, u'x');
    // The limit counts the text before the line end: the CR is one character more than
    // MaxPendingCharacters, yet it completes the line instead of dropping it.
    const std::vector<ReceivedLine> lines = buffer.take(full + u'\r');
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], (ReceivedLine{full + QStringLiteral("\r\n")})) << "a line of exactly the limit";
    // The CR has already ended the line, so the buffer must remember it across calls; otherwise
    // this LF would give an empty line before the sentence.
    const std::vector<ReceivedLine> next = buffer.take(QStringLiteral("\n") + Rmc1);
    ASSERT_EQ(next.size(), 1u);
    EXPECT_EQ(next[0], (ReceivedLine{Rmc1})) << "the LF of that CR is no line of its own";
}
