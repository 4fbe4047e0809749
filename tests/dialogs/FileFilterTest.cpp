/*
 * Tests the conversion of bar-separated pairs of description and patterns into Qt's filter text,
 * whose entries are separated by two semicolons.
 */
#include "platform/dialogs/FileFilter.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(FileFilter, PairsBecomeQtFilterEntries)
{
    struct Case {
        const char* filter;
        const char* qt;
        const char* why;
    };
    // Within an entry, semicolons between patterns become blanks: "*.bmp;*.dib" turns into "(*.bmp
    // *.dib)". The patterns are appended unless the description already ends with the same ones in
    // brackets, which is why "Maps (*.map)" with *.bmp keeps both pairs of brackets.
    const Case cases[] = {
        {"BitMap files (*.bmp)|*.bmp|All Files (*.*)|*.*", "BitMap files (*.bmp);;All Files (*)",
         "the map dialog: brackets not doubled, *.* shows every file"},
        {"Track files (*.trk)|*.trk|Text files (*.txt)|*.txt|All Files (*.*)|*.*",
         "Track files (*.trk);;Text files (*.txt);;All Files (*)", "the track dialog"},
        {"Pictures|*.bmp;*.dib", "Pictures (*.bmp *.dib)", "several patterns, description without brackets"},
        {"Maps (*.map)|*.bmp", "Maps (*.map) (*.bmp)", "brackets that are not the patterns stay in the text"},
        {"Everything", "Everything (*)", "a description without patterns"},
        {"|*.des", "*.des (*.des)", "patterns without a description"},
        {"Bitmaps|*.bmp|", "Bitmaps (*.bmp)", "a trailing separator"},
        {"", "", "no filter: all files"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::toQtFileFilter(QString::fromUtf8(c.filter)), QString::fromUtf8(c.qt)) << c.why;
}
