#include "NmeaSentences.h"

#include <cmath>
#include <cstdlib>

namespace gpssim {

namespace {

QByteArray sentence(const QByteArray& body)
{
    return '$' + body + '*' + nmeaChecksum(body) + "\r\n";
}

QByteArray timeField(const QDateTime& utc, int decimals)
{
    const QTime t = utc.time();
    QByteArray out = QByteArray::number(t.hour()).rightJustified(2, '0') +
                     QByteArray::number(t.minute()).rightJustified(2, '0') +
                     QByteArray::number(t.second()).rightJustified(2, '0');
    if (decimals > 0) {
        // Milliseconds cut to the decimals asked for.
        const QByteArray ms = QByteArray::number(t.msec()).rightJustified(3, '0');
        out += '.' + ms.left(decimals).leftJustified(decimals, '0');
    }
    return out;
}

// "5205.4420,N": degrees with degreeDigits digits, minutes with two whole
// digits and the decimals asked for, then the hemisphere letter.
QByteArray coordinateFields(double value, int degreeDigits, int decimals, char positive, char negative)
{
    const double scale = std::pow(10.0, decimals);
    // Rounding in whole units of the last decimal carries 59.99996 into the next degree.
    const long long units = std::llround(std::abs(value) * 60 * scale);
    const long long perDegree = 60 * (long long)scale;
    const long long degrees = units / perDegree;
    const double minutes = double(units % perDegree) / scale;
    QByteArray out = QByteArray::number(degrees).rightJustified(degreeDigits, '0');
    out += QByteArray::number(minutes, 'f', decimals).rightJustified(3 + decimals, '0');
    out += ',';
    out += value < 0 ? negative : positive;
    return out;
}

QByteArray position(const Fix& fix, const SentenceStyle& style)
{
    return coordinateFields(fix.latitude, 2, style.minuteDecimals, 'N', 'S') + ',' +
           coordinateFields(fix.longitude, 3, style.minuteDecimals, 'E', 'W');
}

QByteArray oneDecimal(double value, bool padded)
{
    const QByteArray text = QByteArray::number(value, 'f', 1);
    return padded ? text.rightJustified(5, '0') : text;
}

} // namespace

QByteArray nmeaChecksum(const QByteArray& body)
{
    unsigned char sum = 0;
    for (char c : body)
        sum ^= static_cast<unsigned char>(c);
    return QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

QByteArray rmcSentence(const Fix& fix, const SentenceStyle& style)
{
    // 359.96 degrees is written 000.0, not 360.0.
    double course = std::round(std::fmod(fix.courseDegrees, 360.0) * 10) / 10;
    if (course < 0)
        course += 360;
    if (course >= 360)
        course -= 360;
    const QDate d = fix.utc.date();
    const QByteArray date = QByteArray::number(d.day()).rightJustified(2, '0') +
                            QByteArray::number(d.month()).rightJustified(2, '0') +
                            QByteArray::number(d.year() % 100).rightJustified(2, '0');
    return sentence(style.talker + "RMC," + timeField(fix.utc, style.timeDecimals) + ",A," +
                    position(fix, style) + ',' + oneDecimal(fix.speedKnots, style.padded) + ',' +
                    oneDecimal(course, style.padded) + ',' + date + ",,,A");
}

QByteArray ggaSentence(const Fix& fix, const SentenceStyle& style)
{
    // Fix quality 1 (GPS), eight satellites, HDOP 0.9, 2 m above the geoid
    // that lies 46 m above the ellipsoid here.
    return sentence(style.talker + "GGA," + timeField(fix.utc, style.timeDecimals) + ',' +
                    position(fix, style) + ",1,08,0.9,2.0,M,46.0,M,,");
}

QByteArray gsaSentence(const SentenceStyle& style)
{
    // Automatic mode, 3D fix, the satellites used, PDOP, HDOP, VDOP.
    return sentence(style.talker + "GSA,A,3,04,05,09,12,17,24,25,29,,,,,1.6,0.9,1.3");
}

} // namespace gpssim
