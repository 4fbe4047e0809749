/*
 * Checks what a ReceiverDiagnosis concludes from the text of a receiver that gives no position. It
 * is told the number of characters and the lines separately, since characters may arrive without
 * ever forming a line. The answer moves on with the best thing seen: nothing at all, characters, a
 * whole sentence, and at last an RMC, after which only the fix is lacking.
 */
#include "navigator/gps/ReceiverDiagnosis.h"

#include <gtest/gtest.h>

using namespace gps;

TEST(ReceiverDiagnosis, TheTextSaysWhyThereIsNoPosition)
{
    // Whether a line is an RMC is told by the caller in rmc; the diagnosis gets it along with the
    // text.
    struct Line {
        const char* text;
        bool rmc;
    };
    struct Row {
        std::vector<Line> lines;
        qsizetype characters;
        ReceiverTrouble trouble;
        const char* reason;
    };
    // The character counts are round numbers and need not match the lengths of the lines; what
    // matters in these rows is whether they are zero.
    const Row rows[] = {
        {{}, 0, ReceiverTrouble::Silent, "nothing arrives at all"},
        {{}, 300, ReceiverTrouble::NoCompleteSentences, "characters without any line end"},
        {{{"\xf8\x80x\x1e\xe0\r\n", false}, {"$G\xd0RMC,12*5\r\n", false}},
         40,
         ReceiverTrouble::NoCompleteSentences,
         "a receiver at 9600 read at 4800 baud: garbage and cut names"},
        {{{"$GPGGA,120000,5212.000,N,00400.000,E,1,05,2.1,14.7,M,1.1,M,,*00\r\n", false}},
         70,
         ReceiverTrouble::NoCompleteSentences,
         "a sentence whose checksum fails is no whole sentence"},
        {{{"$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53\r\n", false},
          {"$GPGSV,3,1,12,01,40,083,46*44\r\n", false}},
         100,
         ReceiverTrouble::NoRmc,
         "GGA and GSV but no RMC: switched off in the receiver"},
        {{{"noise $GPGSA,A,3,04,05,,09,12,,,24,,,,,2.5,1.3,2.1\r\n", false}},
         50,
         ReceiverTrouble::NoRmc,
         "a sentence without checksum after noise is a sentence"},
        {{{"$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53\r\n", false},
          {"$GPRMC,,V,,,,,,,,,,N*53\r\n", true}},
         90,
         ReceiverTrouble::NoFix,
         "an RMC after other sentences: there is no fix"},
    };
    for (const Row& row : rows) {
        ReceiverDiagnosis d;
        d.received(row.characters);
        for (const Line& line : row.lines)
            d.line(QString::fromLatin1(line.text), line.rmc);
        // Latin-1 turns each byte into one character, so the garbage bytes above 0x7f reach the
        // diagnosis unchanged.
        EXPECT_EQ(d.trouble(), row.trouble) << row.reason;
        d.reset();
        // Silent after a reset shows that the character count is cleared as well as the lines.
        EXPECT_EQ(d.trouble(), ReceiverTrouble::Silent) << "a reset forgets: " << row.reason;
    }
}
