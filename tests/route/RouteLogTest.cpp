/*
 * Fills a route buffer record by record and compares the resulting ROUTE1.KVL byte for byte with
 * blocks built here. Records go in through takeRouteRecord, which appends once 501 have gathered;
 * endRouteBlock writes what is left over, and reset starts a new drive. The fixture joins one
 * buffer to a file system rooted in a temporary folder, so the log and the waiting blocks carry
 * over from drive to drive within a test. The later tests take away the disk room or the folder to
 * check which blocks wait in memory, in what order they follow, and when a failure is told.
 */
#include "navigator/route/RouteLog.h"
#include "platform/files/DosFileSystem.h"

#include "FileSizeLimit.h"
#include "QtPrinters.h"
#include "RouteCycles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

using namespace route;

namespace {

// googletest builds a new fixture for each test, so a test starts with an empty drive C and an
// empty buffer.
class RouteLogTest : public ::testing::Test {
protected:
    // The appends need this folder to exist; two tests remove it to make them fail.
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("drive_c/TRAKON"))); }

    // Takes cycles first .. first+count-1; the failed appends.
    int run(int first, int count)
    {
        int errors = 0;
        for (int n = first; n < first + count; ++n) {
            const std::optional<RouteAppend> outcome = takeRouteRecord(buffer, cycle(n), files, u'C');
            // A cycle that completes no block yields no outcome and counts as no error. Of cycles
            // 0 to 500 the last one alone gives an outcome.
            errors += outcome && !outcome->error.isEmpty();
        }
        return errors;
    }
    std::optional<RouteAppend> end() { return endRouteBlock(buffer, files, u'C'); }
    QByteArray log() const
    {
        QFile file(dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // log() returns empty bytes for a missing file as well as for an empty one; this tells the two
    // apart.
    bool logExists() const
    {
        return QFile::exists(dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"));
    }

    // Must stay declared before files, which is built from its path: members are initialised in
    // the order of declaration and destroyed in reverse, so the folder goes last.
    QTemporaryDir dir;
    platform::DosFileSystem files{dir.path()};
    RouteBuffer buffer;
};

// The block of cycles first .. first+count-1 (at most 501), filled up with
// zero records.
QByteArray blockOf(int first, int count = RouteBlockRecords - 1)
{
    // One zero record, count records and 501 - count filler records make 502 records of 56 bytes,
    // 28112 bytes whatever the count. With count 100 the filler is 401 records.
    QByteArray block(RouteRecordSize, '\0');
    for (int n = first; n < first + count; ++n)
        block += encodeRouteRecord(cycle(n));
    return block + QByteArray((RouteBlockRecords - 1 - count) * RouteRecordSize, '\0');
}

// The log a drive of cycles first .. first+count-1 leaves: whole blocks.
QByteArray driveOf(int first, int count)
{
    QByteArray bytes;
    // For 721 cycles the steps are taken = 0 with 501 cycles and taken = 501 with the remaining
    // 220, which blockOf fills up. A count of 0 gives no bytes.
    for (int taken = 0; taken < count; taken += RouteBlockRecords - 1)
        bytes += blockOf(first + taken, std::min(RouteBlockRecords - 1, count - taken));
    return bytes;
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

    // No reset in between: the buffer that has just written a block must be ready for the next one
    // by itself.
    EXPECT_EQ(run(501, 501), 0);
    EXPECT_EQ(log(), blockOf(0) + blockOf(501)) << "the next block follows after the last byte";
}

TEST_F(RouteLogTest, TheEndOfADriveAppendsItsUnfinishedBlockFilledWithZeroRecords)
{
    struct Row {
        int fixes;
        const char* reason;
    };
    const Row rows[] = {
        {1, "a single fix: one block of 500 zero records after it"},
        {324, "a short drive saved nothing before"},
        {501, "exactly a block: the end has nothing more to write"},
        {502, "one fix past a block: a second block of one"},
        {721, "a block and 220 fixes"},
    };
    // Moves on by 1000 for each drive, more than the longest row of 721, so no two drives share a
    // cycle and a mixed-up order would show.
    int first = 0;
    QByteArray expected;
    for (const Row& row : rows) {
        buffer.reset();
        EXPECT_EQ(run(first, row.fixes), 0) << row.reason;
        const std::optional<RouteAppend> outcome = end();
        // A remainder is what gives the end something to write: 502 % 501 = 1 yields an outcome,
        // 501 % 501 = 0 yields none.
        EXPECT_EQ(outcome.has_value(), row.fixes % 501 != 0) << row.reason;
        EXPECT_EQ(outcome ? outcome->error : QString(), "") << row.reason;
        // The log is never cleared between the rows, so the expected bytes grow as well: 1, 1, 1,
        // 2 and 2 blocks, seven at the end.
        expected += driveOf(first, row.fixes);
        const QByteArray bytes = log();
        EXPECT_EQ(bytes.size() % (RouteBlockRecords * RouteRecordSize), 0) << row.reason;
        EXPECT_EQ(bytes, expected) << row.reason
                                   << ": every fix in order, whole blocks after the earlier drives";
        EXPECT_EQ(buffer.count(), 0) << row.reason;
        EXPECT_FALSE(end()) << row.reason << ": a second end writes nothing";
        first += 1000;
    }
}

TEST_F(RouteLogTest, APartRecordLeftByACrashIsCutOffBeforeTheNextBlock)
{
    // A block and a half-written record of an append the program did not
    // live to finish: the next block follows the whole records, so every
    // record stays at 56 x n for the play-back.
    EXPECT_EQ(run(0, 501), 0);
    const QByteArray whole = log();
    {
        QFile file(dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        // 3 * 56 + 17 = 185 bytes: the zero record, cycles 501 and 502, and 17 bytes of cycle 503.
        // The next append has to drop those 17 bytes to get back to a multiple of 56.
        file.write(blockOf(501).left(3 * RouteRecordSize + 17));
    }
    buffer.reset();
    EXPECT_EQ(run(1000, 501), 0);
    EXPECT_EQ(log(), whole + blockOf(501).left(3 * RouteRecordSize) + blockOf(1000))
        << "the three whole records of the cut block stay; its part record goes";
}

TEST_F(RouteLogTest, EveryRunStartsANewBlock)
{
    // There is no end() here, so these 300 records never reach the file, and the reset drops them
    // instead of letting them open the next block.
    run(0, 300);
    buffer.reset();
    run(1000, 501);
    EXPECT_EQ(log(), blockOf(1000)) << "a new run starts its block at the zero record";
}

TEST_F(RouteLogTest, BlocksTheLogCannotTakeWaitAndFollowWhenThereIsRoomAgain)
{
    run(0, 501);
    std::optional<RouteAppend> outcome;
    {
        // Room for half a block more: the appends fail part-way, as on a
        // full disk.
        FileSizeLimit limit(502 * 56 + 251 * 56 + 3);
        for (int n = 501; n < 501 + 3 * 501; ++n)
            if (auto made = takeRouteRecord(buffer, cycle(n), files, u'C'))
                outcome = made;
        ASSERT_TRUE(outcome);
        EXPECT_TRUE(outcome->error.contains("ROUTE1.KVL")) << outcome->error.toStdString();
        EXPECT_EQ(outcome->waiting, 3) << "three blocks wait in memory";
        EXPECT_FALSE(outcome->firstFailure) << "the user was told at the first failure, not again";
        EXPECT_EQ(log(), blockOf(0)) << "the file is cut back to whole blocks";
        run(5000, 100);
        outcome = end();
        ASSERT_TRUE(outcome);
        EXPECT_EQ(outcome->waiting, 4) << "the end of the drive keeps its block too";
    }
    EXPECT_EQ(log(), blockOf(0)) << "nothing written while there was no room";

    // reset clears the unfinished block but not the blocks that wait. With no record in the
    // buffer, the end still has to write those four.
    buffer.reset();
    outcome = endRouteBlock(buffer, files, u'C');
    ASSERT_TRUE(outcome) << "the next end of a drive tries the waiting blocks";
    EXPECT_EQ(outcome->error, "");
    EXPECT_EQ(outcome->written, 4);
    EXPECT_EQ(outcome->waiting, 0);
    EXPECT_EQ(log(), blockOf(0) + driveOf(501, 3 * 501) + driveOf(5000, 100))
        << "no fix lost, in the order taken";
    EXPECT_EQ(buffer.waiting(), 0);
}

TEST_F(RouteLogTest, TheFirstFailureOfEachDriveIsToldOnce)
{
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/drive_c/TRAKON")).removeRecursively());
    std::vector<bool> told;
    for (int drive = 0; drive < 2; ++drive) {
        // Makes the next failure a first one again, although blocks of the earlier drive are still
        // waiting.
        buffer.reset();
        for (int n = 0; n < 2 * 501; ++n)
            if (const auto outcome = takeRouteRecord(buffer, cycle(n), files, u'C'))
                told.push_back(outcome->firstFailure);
        // 1002 cycles are exactly two blocks, so the end has no block of its own; it returns an
        // outcome because it tries the waiting ones. That makes three outcomes for each drive.
        told.push_back(end().value().firstFailure);
    }
    EXPECT_EQ(told, (std::vector<bool>{true, false, false, true, false, false}));
}

TEST_F(RouteLogTest, TheBlocksKeptInMemoryAreBounded)
{
    ASSERT_TRUE(QDir(dir.path() + QStringLiteral("/drive_c/TRAKON")).removeRecursively());
    int dropped = 0;
    std::optional<RouteAppend> last;
    // Completes two blocks more than memory may keep, and none can be written, so the last two
    // completions each push out the oldest block.
    for (int n = 0; n < (UnsavedBlockLimit + 2) * 501; ++n)
        if (auto outcome = takeRouteRecord(buffer, cycle(n), files, u'C')) {
            dropped += outcome->dropped;
            last = outcome;
        }
    ASSERT_TRUE(last);
    EXPECT_EQ(last->waiting, UnsavedBlockLimit);
    EXPECT_EQ(dropped, 2) << "the oldest blocks go";
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("drive_c/TRAKON")));
    EXPECT_EQ(end().value().written, UnsavedBlockLimit);
    // The dropped blocks held cycles 0 to 1001, so the log starts at cycle 1002.
    EXPECT_EQ(log(), driveOf(2 * 501, UnsavedBlockLimit * 501))
        << "the newest blocks, the last hour, are kept";
}
