#include "text/Hemisphere.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace text;

TEST(Hemisphere, LettersAndTheirSigns)
{
    struct Row {
        const char* letter;
        double latitude;  // 52 signed by the letter as a latitude's
        double longitude; // 5 signed by the letter as a longitude's
        char dutch;       // 0: no hemisphere letter
        const char* reason;
    };
    const Row rows[] = {
        {"N", 52, 5, 'N', "north"},
        {"S", -52, 5, 'Z', "south"},
        {"Z", -52, 5, 'Z', "zuid is south; as a longitude letter it is not west"},
        {"E", 52, 5, 'O', "east"},
        {"O", 52, 5, 'O', "oost is east"},
        {"W", 52, -5, 'W', "west"},
        {"s", 52, 5, 0, "read as typed: lower case is no letter"},
        {"SZ", 52, 5, 0, "two letters are no letter"},
        {"", 52, 5, 0, "none"},
    };
    for (const Row& row : rows) {
        const QString letter = QString::fromLatin1(row.letter);
        EXPECT_EQ(signedLatitude(52, letter), row.latitude) << row.reason;
        EXPECT_EQ(signedLongitude(5, letter), row.longitude) << row.reason;
        if (letter.size() == 1) {
            EXPECT_EQ(isSouth(letter[0]), isSouth(letter)) << row.reason;
            EXPECT_EQ(isWest(letter[0]), isWest(letter)) << row.reason;
            EXPECT_EQ(dutchLetter(letter[0]), row.dutch ? QChar::fromLatin1(row.dutch) : QChar())
                << row.reason;
        }
    }
    // A degree typed with a minus keeps it south, and is not turned north.
    EXPECT_EQ(signedLatitude(-52, u"S"), -52);
    EXPECT_EQ(signedLatitude(-52, u"N"), -52);
}
