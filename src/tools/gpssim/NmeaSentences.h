#pragma once
// NMEA 0183 sentences as a GPS receiver sends them, each ending in CR LF
// with a valid checksum: $GPRMC (time, status, position, speed, course,
// date), and on request $GPGGA and $GPGSA.

#include <QByteArray>
#include <QDateTime>

namespace gpssim {

struct Fix {
    QDateTime utc;            // time of the fix, UTC
    double latitude = 0;      // decimal degrees, north positive
    double longitude = 0;     // decimal degrees, east positive
    double speedKnots = 0;    // speed over ground
    double courseDegrees = 0; // course over ground, 0 to 360
};

// How the fields are written.
struct SentenceStyle {
    QByteArray talker = "GP"; // "GN" for a multi-system receiver
    int minuteDecimals = 4;   // ddmm.mmmm
    int timeDecimals = 0;     // hhmmss or hhmmss.ss
    bool padded = true;       // speed and course as 022.4 and 084.0, else 22.4 and 84.0
};

// "$GPRMC,hhmmss,A,ddmm.mmmm,N,dddmm.mmmm,E,sss.s,ccc.c,ddmmyy,,,A*hh\r\n"
QByteArray rmcSentence(const Fix& fix, const SentenceStyle& style);
// "$GPGGA,hhmmss,ddmm.mmmm,N,dddmm.mmmm,E,1,08,0.9,2.0,M,46.0,M,,*hh\r\n"
QByteArray ggaSentence(const Fix& fix, const SentenceStyle& style);
// "$GPGSA,A,3,<eight satellites>,,,,,1.6,0.9,1.3*hh\r\n"
QByteArray gsaSentence(const SentenceStyle& style);

// The checksum of a sentence body (the text between "$" and "*"): the
// exclusive or of its bytes, as two upper-case hexadecimal digits.
QByteArray nmeaChecksum(const QByteArray& body);

} // namespace gpssim
