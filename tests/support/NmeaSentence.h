#pragma once
// NMEA 0183 sentences as a receiver sends them: "$", the body, "*", the
// checksum (the XOR of the body's bytes, two upper-case hex digits), CR LF.

#include <QByteArray>
#include <QString>

inline QByteArray nmeaChecksum(const QByteArray& body)
{
    quint8 sum = 0;
    for (const char c : body)
        sum ^= quint8(c);
    return QByteArray::number(sum, 16).toUpper().rightJustified(2, '0');
}

// The whole sentence of a body (the text between "$" and "*").
inline QByteArray nmeaSentence(const QByteArray& body)
{
    return '$' + body + '*' + nmeaChecksum(body) + "\r\n";
}

inline QByteArray nmeaSentence(const char* body)
{
    return nmeaSentence(QByteArray(body));
}

inline QString nmeaSentence(const QString& body)
{
    return QString::fromLatin1(nmeaSentence(body.toLatin1()));
}

// Is the line one whole sentence with its CR LF whose checksum holds?
inline bool nmeaChecksumHolds(const QByteArray& line)
{
    const qsizetype star = line.lastIndexOf('*');
    return line.startsWith('$') && star >= 0 && line.endsWith("\r\n") && star + 5 == line.size() &&
           line.mid(star + 1, 2) == nmeaChecksum(line.mid(1, star - 1));
}
