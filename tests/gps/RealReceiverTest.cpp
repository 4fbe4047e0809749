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
        FixState state;
        for (const oracle::OracleRmc& rmc : rmcs) {
            decodeRmc(readRmc(rmc.line), {0, QStringLiteral("1")}, state);
            if (!rmc.valid)
                continue;
            ++compared;
            oracle::expectReadoutsMatch(state.texts, rmc, name.toStdString() + ": " + rmc.line.toStdString());
        }
    }
    EXPECT_GT(compared, 100) << "the logs hold well over a hundred valid fixes";
}
