// Typing into the main window's boxes while the keys are commands too: each
// key runs its command once and then reaches the box, in the order typed,
// also when a command waits for its spoken prompt.

#include "ProgramDriver.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString Orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");

class TypingProgram : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }

    driver::Installation install;
    driver::Program program;
};

} // namespace

TEST_F(TypingProgram, EachKeyRunsItsCommandOnceThenReachesTheBoxInOrder)
{
    install.link(u"drive_c/TRAKON/Orbelin.exe"_s, Orbelin);
    // Prompts of 0.3 s: a zoom waits for its prompt while the next keys come.
    install.writePrompts(300);
    install.writeRecord({{"Language", "1"}, {"SoundOn", "1"}, {"SpeedUnit", "1"}, {"YCorrection", "0"}});
    ASSERT_TRUE(program.start(Orbelin, install, install.trakonFolder()));
    ASSERT_TRUE(program.waitForWindow());
    program.must(u"click Command12"_s); // shows the map title box
    program.must(u"dblclick Mtitel"_s); // empties it, the caret in it
    const auto title = [&] { return program.widget(u"Mtitel"_s)[u"text"_s].toString(); };
    const auto zoomPrompts = [&] {
        return program.prompts().filter(QRegularExpression(u"Mzoom\\d\\.WAV$"_s)).size();
    };
    ASSERT_TRUE(program.waitFor([&] { return title().isEmpty(); }));

    program.must(u"key Mijn kaart"_s);
    ASSERT_TRUE(program.waitFor([&] { return title() == u"Mijn kaart"_s; })) << title().toStdString();
    QThread::msleep(500); // nothing more comes
    QJsonObject vars = program.vars();
    EXPECT_EQ(title(), "Mijn kaart");
    EXPECT_EQ(vars[u"ZoomLevel"_s].toInt(), 1) << "i zooms in once";
    EXPECT_EQ(zoomPrompts(), 1);
    EXPECT_EQ(vars[u"CorrectionY"_s].toInt(), 20) << "n steps once";
    EXPECT_EQ(vars[u"SpeedUnit"_s].toString(), "3") << "t came last";

    program.must(u"key aib"_s);
    ASSERT_TRUE(program.waitFor([&] { return title().size() == 13; })) << title().toStdString();
    EXPECT_EQ(title(), "Mijn kaartaib");
    EXPECT_EQ(program.vars()[u"ZoomLevel"_s].toInt(), 2);
    EXPECT_EQ(zoomPrompts(), 2);
    program.stop();
}
