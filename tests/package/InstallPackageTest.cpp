// The installation as a user gets it: the desktop entries pass
// desktop-file-validate, the launcher makes the user's installation on the
// first start in the desktop's language, and the Debian package is
// lintian-clean and holds the programs, tools, entries, icons, compressed
// manual pages, copyright file and changelog in the usual places.

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The real programs are run as separate processes and judged by exit code, output and the files
// they leave. The launcher is copied into a temporary folder beside small shell scripts that
// append their arguments to note files, and the tests read those notes to learn what was started
// and how. The package test builds a package with cpack, has lintian check it, unpacks it without
// installing and looks through the resulting tree.
const QString LaunchDir = QStringLiteral(TRAKON_TEST_DATA "/../../src/tools/trakon-launch");

struct Result {
    // Stays -1 for a program that did not start, did not end in time or crashed, so a comparison
    // with a real exit code fails.
    int code = -1;
    QString out;
};

// Waits until the program ends or the time is up. An empty environment means that the test's own
// is passed on, not that the program gets none.
Result run(const QString& program, const QStringList& args, const QProcessEnvironment& env = {},
           int timeoutMs = 60000)
{
    QProcess p;
    if (!env.isEmpty())
        p.setProcessEnvironment(env);
    // Error output is joined to the normal output, so one text holds all that a failure message
    // needs.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    // This is also false when the program could not be started, and the error string tells the two
    // apart. A program still running is killed when p goes out of scope.
    if (!p.waitForFinished(timeoutMs))
        return {-1, QStringLiteral("%1 did not end: %2").arg(program, p.errorString())};
    // A crashed program has no meaningful exit code, so it counts as -1.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromLocal8Bit(p.readAll())};
}

QString readAll(const QString& path)
{
    QFile f(path);
    // A missing file reads as empty text, so the notes of a script that was never started compare
    // as empty.
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

bool writeScript(const QString& path, const QByteArray& text)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    // Closing writes out the buffered text before the file is made executable. The owner's execute
    // bit is needed because the scripts are started by their path.
    f.close();
    return f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(DesktopEntries, PassDesktopFileValidate)
{
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator fails the test and does not skip it.
    ASSERT_FALSE(validate.isEmpty())
        << "desktop-file-validate is missing (Debian package desktop-file-utils)";
    for (const char* entry : {"orbelin.desktop", "kelvaro.desktop"}) {
        SCOPED_TRACE(entry);
        const Result r = run(validate, {LaunchDir + u'/' + QLatin1String(entry)});
        EXPECT_EQ(r.code, 0) << r.out.toStdString();
        // The validator can end with code 0 and still print hints, so the output has to be empty
        // too.
        EXPECT_EQ(r.out, QString()) << "hints or warnings";
    }
}

// The launcher beside stand-ins for the installer and the navigator, which
// note how they were started.
class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The copy keeps the permissions of the original, so the launcher stays executable.
        ASSERT_TRUE(QFile::copy(LaunchDir + QStringLiteral("/trakon-launch"),
                                bin() + QStringLiteral("/trakon-launch")));
        // The arguments are noted before FAIL is looked at, so a failed installation leaves its
        // note as well. On success the script puts one file into the prefix, and the launcher must
        // take that for an installation, or the second start below would install again.
        ASSERT_TRUE(
            writeScript(bin() + QStringLiteral("/trakon-install"),
                        "#!/bin/sh\necho \"$@\" >> \"$NOTES/install\"\n"
                        "[ -n \"${FAIL:-}\" ] && exit 1\n"
                        "mkdir -p \"$1/drive_c/WINDOWS\" && : > \"$1/drive_c/WINDOWS/QUIMBLE.DLL\"\n"));
        // Notes are appended, so the number of lines is the number of starts.
        ASSERT_TRUE(writeScript(bin() + QStringLiteral("/orbelin"),
                                "#!/bin/sh\necho \"$@\" >> \"$NOTES/orbelin\"\n"));
    }
    // The --bin argument noted by the installer is compared with this text, so symbolic links in
    // the temporary folder's path are resolved first.
    QString bin() const { return QFileInfo(dir.path()).canonicalFilePath(); }
    QString notes(const char* name) const { return notesDir.filePath(QLatin1String(name)); }
    Result start(const QString& prefix, const QStringList& locale, bool failInstall = false) const
    {
        // Built from nothing, so the locale, display and home of the machine running the tests
        // cannot change the outcome.
        QProcessEnvironment env;
        env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("NOTES"), notesDir.path());
        // With an empty prefix the variable stays unset, which makes the launcher choose its
        // default place.
        if (!prefix.isEmpty())
            env.insert(QStringLiteral("TRAKON_PREFIX"), prefix);
        // The list holds names and values in turn, and a name without a value at the end is passed
        // over. Any variable can be given this way, as the test with DISPLAY does.
        for (qsizetype i = 0; i + 1 < locale.size(); i += 2)
            env.insert(locale[i], locale[i + 1]);
        if (failInstall)
            env.insert(QStringLiteral("FAIL"), QStringLiteral("1"));
        // The first argument names the program to start. The --x has to reach that program
        // unchanged, which its note shows.
        return run(bin() + QStringLiteral("/trakon-launch"),
                   {QStringLiteral("orbelin"), QStringLiteral("--x")}, env);
    }

    // The test framework makes a new fixture for each test, so the folders start empty and are
    // removed afterwards.
    QTemporaryDir dir, home, notesDir;
};

