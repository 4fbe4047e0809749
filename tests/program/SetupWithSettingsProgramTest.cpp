// The navigator's SETUP with the real settings program: the navigator starts
// it, waits while its window exists, and takes over what the user saved.

#include "ProgramDriver.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
const QString Kelvaro = QStringLiteral(TRAKON_BIN_DIR "/src/kelvaro");

void must(driver::Program& program, const QString& command)
{
    program.must(command);
}

int valueOf(driver::Program& program, const QString& widget)
{
    return program.widget(widget).value(QStringLiteral("value")).toInt();
}

} // namespace

TEST(SetupWithSettingsProgram, TheNavigatorShowsWhatTheUserSavedInTheSettingsProgram)
{
    testApplication();
    driver::Installation install;
    install.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), Orbelin);
    install.link(QStringLiteral("drive_c/TRAKON/Kelvaro.EXE"), Kelvaro);
    // Sound off: neither program waits for prompts, so the test is about the
    // hand-over alone.
    install.writeRecord({{"Language", "1"},
                         {"SoundOn", "0"},
                         {"SpeedUnit", "1"},
                         {"ScreenColour", "0"},
                         {"MapSource", "7"},
                         {"CrossSize", "03"},
                         {"RoutePlaySpeed", "1"},
                         {"BaudRate", "4800"},
                         {"Parity", "1"},
                         {"DataBits", "8"},
                         {"ComPort", "1"}});

    driver::Program navigator;
    ASSERT_TRUE(navigator.start(Orbelin, install, install.trakonFolder()));
    ASSERT_TRUE(navigator.waitForWindow());
    ASSERT_EQ(valueOf(navigator, QStringLiteral("Slider3")), 3);
    must(navigator, QStringLiteral("click SetupCommand"));

    // The settings program was started by the navigator's shell, with the
    // automation socket named after it.
    driver::Program settings;
    ASSERT_TRUE(settings.attach(install.hostPath(QStringLiteral("a.sock.kelvaro"))));
    ASSERT_TRUE(settings.waitFor(
        [&] { return settings.widget(QStringLiteral("Form1")).value(QStringLiteral("visible")).toBool(); }));
    must(settings, QStringLiteral("click Scomm1"));        // km/h -> mph
    must(settings, QStringLiteral("select TabStrip1 3"));  // page Map
    must(settings, QStringLiteral("setvalue Slider5 12")); // cross size
    must(settings, QStringLiteral("select TabStrip1 5"));  // page Misc
    must(settings, QStringLiteral("setvalue Slider1 6"));  // play speed
    must(settings, QStringLiteral("click Command6"));      // STOP saves and ends

    // The navigator reads the record once the settings window is gone (and
    // not before its 10-second wait).
    ASSERT_TRUE(navigator.waitFor(
        [&] { return navigator.vars().value(QStringLiteral("SpeedUnit")).toString() == u"2"; }, 60000));
    EXPECT_EQ(valueOf(navigator, QStringLiteral("Slider3")), 12);
    EXPECT_EQ(valueOf(navigator, QStringLiteral("Slider1")), 6);
    EXPECT_EQ(valueOf(navigator, QStringLiteral("rou1")), 6);
    const QByteArray record = install.read(driver::Installation::recordFile());
    ASSERT_EQ(record.size(), 145);
    EXPECT_EQ(record.mid(9, 1), "2");
    EXPECT_EQ(record.mid(50, 2), "12");
    EXPECT_EQ(record.mid(32, 1), "6");
}
