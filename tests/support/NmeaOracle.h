#pragma once
// The oracles of the recorded receiver logs (tests/data/nmea/*.chk): each
// sentence of the log followed, where the reference decoder reported one,
// by a JSON line of the fix (lat, lon in signed degrees, speed in m/s,
// track in degrees). Shared by the in-process decoding test and the
// whole-program replay, so that both hold the read-outs to one rule.

#include "navigator/gps/FixReadouts.h"
#include "navigator/gps/RmcSentence.h"
#include "text/TextRules.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace oracle {

inline constexpr double MetresPerSecondInKnots = 1852.0 / 3600.0;
// Degrees: every minute decimal is kept; the oracle prints nine decimals
// of a degree (a millimetre).
inline constexpr double PositionTolerance = 1e-8;

// One RMC of a log whose checksum holds (the program decodes it).
struct OracleRmc {
    QString line;       // as in the log, without its line end
    bool valid = false; // status A with a position in the oracle: the read-outs are held to it
    double lat = 0, lon = 0;
    std::optional<double> speedMetresPerSecond, track;
};

inline QStringList oracleFiles()
{
    return QDir(QStringLiteral(TRAKON_TEST_DATA "/nmea")).entryList({QStringLiteral("*.chk")});
}

// The RMC sentences of an oracle file, in log order.
inline std::vector<OracleRmc> oracleRmcs(const QString& chkName)
{
    QFile file(QStringLiteral(TRAKON_TEST_DATA "/nmea/") + chkName);
    std::vector<OracleRmc> out;
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        const QString line = QString::fromLatin1(lines[i]).trimmed();
        const gps::RmcSentence sentence = gps::readRmc(line);
        if (sentence.check != gps::RmcCheck::Valid)
            continue;
        OracleRmc rmc;
        rmc.line = line;
        const QJsonObject tpv = QJsonDocument::fromJson(lines[i + 1]).object();
        rmc.valid = sentence.field(gps::Status) == QStringLiteral("A") && tpv.contains(QStringLiteral("lat"));
        rmc.lat = tpv[QStringLiteral("lat")].toDouble();
        rmc.lon = tpv[QStringLiteral("lon")].toDouble();
        if (tpv.contains(QStringLiteral("speed")))
            rmc.speedMetresPerSecond = tpv[QStringLiteral("speed")].toDouble();
        if (tpv.contains(QStringLiteral("track")))
            rmc.track = tpv[QStringLiteral("track")].toDouble();
        out.push_back(rmc);
    }
    return out;
}

inline double signedDegrees(const QString& readout, const QString& hemisphere, QChar negative)
{
    const double value = text::toNumber(readout).value_or(-1000);
    return hemisphere.startsWith(negative) ? -value : value;
}

// The read-outs (speed in km/h) of a valid RMC against its oracle.
inline void expectReadoutsMatch(const gps::FixReadouts& t, const OracleRmc& rmc, const std::string& where)
{
    EXPECT_NEAR(signedDegrees(t.Latid, t.NSText, u'S'), rmc.lat, PositionTolerance) << where;
    EXPECT_NEAR(signedDegrees(t.Longi, t.EWText, u'W'), rmc.lon, PositionTolerance) << where;
    if (rmc.speedMetresPerSecond) {
        // The read-out keeps one decimal of the knots (up to 0,1 knot less) and shows whole km/h.
        const double kmh = *rmc.speedMetresPerSecond / MetresPerSecondInKnots * 1.852;
        EXPECT_GE(t.Speed.toInt(), text::intOf(kmh - 0.1 * 1.852 - 1e-6)) << where;
        EXPECT_LE(t.Speed.toInt(), text::intOf(kmh + 1e-6)) << where;
    }
    if (rmc.track) {
        const double off = std::fmod(std::abs(t.Koers.toInt() - *rmc.track), 360);
        EXPECT_LE(std::min(off, 360 - off), 1.0) << where;
    }
}

} // namespace oracle
