// Every RMC of the recorded receiver logs against the position, speed and
// track that the logs' oracles report for it.

#include "navigator/gps/RmcDecoder.h"
#include "text/TextRules.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

using namespace gps;

namespace {

constexpr double MetresPerSecondInKnots = 1852.0 / 3600.0;
constexpr double PositionTolerance = 0.0002; // degrees: two minute decimals are kept

double signedDegrees(const QString& readout, const QString& hemisphere, QChar negative)
{
    const double value = text::toNumber(readout).value_or(-1000);
    return hemisphere.startsWith(negative) ? -value : value;
}

} // namespace

TEST(RealReceivers, DecodedFixesMatchTheOracles)
{
    const QStringList oracles = QDir(QStringLiteral(TRAKON_TEST_DATA "/nmea")).entryList({"*.chk"});
    ASSERT_GE(oracles.size(), 13);
    int compared = 0;
    for (const QString& name : oracles) {
        QFile file(QStringLiteral(TRAKON_TEST_DATA "/nmea/") + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QList<QByteArray> lines = file.readAll().split('\n');
        FixState state;
        for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
            const QString line = QString::fromLatin1(lines[i]).trimmed();
            const RmcSentence sentence = readRmc(line);
            if (sentence.check != RmcCheck::Valid)
                continue;
            decodeRmc(sentence, {0, QStringLiteral("1")}, state);
            const QJsonObject tpv = QJsonDocument::fromJson(lines[i + 1]).object();
            if (sentence.field(Status) != QStringLiteral("A") || !tpv.contains(QStringLiteral("lat")))
                continue;
            const std::string where = name.toStdString() + ": " + line.toStdString();
            ++compared;
            EXPECT_NEAR(signedDegrees(state.texts.Latid, state.texts.NSText, u'S'),
                        tpv[QStringLiteral("lat")].toDouble(), PositionTolerance)
                << where;
            EXPECT_NEAR(signedDegrees(state.texts.Longi, state.texts.EWText, u'W'),
                        tpv[QStringLiteral("lon")].toDouble(), PositionTolerance)
                << where;
            if (tpv.contains(QStringLiteral("speed"))) {
                // The read-out keeps one decimal of the knots (up to 0,1 knot less) and shows whole km/h.
                const double kmh = tpv[QStringLiteral("speed")].toDouble() / MetresPerSecondInKnots * 1.852;
                EXPECT_GE(state.texts.Speed.toInt(), text::intOf(kmh - 0.1 * 1.852 - 1e-6)) << where;
                EXPECT_LE(state.texts.Speed.toInt(), text::intOf(kmh + 1e-6)) << where;
            }
            if (tpv.contains(QStringLiteral("track"))) {
                const double off =
                    std::fmod(std::abs(state.texts.Koers.toInt() - tpv["track"].toDouble()), 360);
                EXPECT_LE(std::min(off, 360 - off), 1.0) << where;
            }
        }
    }
    EXPECT_GT(compared, 100) << "the logs hold well over a hundred valid fixes";
}
