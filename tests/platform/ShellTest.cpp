/*
 * Tests how programs and documents are started for a DOS-style installation. The fixture builds a
 * temporary installation around a probe program, and the ProcessShell tests look at the report the
 * started probe leaves, at the environment or program path worked out for a child, and at the
 * journal. The shells made in a test share the fixture's file system, clock and journal, so a
 * changed current directory reaches an existing shell. Taking the journal empties it. The last
 * test covers the scripted shell, which answers as the test tells it to.
 */
#include "platform/clock/ScriptedClock.h"
#include "platform/shell/ProcessShell.h"
#include "platform/shell/ScriptedShell.h"

#include "EnvironmentVariable.h"
#include "QtPrinters.h"
#include "TestApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

using namespace platform;

namespace {

const QString ProbeProgram = QStringLiteral(TRAKON_BIN_DIR "/tests/shell_probe");

// An installation whose C:\TRAKON holds the probe as "Shell_Probe.EXE", the
// DOS current directory there, and the clock standing at a known time.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so a probe that was not built
        // shows up here and not as a ten-second wait for its report.
        ASSERT_TRUE(QFileInfo(ProbeProgram).isExecutable()) << ProbeProgram.toStdString();
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/EMPTY")));
        ASSERT_TRUE(QFile::link(ProbeProgram, trakon() + QStringLiteral("/Shell_Probe.EXE")));
        ASSERT_TRUE(files.setCurrentDirectory(QStringLiteral("C:\\TRAKON")));
    }

    QString trakon() const { return prefix.path() + QStringLiteral("/drive_c/TRAKON"); }

    // The probe's report from folder, once it has appeared (10 s at most).
    static QStringList probeReport(const QString& folder)
    {
        QFile report(folder + QStringLiteral("/shell_probe.out"));
        QElapsedTimer clock;
        clock.start();
        while (!report.exists() && clock.elapsed() < 10000)
            QThread::msleep(20);
        // A report that did not come in time gives an empty list, and the caller's check for five
        // lines fails before a line is indexed.
        if (!report.open(QIODevice::ReadOnly))
            return {};
        // Empty lines are dropped; the line positions hold because an unset value is reported as
        // "-" and not as nothing.
        return QString::fromLocal8Bit(report.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Declared before files, which takes its path: members are built in this order and destroyed
    // in reverse, so the folder outlasts the file system on it.
    QTemporaryDir prefix;
    DosFileSystem files{prefix.path()};
    ScriptedClock clock{QDateTime(QDate(2011, 5, 28), QTime(9, 27, 50))};
    Journal journal;
};

TEST_F(ShellTest, StartsAProgramOfTheCurrentDirectoryByAnyCase)
{
    // Without this, a TRAKON_CLOCK set for the test run itself would count as a set clock, and
    // report[3] would hold a time.
    const EnvironmentVariable noClock("TRAKON_CLOCK", nullptr);
    ProcessShell shell(files, clock, journal, QString());
    QString error;
    ASSERT_TRUE(shell.startProgram(QStringLiteral("shell_probe.exe"), &error)) << error.toStdString();

    const QStringList report = probeReport(trakon());
    ASSERT_EQ(report.size(), 5);
    EXPECT_EQ(report[0], QFileInfo(trakon()).canonicalFilePath()) << "runs in the DOS current directory";
    EXPECT_EQ(report[1], QStringLiteral("-")) << "not under automation";
    EXPECT_EQ(report[3], QStringLiteral("-")) << "no clock set: the child keeps the machine's";

    const QJsonArray events = journal.take();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][QStringLiteral("type")].toString(), QStringLiteral("start"));
    EXPECT_EQ(events[0][QStringLiteral("program")].toString(), QStringLiteral("shell_probe.exe"));
    EXPECT_EQ(events[0][QStringLiteral("cwd")].toString(), QStringLiteral("C:\\TRAKON"));
}

TEST_F(ShellTest, AProgramStartedUnderAutomationIsAutomatedToo)
{
    const EnvironmentVariable audio("TRAKON_AUDIO", "silent");
    // A prefix already in our environment must give way to the one of files; report[2] would show
    // /somewhere/else if it were just passed on.
    const EnvironmentVariable otherPrefix("TRAKON_PREFIX", "/somewhere/else");
    ProcessShell shell(files, clock, journal, QStringLiteral("/run/test/a.sock"));
    QString error;
    ASSERT_TRUE(shell.startProgram(QStringLiteral("SHELL_PROBE.exe"), &error)) << error.toStdString();

    const QStringList report = probeReport(trakon());
    ASSERT_EQ(report.size(), 5);
    EXPECT_EQ(report[1], QStringLiteral("/run/test/a.sock.shell_probe")) << "own socket: a dot and its name";
    EXPECT_EQ(report[2], files.prefix()) << "the prefix in use";
    EXPECT_EQ(report[3], QStringLiteral("2011-05-28T09:27:50")) << "our clock's time";
    EXPECT_EQ(report[4], QStringLiteral("silent"));
}

