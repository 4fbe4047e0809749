// The installer run again over an installation, its writes failed or the
// installer killed: every prompt file of the set it replaces is the old
// one byte for byte or a whole new one, a failure is said in words, and no
// temporary file is left beside them by a failed write.
#include "UserFileKinds.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <map>

namespace {

const QString Installer = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-install");

using Prompts = std::map<QString, QByteArray>;

Prompts promptsIn(const QString& folder)
{
    Prompts prompts;
    for (const QString& name : faults::namesIn(folder))
        prompts[name] = faults::contentOf(folder + u'/' + name).value_or(QByteArray());
    return prompts;
}

// The installed set made different from what the installer writes, yet
// whole: the last sample of every prompt changed.
Prompts olderSet(const Prompts& installed)
{
    Prompts older = installed;
    for (auto& [name, bytes] : older)
        if (!bytes.isEmpty())
            bytes[bytes.size() - 1] = char(bytes.back() ^ 0x55);
    return older;
}

void putBack(const QString& folder, const Prompts& prompts)
{
    const Prompts now = promptsIn(folder);
    for (const auto& [name, bytes] : now)
        if (!prompts.count(name))
            QFile::remove(folder + u'/' + name);
    for (const auto& [name, bytes] : prompts) {
        const auto it = now.find(name);
        if (it != now.end() && it->second == bytes)
            continue;
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
}

bool wholeWave(const QByteArray& bytes)
{
    return !bytes.isEmpty() && faults::sentenceReadable(bytes);
}

class InstallerFault : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        prefix = dir.path() + QStringLiteral("/install");
        folder = prefix + QStringLiteral("/drive_c/TRAKON/GELUID");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Installer, {prefix});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
        const Prompts installed = promptsIn(folder);
        ASSERT_GT(installed.size(), 100u);
        old = olderSet(installed);
        putBack(folder, old);
    }

    // Every prompt the old one or a whole new one, and no other file there.
    void expectOldOrWhole(const char* after)
    {
        const Prompts now = promptsIn(folder);
        for (const auto& [name, bytes] : now)
            EXPECT_TRUE(old.count(name)) << after << ": " << name.toStdString() << " was left in the folder";
        for (const auto& [name, bytes] : old) {
            const auto it = now.find(name);
            ASSERT_TRUE(it != now.end()) << after << ": " << name.toStdString() << " is gone";
            EXPECT_TRUE(it->second == bytes || wholeWave(it->second))
                << after << ": " << name.toStdString() << " is neither the old prompt nor a whole new one";
        }
    }

    // How many prompts are no longer the old ones.
    size_t rewritten()
    {
        const Prompts now = promptsIn(folder);
        size_t n = 0;
        for (const auto& [name, bytes] : old)
            n += now.count(name) && now.at(name) != bytes;
        return n;
    }

    QTemporaryDir dir;
    QString prefix, folder;
    Prompts old;
};

TEST_F(InstallerFault, AFailedWriteLeavesEveryPromptOldOrWholeAndIsTold)
{
    const QString counts = dir.path() + QStringLiteral("/counts.txt");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), faults::Shim);
    env.insert(QStringLiteral("TRAKON_FAULT_DIR"), folder);
    env.insert(QStringLiteral("TRAKON_FAULT_COUNT"), counts);
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
    auto install = [&](int failAt) {
        env.insert(QStringLiteral("TRAKON_FAULT_AT"), QString::number(failAt));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(Installer, {prefix});
        p.waitForFinished(120000);
        return std::pair{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                         QString::fromLocal8Bit(p.readAll())};
    };

    // The steps a whole run makes in the prompt folder.
    const auto counted = install(0);
    ASSERT_EQ(counted.first, 0) << counted.second.toStdString();
    EXPECT_EQ(rewritten(), old.size()) << "the installer did not write every prompt anew";
    QStringList steps;
    for (const QByteArray& line :
         faults::contentOf(counts).value_or(QByteArray()).trimmed().split('\n').mid(1))
        steps << QString::fromLatin1(line.trimmed());
    ASSERT_GT(steps.size(), 100);

    // The first step of each kind, the last, and some between: each prompt
    // is written the same way, so these stand for every one.
    std::vector<int> failing{int(steps.indexOf(QStringLiteral("write"))) + 1,
                             int(steps.indexOf(QStringLiteral("fsync"))) + 1,
                             int(steps.indexOf(QStringLiteral("rename"))) + 1, int(steps.size())};
    for (int k = 1; k < 4; ++k)
        failing.push_back(int(steps.size()) * k / 4 + k);
    for (const int n : failing) {
        SCOPED_TRACE(QStringLiteral("step %1 (%2) fails").arg(n).arg(steps.value(n - 1)).toStdString());
        putBack(folder, old);
        const auto [code, output] = install(n);
        if (code == 0) {
            EXPECT_EQ(rewritten(), old.size()) << "the installer said nothing, yet a prompt was not written";
        } else {
            EXPECT_EQ(code, 1) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("cannot write"))) << output.toStdString();
        }
        // The first write and the first sync of a prompt are the writer's
        // own: a failure there is told.
        if (n == failing[0] || n == failing[1]) {
            EXPECT_EQ(code, 1) << "a failed " << steps.value(n - 1).toStdString() << " was not told";
        }
        expectOldOrWhole("a failed write");
    }
}

