#pragma once
// The hemisphere letters as the system reads them: "S" and "Z" (zuid) are
// south, "W" is west; a longitude letter "Z" is not west. Shown in Dutch,
// the letters are N, Z, O (oost) and W.

#include <QChar>
#include <QStringView>

namespace text {

bool isSouth(QChar letter);           // S or Z
bool isSouth(QStringView letterText); // exactly "S" or "Z"
bool isWest(QChar letter);            // W
bool isWest(QStringView letterText);  // exactly "W"

// A latitude or longitude in degrees with its hemisphere's sign: -|degrees|
// for a south (west) letter, the degrees as they are for any other.
double signedLatitude(double degrees, QStringView letterText);
double signedLongitude(double degrees, QStringView letterText);

// The Dutch letter of a hemisphere letter: N for N, Z for S or Z, O for E
// or O, W for W; a null QChar for any other.
QChar dutchLetter(QChar letter);

} // namespace text
