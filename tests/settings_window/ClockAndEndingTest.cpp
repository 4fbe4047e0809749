/*
 * Drives the settings form on a test platform through its clock, its spoken time and date, and the
 * ways it can end. A test starts the form on a sample record, presses buttons by name and then
 * looks at the boxes, the sounds, the working record, the file and the list of ending codes. Stop
 * and a request from the system save the edits, the close box drops them after a Yes, and a failed
 * save leaves the form open.
 */
#include "SettingsWindowFixture.h"

#include "platform/EventPump.h"
#include "settings_app/LanguageTexts.h"

#include "QtPrinters.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QScrollBar>

#include <sys/stat.h>

using namespace kelvaro;

TEST_F(SettingsWindowTest, ClockTicksAndTurnsWhiteUnderBlackAndWhite)
{
    QByteArray record = sampleRecord();
    // Position 35 holds the colour choice; 1 is black and white, which makes the box texts white.
    put(record, 35, "1");
    start(record);
    platform.clock->set(QDateTime(QDate(1998, 12, 31), QTime(14, 30, 59)));
    QDeadlineTimer deadline(3000);
    // Events have to run for the box to be updated. The loop ends on the first match or once the
    // three seconds are over, and the check after it turns a timeout into a failure.
    while (boxText("Klokje") != " 14:30:59" && !deadline.hasExpired())
        platform::waitForEvents(100);
    EXPECT_EQ(boxText("Klokje"), " 14:30:59");
    EXPECT_EQ(boxText("Dagje"), " 31-12-98");
    EXPECT_EQ(w<QLineEdit>("Klokje")->palette().color(QPalette::Text), QColor(255, 255, 255));
    EXPECT_EQ(w<QLineEdit>("Dagje")->palette().color(QPalette::Text), QColor(255, 255, 255));
}

TEST_F(SettingsWindowTest, TimeAndDateButtonsSpeak)
{
    start(sampleRecord());
    // Reading the sounds also empties the list, so what the start itself spoke does not count
    // below.
    spoken();
    click("Command11");
    EXPECT_EQ(spoken(), (QStringList{"Hetis2.WAV", "09.WAV", "Uur1.WAV", "05.WAV", "Minuten.WAV"}));
    click("Command12");
    EXPECT_EQ(spoken(), (QStringList{"Hetis1.WAV", "03.WAV", "Februari.WAV", "20.WAV", "26.WAV"}));
    platform.clock->set(QDateTime(QDate(1998, 4, 15), QTime(0, 0)));
    click("Command12");
    // The year is spoken as two pairs of digits, 1998 as 19 and 98. The blank behind April.WAV is
    // part of the expected name.
    EXPECT_EQ(spokenWithFolder(), (QStringList{"C:\\TRAKON\\GELUID\\Hetis1.WAV", "C:\\TRAKON\\GELUID\\15.WAV",
                                               "C:\\TRAKON\\GELUID\\April.WAV ", "C:\\TRAKON\\GELUID\\19.WAV",
                                               "C:\\TRAKON\\GELUID\\98.WAV"}));
}

TEST_F(SettingsWindowTest, GmtPlusRunsToTwentyThreeAndBackToZero)
{
    QByteArray record = sampleRecord();
    put(record, 36, "23");
    start(record);
    spoken();
    EXPECT_EQ(boxText("GMText"), "+23");
    click("COMM_GMT");
    EXPECT_EQ(boxText("GMText"), "+0");
    // The field is two places wide, so a one-digit hour carries a blank and the 3 of 23 does not
    // remain.
    EXPECT_EQ(recordText(36, 2), "0 ");
    click("COMM_GMT");
    EXPECT_EQ(recordText(36, 2), "1 ");
    EXPECT_EQ(form->gmtHour(), 1);
    EXPECT_EQ(spoken(), QStringList{}) << "nothing is spoken";
}

TEST_F(SettingsWindowTest, StopSavesTheEditsAndKeepsTheBytesPastTheRecord)
{
    QByteArray file = sampleRecord(200);
    // Changing letters make a lost or shifted byte in the tail visible, which one repeated filler
    // would not: index 145 gets p, 146 gets q.
    for (int i = 145; i < 200; ++i)
        file[i] = char('a' + i % 26);
    start(file);
    click("Scomm1");
    w<QScrollBar>("HScroll1")->setValue(0);
    click("COMM_GMT");
    click("Command6");
    EXPECT_TRUE(form->quitting());
    EXPECT_EQ(endings, std::vector<int>{0});
    QByteArray expected = file;
    put(expected, 10, "3");
    put(expected, 80, "-200 ");
    put(expected, 85, "20   ");
    put(expected, 36, "8 ");
    // No press above touches this flag; it is rewritten at start and reaches the file with the
    // rest.
    put(expected, 72, "0");
    EXPECT_EQ(platform.readFile(RecordPath), std::optional<QByteArray>(expected));
    EXPECT_TRUE(platform.windows->announcedCaption(form.get()).isEmpty()) << "the window is gone for SETUP";
}

