/*
 * Checks that no recorded fix is lost when a drive ends without a stop. Records go into a journal
 * beside the route log as they come, and the log itself grows by whole blocks; a journal left
 * behind is turned into such a block by takeJournalIntoLog or by the first record of the next
 * drive. The journal's header holds the length the log had when the journal began, which tells
 * whether its block is already there, wholly or in part. The helpers build both files byte by
 * byte, so the tests compare complete contents.
 */
#include "navigator/route/RouteJournal.h"
#include "navigator/route/RouteLog.h"
#include "platform/files/DosFileSystem.h"

#include "QtPrinters.h"
#include "RouteCycles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace route;

namespace {

constexpr qsizetype BlockBytes = RouteBlockRecords * RouteRecordSize;

// The block a clean stop writes after cycles first .. first+count-1.
QByteArray blockOf(int first, int count)
{
    // A zero record, the drive's records, then zeros up to the block's length. With 501 records
    // the block is exactly full; with 10 it ends in 491 empty records. A count above 501 wouldn't
    // fit.
    QByteArray block(RouteRecordSize, '\0');
    for (int n = first; n < first + count; ++n)
        block += encodeRouteRecord(cycle(n));
    block.append(BlockBytes - block.size(), '\0');
    return block;
}

QByteArray journalOf(qint64 logSize, int first, int count)
{
    // The header is 16 bytes: four letters, four zero bytes, then the log's length as a
    // little-endian 64-bit number at offset 8. The records follow without a zero record or filler.
    QByteArray bytes = QByteArrayLiteral("KVJ1") + QByteArray(12, '\0');
    qToLittleEndian<qint64>(logSize, bytes.data() + 8);
    for (int n = first; n < first + count; ++n)
        bytes += encodeRouteRecord(cycle(n));
    return bytes;
}

class RouteJournalTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("drive_c/TRAKON"))); }
    QString logPath() const { return dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"); }
    QString journalPath() const { return dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVJ"); }
    // A missing file and an empty one both give an empty array, so tests that care about the
    // difference ask QFile::exists.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        // The file is closed on return, which flushes it, so the code under test sees all the
        // bytes.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    QTemporaryDir dir;
    // Initialised from dir, so it must stay declared after it. Drive C of this file system is the
    // drive_c folder the two paths name.
    platform::DosFileSystem files{dir.path()};
};

} // namespace

TEST_F(RouteJournalTest, ADriveThatEndsWithoutAStopIsTakenInAsTheBlockAStopWouldWrite)
{
    write(logPath(), blockOf(0, 501));
    {
        // A drive whose program is killed: nothing ends its block.
        RouteBuffer killed;
        // The buffer goes out of scope without endRouteBlock, which stands for the kill: what
        // survives is what these calls put on disk.
        for (int n = 1000; n < 1010; ++n)
            EXPECT_FALSE(takeRouteRecord(killed, cycle(n), files, u'C'));
        EXPECT_EQ(read(journalPath()).size(), 16 + 10 * RouteRecordSize) << "every record at once";
        EXPECT_EQ(read(logPath()).size(), BlockBytes) << "the log itself only takes whole blocks";
    }
    const std::optional<JournalTakeIn> taken = takeJournalIntoLog(logPath());
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->records, 10);
    EXPECT_TRUE(taken->error.isEmpty());
    EXPECT_EQ(read(logPath()), blockOf(0, 501) + blockOf(1000, 10));
    EXPECT_FALSE(QFile::exists(journalPath()));
    // An empty optional means there was no journal; a failed take-in gives a value with an error
    // text instead.
    EXPECT_FALSE(takeJournalIntoLog(logPath())) << "taken in once";

    // A clean stop leaves no journal behind.
    RouteBuffer stopped;
    for (int n = 2000; n < 2005; ++n)
        takeRouteRecord(stopped, cycle(n), files, u'C');
    endRouteBlock(stopped, files, u'C');
    EXPECT_FALSE(QFile::exists(journalPath()));
    // One block each for the full drive, the ten records taken in and the five just stopped: a
    // short drive also takes a whole block.
    EXPECT_EQ(read(logPath()).size(), 3 * BlockBytes);
}