TEST_F(Launcher, MakesTheInstallationOnceInTheDesktopsLanguage)
{
    struct Row {
        QStringList locale;
        const char* language;
        const char* why;
    };
    const Row rows[] = {
        {{QStringLiteral("LANG"), QStringLiteral("nl_NL.UTF-8")}, "nl", "a Dutch desktop"},
        {{QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8")}, "en", "an English desktop"},
        {{QStringLiteral("LANG"), QStringLiteral("de_DE.UTF-8")}, "en", "neither: English"},
        {{QStringLiteral("LANG"), QStringLiteral("nl_NL.UTF-8"), QStringLiteral("LC_MESSAGES"),
          QStringLiteral("en_US.UTF-8")},
         "en",
         "the messages' locale before LANG"},
        {{QStringLiteral("LANGUAGE"), QStringLiteral("nl:en"), QStringLiteral("LANG"), QStringLiteral("C")},
         "nl",
         "the language list first"},
        {{}, "en", "no locale at all"},
    };
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Each row gets its own prefix, prefix0, prefix1 and so on. In a shared one the
        // installation of the first row would keep the installer from running again.
        const QString prefix = home.filePath(QStringLiteral("prefix%1").arg(n++));
        // The scripts append, so notes from the row before must go first.
        QFile::remove(notes("install"));
        QFile::remove(notes("orbelin"));
        const Result first = start(prefix, row.locale);
        EXPECT_EQ(first.code, 0) << first.out.toStdString();
        // The whole text is compared, so there was exactly one call. It has no --window, since no
        // display is set here.
        EXPECT_EQ(
            readAll(notes("install")),
            QStringLiteral("%1 --language %2 --bin %3\n").arg(prefix, QLatin1String(row.language), bin()));
        EXPECT_EQ(readAll(notes("orbelin")), QStringLiteral("--x\n"));
        // The second start finds the installation.
        start(prefix, row.locale);
        // Still one line from the installer, but two from the navigator: the second start skipped
        // the installation and nothing else.
        EXPECT_EQ(readAll(notes("install")).count(u'\n'), 1);
        EXPECT_EQ(readAll(notes("orbelin")), QStringLiteral("--x\n--x\n"));
    }
}

TEST_F(Launcher, OnADisplayTheInstallerShowsThatItIsWorking)
{
    const QString prefix = home.filePath(QStringLiteral("shown"));
    // The display travels in the same list as the locale. Nothing needs to answer at :9, because
    // the scripts open no window.
    start(prefix, {QStringLiteral("LANG"), QStringLiteral("en_GB.UTF-8"), QStringLiteral("DISPLAY"),
                   QStringLiteral(":9")});
    EXPECT_EQ(readAll(notes("install")),
              QStringLiteral("%1 --language en --bin %2 --window\n").arg(prefix, bin()));
}

TEST_F(Launcher, UsesHomeByDefaultAndStartsTheProgramWhenTheInstallerFails)
{
    const Result r = start({}, {QStringLiteral("LANG"), QStringLiteral("nl_NL.UTF-8")}, true);
    // The installer script ends with 1, yet the launcher ends with 0: it goes on to start the
    // navigator, whose note is checked below.
    EXPECT_EQ(r.code, 0);
    EXPECT_TRUE(r.out.contains(QStringLiteral("could not be made"))) << r.out.toStdString();
    // With no prefix given, the installation goes to .trakon in the home folder.
    EXPECT_EQ(readAll(notes("install")), home.filePath(QStringLiteral(".trakon")) +
                                             QStringLiteral(" --language nl --bin ") + bin() + u'\n');
    // The navigator's own installation check tells the user the rest.
    EXPECT_EQ(readAll(notes("orbelin")), QStringLiteral("--x\n"));
    // Asked for gpssim, the launcher must end with code 2. This call passes on the test's own
    // environment, as no notes are needed.
    EXPECT_EQ(run(bin() + QStringLiteral("/trakon-launch"), {QStringLiteral("gpssim")}).code, 2);
}

TEST(DebianPackage, PassesLintianAndInstallsTheExpectedFiles)
{
    const QString dpkgDeb = QStandardPaths::findExecutable(QStringLiteral("dpkg-deb"));
    // Without dpkg-deb the test is skipped, while a missing cpack or lintian further on is a
    // failure.
    if (dpkgDeb.isEmpty())
        GTEST_SKIP() << "dpkg-deb is missing: the Debian package cannot be built or unpacked here";
    const QString cpack = QStandardPaths::findExecutable(QStringLiteral("cpack"));
    ASSERT_FALSE(cpack.isEmpty()) << "cpack (Debian package cmake) is missing";
    QTemporaryDir work;
    // cpack reads the configuration from the build folder, so that must have been configured
    // before. The package goes into the temporary folder, and the limit is 900000 ms, a quarter of
    // an hour, in place of the usual minute.
    const Result built = run(cpack,
                             {QStringLiteral("--config"), QStringLiteral(TRAKON_BIN_DIR "/CPackConfig.cmake"),
                              QStringLiteral("-B"), work.path()},
                             {}, 900000);
    ASSERT_EQ(built.code, 0) << built.out.toStdString();
    const QStringList debs = QDir(work.path()).entryList({QStringLiteral("*.deb")});
    // Exactly one package is expected, which also makes the first entry valid to read below.
    ASSERT_EQ(debs.size(), 1) << built.out.toStdString();
    const QString deb = work.filePath(debs[0]);

    const QString lintian = QStandardPaths::findExecutable(QStringLiteral("lintian"));
    ASSERT_FALSE(lintian.isEmpty()) << "lintian (Debian package lintian) is missing";
    // Lintian's exit code is made to count warnings as well as errors, and its limit on repeated
    // tags is lifted so that the output is complete.
    const Result checked = run(lintian, {QStringLiteral("--fail-on"), QStringLiteral("error,warning"),
                                         QStringLiteral("--no-tag-display-limit"), deb});
    EXPECT_EQ(checked.code, 0) << checked.out.toStdString();
    // The lines are looked at one by one as well, so each error or warning appears as a failure of
    // its own.
    for (const QString& line : checked.out.split(u'\n'))
        EXPECT_FALSE(line.startsWith(QLatin1String("E:")) || line.startsWith(QLatin1String("W:")))
            << line.toStdString();

    const QString root = work.filePath(QStringLiteral("root"));
    // Unpacking with -x copies out the files without installing the package, so it needs no root
    // rights and runs none of its scripts.
    ASSERT_EQ(run(dpkgDeb, {QStringLiteral("-x"), deb, root}).code, 0);
    const char* expected[] = {
        "usr/bin/orbelin",
        "usr/bin/kelvaro",
        "usr/bin/trakon-install",
        "usr/bin/gpssim",
        "usr/bin/trakon-route",
        "usr/bin/trakon-mapimport",
        "usr/bin/trakon-mapsheets",
        "usr/bin/trakon-launch",
        "usr/share/applications/orbelin.desktop",
        "usr/share/applications/kelvaro.desktop",
        "usr/share/icons/hicolor/scalable/apps/orbelin.svg",
        "usr/share/icons/hicolor/scalable/apps/kelvaro.svg",
        "usr/share/man/man1/trakon-mapsheets.1.gz",
        "usr/share/trakon/osm/liechtenstein-2013-08-03.osm.pbf",
        "usr/bin/freespeech",
        "usr/share/man/man1/orbelin.1.gz",
        "usr/share/man/man1/kelvaro.1.gz",
        "usr/share/man/man1/trakon-launch.1.gz",
        "usr/share/man/man1/trakon-install.1.gz",
        "usr/share/man/man1/gpssim.1.gz",
        "usr/share/man/man1/trakon-route.1.gz",
        "usr/share/man/man1/trakon-mapimport.1.gz",
        "usr/share/man/man1/freespeech.1.gz",
        "usr/share/doc/trakon/copyright",
        "usr/share/doc/trakon/changelog.gz",
    };
    // A symbolic link counts only if it leads to a regular file, so a dangling one fails here.
    for (const char* file : expected)
        EXPECT_TRUE(QFileInfo(root + u'/' + QLatin1String(file)).isFile()) << file;
    for (const char* program : {"orbelin", "kelvaro", "trakon-launch", "trakon-route"})
        EXPECT_TRUE(QFileInfo(root + QStringLiteral("/usr/bin/") + QLatin1String(program)).isExecutable())
            << program;

    // The unpacked tools run from where they lie, without the build tree.
    const Result help = run(root + QStringLiteral("/usr/bin/trakon-route"), {QStringLiteral("--help")});
    EXPECT_EQ(help.code, 0) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains(QStringLiteral("--utc-offset")));

    // The names are looked for as parts of the Depends field, so a version bound or a longer name
    // such as libqt6widgets6t64 matches too.
    const Result depends = run(dpkgDeb, {QStringLiteral("-f"), deb, QStringLiteral("Depends")});
    for (const char* package :
         {"libqt6widgets6", "libqt6serialport6", "libqt6multimedia6", "libespeak-ng1", "sox"})
        EXPECT_TRUE(depends.out.contains(QLatin1String(package)))
            << package << " in " << depends.out.toStdString();
}

} // namespace
