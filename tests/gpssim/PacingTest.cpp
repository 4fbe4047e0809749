// The simulated receiver's pacing, in-process on a clock the test moves: when
// each fix is due, how fast the line carries its bytes, where a drive ends,
// the unpaced feed, and the route time a fix stands for.

#include "tools/gpssim/Pacing.h"
#include "tools/gpssim/FixSource.h"

#include <QList>

#include <gtest/gtest.h>

#include <optional>

namespace {

using gpssim::DriveLimits;
using gpssim::PacedLine;
using gpssim::UnpacedFeed;

constexpr double Start = 1000; // any monotonic time

// count fixes (or endless), fix k being "k:" padded with dots to size bytes.
class NumberedFixes : public gpssim::FixSource {
public:
    NumberedFixes(qsizetype size, std::optional<long long> count = std::nullopt) : size_(size), count_(count)
    {
    }
    std::optional<QByteArray> fix(long long k) override
    {
        if (count_ && k >= *count_)
            return std::nullopt;
        return (QByteArray::number(k) + ':').leftJustified(size_, '.');
    }

private:
    qsizetype size_;
    std::optional<long long> count_;
};

// What the line carries at each of times (seconds after the start), each
// call's bytes ended by "|"; "END" where the drive has ended.
QByteArray carried(PacedLine& line, const QList<double>& times)
{
    QByteArray out;
    for (double t : times) {
        const auto bytes = line.carry(Start + t);
        out += (bytes ? *bytes : QByteArray("END")) + '|';
    }
    return out;
}

TEST(Pacing, FixesComeDueAtTheRateAndTheLineCarriesThemAtTheBaudRate)
{
    // A fix joins the line when a call finds it due; the line carries its
    // bytes from then on. Times fall between bytes, away from rounding.
    struct Row {
        double rate, baud;
        QList<double> times;
        QList<qsizetype> sizes; // bytes carried at each time
        const char* reason;
    };
    const Row rows[] = {
        {5,
         4000000,
         {0.005, 0.015, 0.105, 0.205, 0.215, 0.395, 0.405, 0.415},
         {0, 48, 0, 0, 48, 0, 0, 48},
         "a fast line: a fix every 200 ms, each whole at once"},
        {1, 4800, {0.005, 0.056, 0.107, 0.5}, {0, 24, 24, 0}, "480 characters a second: 24 bytes in 51 ms"},
        {1, 4800, {0.005, 0.031, 0.305}, {0, 12, 36}, "a late call gets what the line carried meanwhile"},
    };
    for (const auto& row : rows) {
        NumberedFixes fixes(48);
        PacedLine line(fixes, row.rate, row.baud, {}, Start);
        QList<qsizetype> sizes;
        QByteArray all;
        for (double t : row.times) {
            const QByteArray bytes = line.carry(Start + t).value_or("END");
            sizes << bytes.size();
            all += bytes;
        }
        EXPECT_EQ(sizes, row.sizes) << row.reason;
        EXPECT_TRUE(all.startsWith("0:.")) << row.reason;
    }
}

TEST(Pacing, ALineTooSlowForTheRateLeavesWholeFixesOut)
{
    // 300 baud carries 30 characters a second; 10 fixes of 100 bytes a second
    // would queue without end.
    NumberedFixes fixes(100);
    PacedLine line(fixes, 10, 300, {}, Start);
    QByteArray all;
    for (int i = 0; i < 1000; ++i)
        all += line.carry(Start + 0.005 + i * 0.01).value_or("END");
    EXPECT_GT(line.leftOut(), 50);
    EXPECT_LE(all.size(), 300) << "no more than the line carries in 10 s";
    EXPECT_GE(all.size(), 290) << "the line is kept busy";
    // Every 100 bytes are one whole fix, later fixes after earlier ones.
    long long last = -1;
    for (qsizetype at = 0; at + 100 <= all.size(); at += 100) {
        const QByteArray piece = all.mid(at, 100);
        const long long k = piece.left(piece.indexOf(':')).toLongLong();
        EXPECT_GT(k, last);
        EXPECT_EQ(piece, (QByteArray::number(k) + ':').leftJustified(100, '.'));
        last = k;
    }
}

TEST(Pacing, ADriveEndsAtItsLimitsOrWhenTheSourceHasEndedAndTheLineIsEmpty)
{
    struct Row {
        std::optional<long long> sourceFixes;
        DriveLimits limits;
        QList<double> times;
        QByteArray expected;
        const char* reason;
    };
    const Row rows[] = {
        {std::nullopt,
         {2, std::nullopt},
         {0.005, 0.015, 1.005, 1.015, 2.005},
         "|0:..||1:..|END|",
         "--fixes 2: two fixes, then the end"},
        {3,
         {},
         {0.005, 0.015, 1.005, 1.015, 2.005, 2.015, 3.005},
         "|0:..||1:..||2:..|END|",
         "the source's end, found when the next fix is due"},
        {std::nullopt,
         {std::nullopt, 1.5},
         {0.005, 0.015, 1.005, 1.015, 1.5},
         "|0:..||1:..|END|",
         "--duration 1.5"},
    };
    for (const auto& row : rows) {
        NumberedFixes fixes(4, row.sourceFixes);
        PacedLine line(fixes, 1, 4000000, row.limits, Start);
        EXPECT_EQ(carried(line, row.times), row.expected) << row.reason;
    }
    // A slow line carries the last fix out whole before the drive ends.
    NumberedFixes one(48, 1);
    PacedLine slow(one, 1, 4800, {}, Start);
    EXPECT_EQ(carried(slow, {0.005, 0.056, 0.107, 1.005}),
              "|0:" + QByteArray(22, '.') + '|' + QByteArray(24, '.') + "|END|");
}

TEST(Pacing, TheLoopSleepsUntilTheNextByteOrTheNextFix)
{
    NumberedFixes fixes(48);
    PacedLine line(fixes, 2, 4800, {std::nullopt, 0.3}, Start);
    EXPECT_DOUBLE_EQ(line.nextAt(Start - 1), Start) << "the first fix";
    line.carry(Start);
    EXPECT_NEAR(line.nextAt(Start), Start + 1.0 / 480, 1e-9) << "the fix's first byte";
    line.carry(Start + 0.2);
    EXPECT_NEAR(line.nextAt(Start + 0.2), Start + 0.3, 1e-9) << "the duration ends before the next fix";
}

TEST(Pacing, UnpacedSendsEveryFixWholeInOrderAsTheReaderTakesIt)
{
    NumberedFixes fixes(6, 3);
    UnpacedFeed feed(fixes, {}, Start);
    QByteArray line;
    // A reader taking 4 bytes at a time.
    while (!feed.ended()) {
        const QByteArrayView pending = feed.pending();
        const qsizetype n = std::min<qsizetype>(4, pending.size());
        line += pending.first(n).toByteArray();
        feed.taken(n);
    }
    EXPECT_EQ(line, "0:....1:....2:....");
    EXPECT_EQ(feed.fixesSent(), 3);
    EXPECT_TRUE(feed.pending().isEmpty());

    NumberedFixes endless(6);
    UnpacedFeed limited(endless, {2, 5.0}, Start);
    limited.taken(6);
    limited.taken(6);
    EXPECT_TRUE(limited.ended()) << "--fixes 2";
    EXPECT_FALSE(limited.timeUp(Start + 4.9));
    EXPECT_TRUE(limited.timeUp(Start + 5)) << "--duration 5";
}

TEST(Pacing, SpeedUpSetsTheRouteTimeEachFixStandsFor)
{
    EXPECT_DOUBLE_EQ(gpssim::routeStep(1, 1), 1);
    EXPECT_DOUBLE_EQ(gpssim::routeStep(5, 10), 2) << "the demo drive of the whole-program test";
    EXPECT_DOUBLE_EQ(gpssim::routeStep(10, 1), 0.1);

    // Fix k of a route is timed start + k steps.
    gpssim::RouteSource route(gpssim::Route(gpssim::demoRoute()),
                              QDateTime(QDate(2026, 2, 3), QTime(8, 0, 0), Qt::UTC), gpssim::routeStep(5, 10),
                              false, false, false, {});
    EXPECT_TRUE(route.fix(0)->startsWith("$GPRMC,080000,"));
    EXPECT_TRUE(route.fix(1)->startsWith("$GPRMC,080002,"));
    EXPECT_TRUE(route.fix(30)->startsWith("$GPRMC,080100,"));
}

} // namespace