TEST_F(SettingsWindowTest, CloseBoxAsksAndYesLeavesTheFileUntouched)
{
    const QByteArray file = sampleRecord(200);
    start(file);
    click("Scomm1");
    click("Command9");

    // The answer is set beforehand, because close() asks and gets it within the same call.
    platform.answer(platform::Dialogs::Answer::No);
    form->close();
    ASSERT_EQ(platform.boxes().size(), 1u);
    const auto box = platform.boxes().back();
    EXPECT_EQ(box.icon, "question");
    EXPECT_EQ(box.answer, "no");
    EXPECT_EQ(box.title, "KVL NAVIGATOR - INSTELLINGEN");
    EXPECT_EQ(box.lines, closeQuestion(Language::Dutch));
    EXPECT_TRUE(form->isVisible()) << "No keeps the window open";
    EXPECT_TRUE(endings.empty());

    platform.answer(platform::Dialogs::Answer::Yes);
    form->close();
    EXPECT_EQ(endings, std::vector<int>{0});
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(platform.readFile(RecordPath), std::optional<QByteArray>(file)) << "byte for byte as before";
}

TEST_F(SettingsWindowTest, CloseAskedBySystemSaves)
{
    start(sampleRecord());
    click("Scomm1");
    form->endAskedBySystem();
    EXPECT_EQ(endings, std::vector<int>{0});
    EXPECT_EQ(platform.readFile(RecordPath)->mid(9, 1), "3");
    EXPECT_TRUE(platform.boxes().empty()) << "nothing is asked";
}

TEST_F(SettingsWindowTest, StopThatCannotSaveSaysSoAndStaysOpen)
{
    start(sampleRecord());
    // A folder where the record file should be: it cannot be replaced.
    const QString host = platform.hostPath(RecordPath);
    QFile::remove(host);
    QDir().mkpath(host);
    click("Command6");
    EXPECT_TRUE(endings.empty()) << "the edits are not thrown away";
    ASSERT_EQ(platform.boxes().size(), 1u);
    EXPECT_EQ(platform.boxes().front().icon, "error");
    EXPECT_EQ(platform.boxes().front().lines.first(), "WAARSCHUWING");
    EXPECT_FALSE(form->quitting());
}

// Both objects exist under the record's name but are not regular files. Opening a FIFO for reading
// normally waits for a writer, so a start that did so plainly would hang here instead of
// reporting.
TEST_F(SettingsWindowTest, AFolderOrAPipeInPlaceOfTheRecordGivesBoxesOfOneLanguage)
{
    struct Row {
        bool pipe;
        const char* reason;
    };
    for (const Row& row : {Row{false, "a folder"}, Row{true, "a FIFO"}}) {
        form.reset();
        const QString host = platform.hostPath(RecordPath);
        // Whatever the path holds is cleared by one of the two calls: remove() takes a file or a
        // FIFO, removeRecursively() a folder.
        QFile::remove(host);
        QDir(host).removeRecursively();
        QDir().mkpath(QFileInfo(host).path());
        if (row.pipe)
            ASSERT_EQ(mkfifo(host.toLocal8Bit().constData(), 0600), 0) << row.reason;
        else
            ASSERT_TRUE(QDir().mkpath(host)) << row.reason;
        // Boxes add up over the rounds, so each round counts from here.
        const std::size_t before = platform.boxes().size();
        form = std::make_unique<kelvaro::Form1>(platform::platform());
        form->setEnding([this](int code) { endings.push_back(code); });
        form->start();
        click("Command6");
        const auto boxes = platform.boxes();
        ASSERT_EQ(boxes.size(), before + 2) << row.reason << ": the installation message and the failed save";
        const auto& install = boxes[before];
        const auto& save = boxes[before + 1];
        EXPECT_EQ(install.lines, installationMessage()) << row.reason;
        EXPECT_EQ(save.title, "KVL NAVIGATOR - INSTELLINGEN") << row.reason << ": Dutch as the first box";
        EXPECT_EQ(save.lines.first(), "WAARSCHUWING") << row.reason;
        EXPECT_EQ(save.lines.value(2), "De instellingen zijn niet opgeslagen:") << row.reason;
        EXPECT_TRUE(endings.empty()) << row.reason;
        QFile::remove(host);
        QDir(host).removeRecursively();
    }
}
