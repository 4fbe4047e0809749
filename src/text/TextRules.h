#pragma once
// The text and number rules every part of the system uses. Texts are shown
// and typed in the Dutch regional format: decimal comma, no digit grouping.

#include <QString>
#include <cstdint>
#include <optional>

namespace text {

// Characters start .. start+length-1 of s, counted from 1. Never reads past
// the end: a start beyond the end gives "", a length running over is cut.
// A start below 1 counts from 1; a negative length means "to the end".
QString mid(const QString& s, int start, int length = -1);
QString left(const QString& s, int count);
QString right(const QString& s, int count);

// Does the text read as a number in the regional format? Blanks around it,
// an optional sign, digits with at most one decimal comma (at least one
// digit), and an optional exponent (E or e, optional sign, digits).
// A decimal point is not a number here: it would silently mean something
// else in the regional format.
bool isNumber(const QString& s);

// The value of a text that isNumber accepts; nothing otherwise.
std::optional<double> toNumber(const QString& s);

// The settings record's numeric read: skip leading spaces, take an optional
// sign and the longest run of decimal digits; no digits gives 0. "5 " is 5,
// "+0000" is 0, "-15  " is -15. Saturates at the int range.
int leadingInteger(const QString& s);

// Leading number in the regional format: leading spaces, optional sign,
// digits, optionally a decimal comma and more digits; what follows is
// ignored. No digits gives 0. "52,01234N" is 52.01234.
double leadingNumber(const QString& s);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value);
// roundHalfEven as an integer, saturated at the int64 range.
std::int64_t roundToInteger(double value);

// Int: the largest whole number not above the value (Int(-2.5) = -3).
double intOf(double value);

// A number as the regional format writes it: at most 15 significant digits,
// no trailing zeros, decimal comma; exponent form ("1E-05", "1,5E+15") below
// 0,0001 and from 10^15 on.
QString formatNumber(double value);

// Pads or cuts text to exactly width characters (blanks on the right).
QString fitLeft(const QString& s, int width);

} // namespace text
