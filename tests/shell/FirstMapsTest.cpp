// A start without maps: the window says how to get them and runs the map
// tools it offers, with their progress and outcome shown.

#include "NavigatorFixture.h"

#include "EnvironmentVariable.h"
#include "QtPrinters.h"
#include "navigator/map/MapPicture.h"
#include "navigator/shell/window/FirstMaps.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/commands/MapCommands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Puts a directory of the test's own at the head of PATH, so that the window finds a scripted
// installer there. A test writes the script before the window runs, clicks a button of the panel,
// waits for the tool and reads the outcome and the noted arguments.
class FirstMapsTest : public NavigatorFixture {
protected:
    // Null when the window shows no panel, which is what a start with maps is tested by; the other
    // helpers need it to be there.
    shell::FirstMaps* panel() { return navigator->window().Picture1->findChild<shell::FirstMaps*>(); }
    QString textOf(const char* name)
    {
        auto* label = panel()->findChild<QLabel*>(QLatin1String(name));
        // A label that is missing reads as empty text, so a comparison fails instead of crashing.
        return label ? label->text() : QString();
    }
    QPushButton* button(const char* name) { return panel()->findChild<QPushButton*>(QLatin1String(name)); }
    // A stand-in installer on the search path: it notes its arguments,
    // prints its progress and makes a map, or fails with a reason.
    void standInInstaller(bool fails)
    {
        const QString script = tools.filePath(QStringLiteral("trakon-install"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args\"\necho \"  DETAIL1.bmp  8000 x 6000\"\n");
        // The reason goes to standard error with exit code 1. On success the map is made below the
        // first argument, which must therefore be the host directory that holds drive_c.
        f.write(fails ? "echo 'demo maps: gmt is missing' >&2\nexit 1\n"
                      : "mkdir -p \"$1/drive_c/KAARTEN\" && : > \"$1/drive_c/KAARTEN/DETAIL1.bmp\"\n");
        // Closed before it is run, so that the whole script is on disk and no longer open for
        // writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void waitForTheTool()
    {
        const QDeadlineTimer deadline(20000);
        // Ends when no tool is named as running or after 20 seconds, so a tool that hangs leads to
        // a failed expectation and not to an endless test.
        while (!panel()->running().isEmpty() && !deadline.hasExpired())
            pass(20);
    }
    QString noted() const
    {
        QFile f(tools.filePath(QStringLiteral("args")));
        return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()).trimmed() : QString();
    }

    // The order of these members matters: the directory must exist before its path goes into
    // searchPath, and searchPath must hold its bytes before path takes a pointer to them.
    QTemporaryDir tools;
    const QByteArray searchPath = (tools.path() + QStringLiteral(":/usr/bin:/bin")).toLocal8Bit();
    EnvironmentVariable path{"PATH", searchPath.constData()};
};

} // namespace

TEST_F(FirstMapsTest, WithoutMapsTheWindowSaysHowToGetThemInItsLanguage)
{
    for (const char* language : {"1", "0"}) {
        SCOPED_TRACE(language);
        writeRecord({{"Language", language}});
        // A new Navigator for each language, made once the record is written, so that nothing of
        // the previous run's language remains.
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            ASSERT_NE(panel(), nullptr);
            EXPECT_TRUE(panel()->isVisible());
            const bool dutch = *language == '0';
            EXPECT_TRUE(textOf("FirstMapsText")
                            .startsWith(dutch ? "Er zijn nog geen kaarten" : "There are no maps yet"));
            EXPECT_TRUE(textOf("FirstMapsText").contains(dutch ? "LAAD" : "LOAD"));
            EXPECT_TRUE(
                button("FirstMapsStreet")->text().startsWith(dutch ? "Straatkaarten" : "Street maps"));
            // Only what is installed can be run.
            EXPECT_EQ(button("FirstMapsStreet")->isEnabled(),
                      !shell::mapToolPath("trakon-mapsheets").isEmpty());
            // Compared with the tool search itself, so the test holds on machines with and without
            // the tools.
            EXPECT_EQ(button("FirstMapsDemo")->isEnabled(), !shell::mapToolPath("trakon-install").isEmpty());
        });
    }
}

TEST_F(FirstMapsTest, AMapOfTheInstallationShowsNoPanel)
{
    // Two bytes are no complete bitmap: a file of that name in a folder below KAARTEN is enough to
    // keep the panel away.
    writeFile(QStringLiteral("C:\\KAARTEN\\REGIO\\Regio.bmp"), "BM");
    runMainWindow([&] { EXPECT_EQ(panel(), nullptr); });
}

TEST_F(FirstMapsTest, TheDemoMapsAreInstalledFromTheWindowAndLoadOpensWhereTheyAre)
{
    standInInstaller(false);
    runMainWindow([&] {
        ASSERT_TRUE(button("FirstMapsDemo")->isEnabled());
        button("FirstMapsDemo")->click();
        EXPECT_EQ(panel()->running(), "trakon-install");
        waitForTheTool();
        // The script's echo joins its arguments with blanks, so this one line checks their number,
        // order and values.
        EXPECT_EQ(noted(), QDir(prefix.path()).path() + QStringLiteral(" --demo --drive C"));
        EXPECT_TRUE(textOf("FirstMapsOutcome").startsWith("Done: the maps are in C:\\KAARTEN"))
            << textOf("FirstMapsOutcome").toStdString();
        EXPECT_TRUE(QFileInfo(hostPath(QStringLiteral("C:\\KAARTEN\\DETAIL1.bmp"))).isFile());
        navigator->window().Command2->click(); // LAAD, cancelled
        const QJsonArray dialogs = events(QStringLiteral("filedialog"));
        ASSERT_FALSE(dialogs.isEmpty());
        // The new maps' folder has become the one where the file dialog opens.
        EXPECT_EQ(dialogs.last()[QStringLiteral("folder")].toString(), "C:\\KAARTEN");
    });
}

TEST_F(FirstMapsTest, AToolThatFailsSaysWhy)
{
    standInInstaller(true);
    runMainWindow([&] {
        button("FirstMapsDemo")->click();
        waitForTheTool();
        // The outcome carries the line from standard error; the progress line the script printed
        // before it is not part of it.
        EXPECT_EQ(textOf("FirstMapsOutcome"), "Did not work (trakon-install): demo maps: gmt is missing");
    });
}
