/*
 * Passes single lines to readRmc and checks what comes back in the RmcSentence: the verdict in
 * check, and the texts reached through field() or the fields list. A table of lines exercises the
 * verdict first; the later tests look at the fields, confirming the verdict where the sentence
 * carries a checksum. The tests share no state, so they can run in any order.
 */
#include "navigator/gps/RmcSentence.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace gps;

TEST(RmcSentence, TakesTheRmcOfAnyTalkerAndChecksTheChecksum)
{
    struct Row {
        const char* line;
        RmcCheck check;
        const char* reason;
    };
    // The checksum is the exclusive or of the characters between the dollar sign and the star.
    // From GP to GN it changes by 0x50 ^ 0x4E = 0x1E, which turns 6D into 73 for the same fix. A
    // sentence without a star passes, but one that ends in a bare star fails.
    const Row rows[] = {
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D\r\n", RmcCheck::Valid,
         "garmin48, with CR LF"},
        {"$GPRMC,205150.00,V,,,,,,,,,,,V*4a", RmcCheck::Valid,
         "magellan-ec10 writes the checksum in lower case"},
        {"$GNRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*73", RmcCheck::Valid,
         "multi-system receivers send $GNRMC"},
        {"$INRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E", RmcCheck::Valid,
         "no checksum at all: taken"},
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6C", RmcCheck::BadChecksum,
         "one off"},
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*", RmcCheck::BadChecksum,
         "a star without digits"},
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6DX", RmcCheck::BadChecksum,
         "a third checksum character"},
        {"$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*G1", RmcCheck::BadChecksum,
         "not hexadecimal"},
        {"$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53", RmcCheck::NotRmc,
         "another sentence"},
        {"GPRMC,225308,A", RmcCheck::NotRmc, "no dollar sign"},
        {"$GPRMCX,225308,A", RmcCheck::NotRmc, "a longer name"},
        {"$1PRMC,225308,A", RmcCheck::NotRmc, "a talker is two letters"},
        {"\xff\xfe~~$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D", RmcCheck::Valid,
         "noise before the sentence on its line: the sentence starts at its dollar sign"},
        {"$GPGGA,225308,4527.45$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D",
         RmcCheck::Valid, "a sentence cut off by the next: the last one is read"},
        {"xx$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6C", RmcCheck::BadChecksum,
         "noise does not excuse a wrong checksum"},
        {"", RmcCheck::NotRmc, "an empty line"},
        {"\r\n", RmcCheck::NotRmc, "a bare CR LF"},
    };
    // fromLatin1 turns each byte into one character, so the two bytes \xff\xfe reach readRmc as
    // two characters of noise.
    for (const Row& row : rows)
        EXPECT_EQ(readRmc(QString::fromLatin1(row.line)).check, row.check) << row.reason << ": " << row.line;
}

TEST(RmcSentence, NulBytesBeforeTheSentenceAreNoise)
{
    // A C string ends at its first NUL, so this line cannot be a row of the table above; the count
    // puts the three NULs in explicitly.
    const QString line =
        QString(3, QChar(0)) +
        QStringLiteral("$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D\r\n");
    const RmcSentence sentence = readRmc(line);
    EXPECT_EQ(sentence.check, RmcCheck::Valid);
    EXPECT_EQ(sentence.field(UtcTime), QStringLiteral("225308"));
}

TEST(RmcSentence, SplitsTheFieldsAtTheCommasWhereverTheyStand)
{
    // skytraq-fix: seven minute decimals push the speed comma far past 50.
    const RmcSentence s = readRmc(
        QStringLiteral("$GPRMC,232712.000,A,4404.1237962,N,12118.8472460,W,000.0,159.2,280316,,,A*74\r\n"));
    ASSERT_EQ(s.check, RmcCheck::Valid);
    EXPECT_EQ(s.field(UtcTime), QStringLiteral("232712.000"));
    EXPECT_EQ(s.field(Longitude), QStringLiteral("12118.8472460"));
    EXPECT_EQ(s.field(SpeedKnots), QStringLiteral("000.0"));
    EXPECT_EQ(s.field(CourseDegrees), QStringLiteral("159.2"));
    EXPECT_EQ(s.field(Date), QStringLiteral("280316"));
    EXPECT_EQ(s.fields.last(), QStringLiteral("A")) << "the checksum is not part of the last field";

    // Split at the commas this line has five parts, the last being N, so Longitude would be the
    // sixth and field() returns no value.
    const RmcSentence cut = readRmc(QStringLiteral("$GPRMC,232712.000,A,4404.12,N"));
    EXPECT_EQ(cut.field(NorthSouth), QStringLiteral("N"));
    EXPECT_FALSE(cut.field(Longitude).has_value()) << "a field past the end is missing, not empty";
}
