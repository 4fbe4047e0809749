/*
 * Reads hemisphere letters and applies them as signs to coordinates. The text forms pass a single
 * character on to the letter forms, so the accepted capitals are decided in one place.
 */
#include "text/Hemisphere.h"

#include <cmath>

namespace text {

namespace {

bool isOneOf(QStringView letterText, bool (*test)(QChar))
{
    return letterText.size() == 1 && test(letterText[0]);
}

} // namespace

bool isSouth(QChar letter)
{
    return letter == u'S' || letter == u'Z';
}

bool isSouth(QStringView letterText)
{
    return isOneOf(letterText, [](QChar c) { return isSouth(c); });
}

bool isWest(QChar letter)
{
    return letter == u'W';
}

bool isWest(QStringView letterText)
{
    return isOneOf(letterText, [](QChar c) { return isWest(c); });
}

double signedLatitude(double degrees, QStringView letterText)
{
    // Taking the absolute value first keeps an already negative number from flipping: 52 and -52
    // with "Z" both give -52.
    return isSouth(letterText) ? -std::abs(degrees) : degrees;
}

double signedLongitude(double degrees, QStringView letterText)
{
    return isWest(letterText) ? -std::abs(degrees) : degrees;
}

QChar dutchLetter(QChar letter)
{
    struct Row {
        char16_t shown;
        char16_t dutch;
    };
    static constexpr Row Rows[] = {{u'N', u'N'}, {u'S', u'Z'}, {u'Z', u'Z'},
                                   {u'E', u'O'}, {u'O', u'O'}, {u'W', u'W'}};
    for (const Row& row : Rows)
        if (letter == row.shown)
            return QChar(row.dutch);
    // Lower-case letters end here too.
    return {};
}

} // namespace text
