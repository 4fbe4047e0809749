// Every RMC of the recorded receiver logs against the position, speed and
// track that the logs' oracles report for it.

#include "navigator/gps/RmcDecoder.h"

#include "NmeaOracle.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace gps;

TEST(RealReceivers, DecodedFixesMatchTheOracles)
{
    const QStringList oracles = oracle::oracleFiles();
    ASSERT_GE(oracles.size(), 13);
    int compared = 0;
    for (const QString& name : oracles) {
        const std::vector<oracle::OracleRmc> rmcs = oracle::oracleRmcs(name);
        ASSERT_FALSE(rmcs.empty()) << name.toStdString();
        // Starts empty for each log and is then handed back to readoutsOf with every sentence, so
        // a text that one sentence leaves alone still stands from an earlier one.
        FixReadouts shown;
        for (const oracle::OracleRmc& rmc : rmcs) {
            const std::string where = name.toStdString() + ": " + rmc.line.toStdString();
            const Fix fix = decodeRmc(readRmc(rmc.line));
            shown = readoutsOf(fix, {0, settings::SpeedUnit::Kmh}, shown);
            if (readRmc(rmc.line).field(Status) == QStringLiteral("V")) {
                EXPECT_FALSE(fix.hasPosition()) << "a void fix places nothing: " << where;
            }
            // Skips only the comparison. The void sentence has already gone through readoutsOf
            // above, so whatever it changed is in shown when the next valid one is compared.
            if (!rmc.valid)
                continue;
            ++compared;
            EXPECT_TRUE(fix.hasPosition()) << where;
            oracle::expectReadoutsMatch(shown, rmc, where);
        }
    }
    // Guards against a run in which nearly all sentences were skipped as invalid.
    EXPECT_GT(compared, 100) << "the logs hold well over a hundred valid fixes";
}
