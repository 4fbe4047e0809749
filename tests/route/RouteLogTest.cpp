#include "navigator/route/RouteLog.h"
#include "platform/DosFileSystem.h"

#include "FileSizeLimit.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace route;

namespace {

// The record of cycle n: every field differs from cycle to cycle.
RouteRecord cycle(int n)
{
    RouteRecord r;
    r.kind = 'M';
    r.time = 1000000000 + n;
    r.latitudeLetter = 'N';
    r.latitude = 52 + n / 1000.0;
    r.longitudeLetter = 'E';
    r.longitude = 4 + n / 1000.0;
    r.speedKnots = n % 100;
    r.speedUnit = '1';
    r.course = n % 360;
    return r;
}

class RouteLogTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("drive_c/TRAKON"))); }

    // Takes cycles first .. first+count-1; the errors reported.
    int run(int first, int count)
    {
        int errors = 0;
        for (int n = first; n < first + count; ++n)
            errors += takeRouteRecord(buffer, cycle(n), files, u'C').has_value();
        return errors;
    }
    QByteArray log() const
    {
        QFile file(dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool logExists() const
    {
        return QFile::exists(dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"));
    }

    QTemporaryDir dir;
    platform::DosFileSystem files{dir.path()};
    RouteBuffer buffer;
};

QByteArray blockOf(int first)
{
    QByteArray block(RouteRecordSize, '\0');
    for (int n = first; n < first + RouteBlockRecords - 1; ++n)
        block += encodeRouteRecord(cycle(n));
    return block;
}

} // namespace

TEST_F(RouteLogTest, The501stRecordAppendsTheFirstBlock)
{
    EXPECT_EQ(run(0, 500), 0);
    EXPECT_FALSE(logExists()) << "500 cycles or fewer leave the log as it was";
    EXPECT_EQ(buffer.count(), 500);
    EXPECT_EQ(run(500, 1), 0);
    EXPECT_EQ(buffer.count(), 0);
    const QByteArray bytes = log();
    ASSERT_EQ(bytes.size(), 502 * 56);
    EXPECT_EQ(bytes.left(56), QByteArray(56, '\0')) << "the block opens with a zero record";
    EXPECT_EQ(bytes, blockOf(0)) << "then the 501 records in the order taken";

    EXPECT_EQ(run(501, 501), 0);
    EXPECT_EQ(log(), blockOf(0) + blockOf(501)) << "the next block follows after the last byte";
}

TEST_F(RouteLogTest, EveryRunStartsANewBlock)
{
    run(0, 300);
    buffer.reset();
    run(1000, 501);
    EXPECT_EQ(log(), blockOf(1000)) << "the records of the unfinished block are overwritten, not written";
}

TEST_F(RouteLogTest, AFailedAppendLeavesWholeRecordsAndNavigationGoesOn)
{
    run(0, 501);
    {
        // Room for half a block more: the append fails part-way.
        FileSizeLimit limit(502 * 56 + 251 * 56 + 3);
        EXPECT_EQ(run(501, 501), 1) << "the failure is reported once, for the lost block";
    }
    EXPECT_EQ(log(), blockOf(0)) << "the file is cut back to its length before the block";
    EXPECT_EQ(buffer.count(), 0) << "the lost block's records are not written again";
    EXPECT_EQ(run(2000, 501), 0);
    EXPECT_EQ(log(), blockOf(0) + blockOf(2000));
}

TEST_F(RouteLogTest, AMissingFolderLosesTheBlockWithAReason)
{
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/drive_c/TRAKON")).removeRecursively());
    RouteBuffer fresh;
    std::optional<QString> error;
    for (int n = 0; n < 501; ++n)
        error = takeRouteRecord(fresh, cycle(n), files, u'C');
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->contains(QStringLiteral("ROUTE1.KVL"))) << error->toStdString();
}