// The kills in four rounds of their own, which the test runner can run
// side by side: a kill costs the installer's recording first.
class InstallerKills : public InstallerFault, public testing::WithParamInterface<int> {};

constexpr int KillRounds = 4;

TEST_P(InstallerKills, AKilledInstallLeavesEveryPromptOldOrWhole)
{
    // When the prompt set is written, from the installer's start: the
    // recording comes first, then the writes.
    QElapsedTimer clock;
    clock.start();
    // A killed installer cannot remove its scratch folder: it goes in the
    // test's own folder, not in the machine's.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString scratch = dir.path() + QStringLiteral("/tmp");
    ASSERT_TRUE(QDir().mkpath(scratch));
    env.insert(QStringLiteral("TMPDIR"), scratch);
    QProcess timed;
    timed.setProcessEnvironment(env);
    timed.start(Installer, {prefix});
    const QString first = folder + u'/' + old.begin()->first;
    qint64 writesFrom = -1;
    while (!timed.waitForFinished(1))
        if (writesFrom < 0 && faults::contentOf(first) != old.begin()->second)
            writesFrom = clock.elapsed();
    const qint64 oneRunMs = clock.elapsed();
    ASSERT_EQ(timed.exitCode(), 0);
    if (writesFrom < 0)
        writesFrom = oneRunMs / 2;
    const qint64 writingMs = std::max<qint64>(oneRunMs - writesFrom, 20);

    QRandomGenerator random(20261216 + GetParam());
    const int allKills =
        qEnvironmentVariableIntValue("TRAKON_KILLS") > 0 ? qEnvironmentVariableIntValue("TRAKON_KILLS") : 200;
    const int kills = (allKills + KillRounds - 1) / KillRounds;
    int leftBehind = 0;
    for (int k = 0; k < kills; ++k) {
        putBack(folder, old);
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(Installer, {prefix});
        ASSERT_TRUE(p.waitForStarted(30000));
        // Mostly while the prompts are written; now and then before.
        const qint64 at = writesFrom - writingMs / 4 + qint64(random.bounded(quint32(writingMs * 5 / 4)));
        QThread::msleep(quint64(std::max<qint64>(at, 0)));
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(30000);
        // A killed write may leave the temporary file it had not yet
        // renamed: hidden, never read, counted for the record.
        for (const auto& [name, bytes] : promptsIn(folder))
            if (!old.count(name)) {
                ++leftBehind;
                QFile::remove(folder + u'/' + name);
            }
        expectOldOrWhole("a kill");
        if (HasFatalFailure() || HasNonfatalFailure())
            break;
    }
    RecordProperty("temporary_files_left", leftBehind);
    std::fprintf(stderr, "installer, round %d: %d kills, %d temporary files left\n", GetParam(), kills,
                 leftBehind);
}

INSTANTIATE_TEST_SUITE_P(Rounds, InstallerKills, testing::Range(0, KillRounds));

} // namespace
