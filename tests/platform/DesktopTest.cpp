/*
 * Checks which source createDesktop() gives the pointer: the real cursor, or the AutomationState
 * when TRAKON_AUTOMATION is set. The variable is set before each desktop is created, and the state
 * is changed afterwards to show that it is read anew. A second test starts a probe program to
 * check the screen size under an offscreen configuration file.
 */
#include "platform/desktop/AutomatedDesktop.h"
#include "platform/desktop/QtDesktop.h"

#include "EnvironmentVariable.h"
#include "QtPrinters.h"
#include "TestApplication.h"

#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Desktop, ThePointerIsTheTestsUnderAutomationAndTheRealOneOtherwise)
{
    testApplication();
    AutomationState automation;
    automation.pointer = QPoint(10, 20);
    // Differs from the automation pointer at (10, 20), so the two sources cannot be confused.
    QCursor::setPos(300, 200);

    const EnvironmentVariable off("TRAKON_AUTOMATION", nullptr);
    const auto real = createDesktop(automation);
    EXPECT_EQ(real->pointerPosition(), QPoint(300, 200));
    EXPECT_EQ(real->pointerButtons(), Qt::NoButton);
    EXPECT_EQ(real->screenSize(), QGuiApplication::primaryScreen()->size());

    const EnvironmentVariable on("TRAKON_AUTOMATION", "/run/test/a.sock");
    const auto automated = createDesktop(automation);
    EXPECT_EQ(automated->pointerPosition(), QPoint(10, 20));
    automation.pointer = QPoint(400, 7);
    automation.buttons = Qt::LeftButton;
    EXPECT_EQ(automated->pointerPosition(), QPoint(400, 7)) << "read live from the automation state";
    EXPECT_EQ(automated->pointerButtons(), Qt::LeftButton);
    EXPECT_EQ(automated->screenSize(), QGuiApplication::primaryScreen()->size()) << "the screen stays real";
}

TEST(Desktop, AScreenOf640PixelsThroughTheOffscreenConfiguration)
{
    // Whole-program tests get a 640 x 480 screen this way; the default
    // offscreen screen is 800 x 800.
    QProcess probe;
    // setProcessEnvironment() replaces the child's whole environment, so the inherited variables
    // are copied first and one is overridden.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                       QStringLiteral("offscreen:configfile=" TRAKON_TEST_DATA "/offscreen-640x480.json"));
    probe.setProcessEnvironment(environment);
    probe.start(QStringLiteral(TRAKON_BIN_DIR "/tests/desktop_probe"), {});
    // Also false when the probe could not be started, or still runs after 30 seconds.
    ASSERT_TRUE(probe.waitForFinished(30000));
    EXPECT_EQ(probe.exitCode(), 0);
    EXPECT_EQ(QString::fromLatin1(probe.readAllStandardOutput()).trimmed(), QStringLiteral("640x480"));
}

} // namespace