struct EnvironmentCase {
    const char* socket;      // ours; "" when not under automation
    const char* parentClock; // our TRAKON_CLOCK; nullptr when not set
    const char* program;
    const char* childSocket; // nullptr: as ours (unset here)
    const char* childClock;  // nullptr: not set
    const char* reason;
};

TEST_F(ShellTest, TheChildsEnvironment)
{
    // First row traced: Kelvaro.EXE loses its folder and extension, is put in lower case and
    // follows our socket and a dot, giving /t/a.sock.kelvaro. The third row has a parent clock in
    // 2000, yet the child gets 2011: the parent's variable decides that a clock is passed on, our
    // clock decides the time.
    const EnvironmentCase cases[] = {
        {"/t/a.sock", nullptr, "/p/drive_c/TRAKON/Kelvaro.EXE", "/t/a.sock.kelvaro", "2011-05-28T09:27:50",
         "automation: own socket in lower case without extension, our clock"},
        {"/t/a.sock", nullptr, "/usr/bin/gpssim", "/t/a.sock.gpssim", "2011-05-28T09:27:50", "no extension"},
        {"", "2000-01-01T00:00:00", "/usr/bin/kelvaro", nullptr, "2011-05-28T09:27:50",
         "a set clock runs on in the child from our time, automation or not"},
        {"", nullptr, "/usr/bin/kelvaro", nullptr, nullptr, "plain start: nothing added"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        ProcessShell shell(files, clock, journal, QString::fromLatin1(c.socket));
        QProcessEnvironment ours;
        ours.insert(QStringLiteral("TRAKON_AUDIO"), QStringLiteral("silent"));
        if (c.parentClock)
            ours.insert(QStringLiteral("TRAKON_CLOCK"), QString::fromLatin1(c.parentClock));
        const auto child = shell.childEnvironment(ours, QString::fromLatin1(c.program));
        // The default "-" stands for a variable that is not set, so a nullptr in the row checks
        // absence.
        EXPECT_EQ(child.value(QStringLiteral("TRAKON_AUTOMATION"), QStringLiteral("-")),
                  c.childSocket ? QString::fromLatin1(c.childSocket) : QStringLiteral("-"));
        EXPECT_EQ(child.value(QStringLiteral("TRAKON_CLOCK"), QStringLiteral("-")),
                  c.childClock ? QString::fromLatin1(c.childClock) : QStringLiteral("-"));
        EXPECT_EQ(child.value(QStringLiteral("TRAKON_AUDIO")), QStringLiteral("silent")) << "kept";
        // An empty socket string starts with its terminating zero, so the prefix is checked just
        // for the automation rows.
        if (*c.socket) {
            EXPECT_EQ(child.value(QStringLiteral("TRAKON_PREFIX")), files.prefix());
        }
    }
}

TEST_F(ShellTest, FindsProgramsInTheCurrentDirectoryThenOnThePath)
{
    QTemporaryDir bin;
    ASSERT_TRUE(QFile::link(ProbeProgram, bin.path() + QStringLiteral("/shell_probe")));
    ASSERT_TRUE(QFile::link(ProbeProgram, bin.path() + QStringLiteral("/Other.EXE")));
    QFile notAProgram(trakon() + QStringLiteral("/README.TXT"));
    ASSERT_TRUE(notAProgram.open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(ProbeProgram, trakon() + QStringLiteral("/other.exe")));
    const EnvironmentVariable path("PATH",
                                   (QStringLiteral("/nonexistent:") + bin.path()).toLocal8Bit().constData());
    ProcessShell shell(files, clock, journal, QString());

    EXPECT_EQ(shell.findProgram(QStringLiteral("OTHER.EXE")), trakon() + QStringLiteral("/other.exe"))
        << "the current directory comes before the search path";
    // Shell_Probe.EXE lies in the current directory, but the name asked for has no extension and
    // none is added, so the search goes on to the path.
    EXPECT_EQ(shell.findProgram(QStringLiteral("Shell_Probe")), bin.path() + QStringLiteral("/shell_probe"))
        << "the search path, any case";
    // The same shell goes on from an empty directory: nothing here can match, so the next look-up
    // has to be answered from the path.
    ASSERT_TRUE(files.setCurrentDirectory(QStringLiteral("C:\\TRAKON\\EMPTY")));
    EXPECT_EQ(shell.findProgram(QStringLiteral("Shell_Probe.EXE")),
              bin.path() + QStringLiteral("/shell_probe"))
        << "a program of the search path carries no .EXE";
    EXPECT_EQ(shell.findProgram(QStringLiteral("C:\\TRAKON\\SHELL_PROBE.EXE")),
              trakon() + QStringLiteral("/Shell_Probe.EXE"))
        << "a DOS path is taken as it is";
    // The relative path leads from EMPTY back to the README.TXT made above, which is there but
    // refused. The bare name below is in neither place.
    EXPECT_EQ(shell.findProgram(QStringLiteral("..\\README.TXT")), std::nullopt) << "not executable";
    EXPECT_EQ(shell.findProgram(QStringLiteral("README.TXT")), std::nullopt);
    EXPECT_EQ(shell.findProgram(QString()), std::nullopt);
}

TEST_F(ShellTest, AMissingProgramIsReportedAndNotJournalled)
{
    ProcessShell shell(files, clock, journal, QString());
    QString error;
    EXPECT_FALSE(shell.startProgram(QStringLiteral("Nothing.EXE"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("Nothing.EXE"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("C:\\TRAKON"))) << error.toStdString();
    EXPECT_TRUE(journal.take().isEmpty());
}

TEST_F(ShellTest, DocumentsUnderAutomationAreOnlyJournalled)
{
    testApplication();
    ProcessShell automated(files, clock, journal, QStringLiteral("/run/test/a.sock"));
    // No USERNav5.HTM exists in this installation: under automation the document itself is not
    // looked for, while the working folder must exist, here matched in lower case and with a
    // closing backslash. The journal keeps both texts as given.
    EXPECT_TRUE(automated.openDocument(QStringLiteral("USERNav5.HTM"), QStringLiteral("C:\\trakon\\")));
    const QJsonArray events = journal.take();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][QStringLiteral("type")].toString(), QStringLiteral("open"));
    EXPECT_EQ(events[0][QStringLiteral("path")].toString(), QStringLiteral("USERNav5.HTM"));
    EXPECT_EQ(events[0][QStringLiteral("cwd")].toString(), QStringLiteral("C:\\trakon\\"));

    EXPECT_FALSE(automated.openDocument(QStringLiteral("X.HTM"), QStringLiteral("C:\\NOFOLDER")))
        << "a working folder that does not exist";

    ProcessShell real(files, clock, journal, QString());
    EXPECT_FALSE(real.openDocument(QStringLiteral("USERNav5.HTM"), QStringLiteral("C:\\TRAKON")))
        << "a missing document opens nothing";
    // Covers both refusals, the missing folder under automation and the missing document, since
    // the take above emptied the journal.
    EXPECT_TRUE(journal.take().isEmpty());
}

TEST(ScriptedShell, RecordsJournalsAndRefuses)
{
    Journal journal;
    ScriptedShell shell(journal, QStringLiteral("C:\\TRAKON"));
    QString error;
    EXPECT_TRUE(shell.startProgram(QStringLiteral("Kelvaro.EXE"), &error));
    shell.refuseStart(QStringLiteral("not installed"));
    EXPECT_FALSE(shell.startProgram(QStringLiteral("Kelvaro.EXE"), &error));
    EXPECT_EQ(error, QStringLiteral("not installed"));
    EXPECT_TRUE(shell.openDocument(QStringLiteral("USERNav5.HTM"), QStringLiteral("C:\\trakon\\")));
    shell.setDocumentsOpen(false);
    EXPECT_FALSE(shell.openDocument(QStringLiteral("B.HTM"), QStringLiteral("C:\\")));

    // Requests are listed whether or not they were granted: two starts and two opens, of which one
    // each was refused, leaving the two events checked below.
    EXPECT_EQ(shell.startRequests(), QStringList({"Kelvaro.EXE", "Kelvaro.EXE"}));
    ASSERT_EQ(shell.openRequests().size(), 2u);
    EXPECT_EQ(shell.openRequests()[1].first, QStringLiteral("B.HTM"));
    const QJsonArray events = journal.take();
    ASSERT_EQ(events.size(), 2) << "only what happened is journalled";
    EXPECT_EQ(events[0][QStringLiteral("type")].toString(), QStringLiteral("start"));
    EXPECT_EQ(events[0][QStringLiteral("cwd")].toString(), QStringLiteral("C:\\TRAKON"));
    EXPECT_EQ(events[1][QStringLiteral("type")].toString(), QStringLiteral("open"));
}

} // namespace
