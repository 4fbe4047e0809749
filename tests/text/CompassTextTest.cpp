/*
 * Checks the Dutch compass letters given for a course at both ends of each 45 degree sector, in
 * three texts that differ only in their blanks.
 */
#include "text/CompassText.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using text::compassText;
using text::CompassTexts;

TEST(CompassText, EachSectorEdgeInEveryVariant)
{
    struct Row {
        int course;
        const char* readout;
        const char* track;
        const char* playBack;
    };
    // A new sector starts at 22 and then every 45 degrees up to 337, where north begins again. The
    // blanks are compared too: Track pads to three characters except for NO, and PlayBack closes
    // north with a blank from 0 to 21 but not from 337 on.
    const Row rows[] = {
        {-1, " N", " N ", " N"}, // below 0: as a course from 337 on
        {0, " N", " N ", " N "},  {21, " N", " N ", " N "}, {22, "NO", "NO", "NO"},
        {66, "NO", "NO", "NO"},   {67, " O", " O ", " O"},  {111, " O", " O ", " O"},
        {112, "ZO", "ZO ", "ZO"}, {156, "ZO", "ZO ", "ZO"}, {157, " Z", " Z ", " Z"},
        {201, " Z", " Z ", " Z"}, {202, "ZW", "ZW ", "ZW"}, {246, "ZW", "ZW ", "ZW"},
        {247, " W", " W ", " W"}, {291, " W", " W ", " W"}, {292, "NW", "NW ", "NW"},
        {336, "NW", "NW ", "NW"}, {337, " N", " N ", " N"}, {360, " N", " N ", " N"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(compassText(row.course, CompassTexts::Readout), QString::fromLatin1(row.readout))
            << row.course;
        EXPECT_EQ(compassText(row.course, CompassTexts::Track), QString::fromLatin1(row.track)) << row.course;
        EXPECT_EQ(compassText(row.course, CompassTexts::PlayBack), QString::fromLatin1(row.playBack))
            << row.course;
    }
}