TEST_F(RouteJournalTest, TheJournalIsTakenInWhateverMomentTheProgramEnded)
{
    const QByteArray first = blockOf(0, 501);
    struct Row {
        QByteArray log;
        QByteArray journal;
        QByteArray expected;
        bool journalLeft;
        const char* reason;
    };
    const QByteArray cutRecord = encodeRouteRecord(cycle(9)).left(20);
    // The journals with records begin at BlockBytes, or at 0 for the first drive. Whatever the log
    // holds beyond that length is the journal's own block, so a cut one of 7000 bytes has to be
    // replaced; appending after it would shift all later records off their block positions.
    const Row rows[] = {
        {first, journalOf(BlockBytes, 5, 3), first + blockOf(5, 3), false, "killed between two fixes"},
        {first, journalOf(BlockBytes, 5, 3) + cutRecord, first + blockOf(5, 3), false,
         "killed while a record went to the journal: the part record is no record"},
        {first + blockOf(5, 501), journalOf(BlockBytes, 5, 501), first + blockOf(5, 501), false,
         "killed after the full block reached the log, before the journal went: not twice"},
        {first + blockOf(5, 501).left(7000), journalOf(BlockBytes, 5, 501), first + blockOf(5, 501), false,
         "killed while the block was appended: the cut block goes, the whole one comes"},
        {{}, journalOf(0, 0, 4), blockOf(0, 4), false, "the first drive of an installation"},
        {first, journalOf(BlockBytes, 0, 0), first, false, "a journal begun without a record"},
        {first, QByteArrayLiteral("not a journal at all"), first, false, "a file that is no journal"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.reason);
        // An empty log in the table means no file at all, so the one left by the previous row must
        // be removed.
        if (row.log.isEmpty())
            QFile::remove(logPath());
        else
            write(logPath(), row.log);
        write(journalPath(), row.journal);
        // A value is expected even for a journal without records or with foreign content: it was
        // found and cleared away, though the log gained nothing.
        ASSERT_TRUE(takeJournalIntoLog(logPath()));
        EXPECT_EQ(read(logPath()), row.expected);
        EXPECT_EQ(QFile::exists(journalPath()), row.journalLeft);
    }
}

TEST_F(RouteJournalTest, ANewDriveTakesInTheJournalOfTheLastOneBeforeItStartsItsOwn)
{
    write(logPath(), blockOf(0, 501));
    write(journalPath(), journalOf(BlockBytes, 700, 2));
    RouteBuffer next;
    takeRouteRecord(next, cycle(800), files, u'C');
    EXPECT_EQ(read(logPath()), blockOf(0, 501) + blockOf(700, 2));
    // The new header holds two blocks, which proves the order: the old journal went into the log
    // first. Started the other way round, the new journal would have replaced the two old records.
    EXPECT_EQ(read(journalPath()), journalOf(2 * BlockBytes, 800, 1));
}

TEST_F(RouteJournalTest, ALogThatCannotTakeTheBlockKeepsTheJournal)
{
    write(journalPath(), journalOf(0, 0, 3));
    // A folder can't be opened for writing by any user, so this fails even when the tests run as
    // root, where file permissions wouldn't stop the write.
    ASSERT_TRUE(QDir().mkpath(logPath())) << "a folder where the log should be";
    const std::optional<JournalTakeIn> taken = takeJournalIntoLog(logPath());
    ASSERT_TRUE(taken);
    EXPECT_FALSE(taken->error.isEmpty());
    EXPECT_EQ(taken->records, 0);
    EXPECT_EQ(read(journalPath()), journalOf(0, 0, 3)) << "nothing is lost";
}

TEST_F(RouteJournalTest, NeitherTheJournalNorItsTakeInWritesThroughALinkOrWaitsOnAFifo)
{
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    write(elsewhere, "kept");
    QString error;

    // A link where the journal is to start.
    ASSERT_TRUE(QFile::link(elsewhere, journalPath()));
    RouteJournal journal;
    // The journal is given the log's path and derives its own from it, so it meets the link placed
    // at ROUTE1.KVJ.
    EXPECT_FALSE(journal.add(cycle(1), logPath(), RouteJournal::Clock::now(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link"))) << error.toStdString();
    EXPECT_EQ(read(elsewhere), "kept");
    // Removes the link itself, not the file it points to, which is needed again below.
    ASSERT_TRUE(QFile::remove(journalPath()));

    // A link where the log is: the journal is not taken in through it, and stays.
    write(journalPath(), journalOf(0, 0, 3));
    ASSERT_TRUE(QFile::link(elsewhere, logPath()));
    std::optional<JournalTakeIn> taken = takeJournalIntoLog(logPath());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->error.contains(QStringLiteral("symbolic link"))) << taken->error.toStdString();
    EXPECT_EQ(read(elsewhere), "kept");
    EXPECT_EQ(read(journalPath()), journalOf(0, 0, 3)) << "nothing is lost";
    ASSERT_TRUE(QFile::remove(logPath()));
    ASSERT_TRUE(QFile::remove(journalPath()));

    // A FIFO in the journal's place is told at once, not waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(journalPath()).constData(), 0600), 0);
    // Opening a FIFO for reading normally blocks until a writer appears. None ever does here, so a
    // plain open would hang the test instead of failing it.
    taken = takeJournalIntoLog(logPath());
    ASSERT_TRUE(taken);
    EXPECT_TRUE(taken->error.contains(QStringLiteral("FIFO"))) << taken->error.toStdString();
}
