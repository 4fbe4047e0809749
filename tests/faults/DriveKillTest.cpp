// A drive killed (SIGKILL) at a random moment, again and again, at ten
// fixes a second: after each kill, once the journal of the unfinished block
// is taken in (as the next start does), the route log is whole blocks, and
// every fix the writer had taken is in it. TRAKON_KILLS sets the kills (200).
#include "UserFileKinds.h"

#include "navigator/route/RouteJournal.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

int kills()
{
    const int n = qEnvironmentVariableIntValue("TRAKON_KILLS");
    return n > 0 ? n : 200;
}

// The last fix a killed writer said it had taken.
int lastFixSaid(const QByteArray& output)
{
    const qsizetype at = output.lastIndexOf("fix ");
    return at < 0 ? -1 : output.mid(at + 4, output.indexOf('\n', at) - at - 4).toInt();
}

} // namespace

TEST(DriveKills, EveryFixTakenBeforeTheKillIsInTheLog)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    faults::prepareInstallation(dir.path());
    const QString log = dir.path() + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL");
    constexpr qint64 BlockBytes = qint64(route::RouteBlockRecords) * route::RouteRecordSize;
    QRandomGenerator random(20270104);
    qint64 logSize = QFileInfo(log).size(); // the installation has a drive already
    int fixesLost = 0, worstLoss = 0;
    for (int run = 1; run <= kills(); ++run) {
        QProcess p;
        p.start(faults::Writer, {QStringLiteral("drive"), dir.path(), QString::number(run)});
        ASSERT_TRUE(p.waitForStarted(30000));
        // From the fast start to a second of fixes past the block's end.
        QThread::usleep(random.bounded(1600000));
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(30000);
        const int said = lastFixSaid(p.readAllStandardOutput());

        const auto taken = route::takeJournalIntoLog(log);
        ASSERT_TRUE(!taken || taken->error.isEmpty()) << taken->error.toStdString();
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ASSERT_EQ(bytes.size() % BlockBytes, 0) << "run " << run << ": the log is whole blocks";
        // This run's records: from the old end of the log on, times rising by one.
        int last = -1;
        for (qint64 at = logSize; at < bytes.size(); at += route::RouteRecordSize) {
            const auto r = route::decodeRouteRecord(bytes.mid(at, route::RouteRecordSize));
            ASSERT_TRUE(r);
            if (r->kind != 'M')
                continue;
            const int n = int(r->time - run * 100000.0);
            ASSERT_EQ(n, last + 1) << "run " << run << ": no fix missing between others";
            last = n;
        }
        logSize = bytes.size();
        const int lost = std::max(0, said - last);
        fixesLost += lost;
        worstLoss = std::max(worstLoss, lost);
        EXPECT_LE(lost, 0) << "run " << run << ": fixes " << last + 1 << " to " << said
                           << " were taken but lost";
    }
    std::printf("%d kills: %d fixes lost in all, at most %d in one kill\n", kills(), fixesLost, worstLoss);
}
