/*
 * Tests the settings window from start-up to STOP: its widget tree, the values it takes from the
 * record, the prompts it plays and the bytes it keeps or writes. A test prepares the record or the
 * scripted services first, because start() already reads the file, fills the widgets and plays the
 * start prompts. After that it drives widgets by name and compares three views of the result: the
 * widgets, the record in memory and the file that Command6 writes.
 */
#include "SettingsWindowFixture.h"

#include "settings_app/PromptPlayer.h"

#include "QtPrinters.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

using namespace kelvaro;

// Guards the names and the nesting together. The other tests find widgets by name through w(), so
// a renamed widget breaks them as well, while a widget moved to another container shows up here.
TEST_F(SettingsWindowTest, EveryWidgetSitsUnderItsNameInItsContainer)
{
    start(sampleRecord());
    struct Row {
        const char* container;
        std::vector<const char*> widgets;
    };
    const Row rows[] = {
        {"Form1", {"Frame100"}},
        {"Frame100",
         {"Frame01", "Frame02", "Frame03", "TabStrip1", "Check1", "JText1", "Command6", "Frame1", "Frame2",
          "Frame3", "Frame4", "Frame5"}},
        {"Frame01", {"Label1", "KCommand1", "CDtext1"}},
        {"Frame02", {"Mtoets1", "Mtoets2", "Mtoets3", "Mtoets4", "Mtoets5"}},
        {"Frame03", {"Label8", "Klokje", "Dagje", "COMM_GMT", "GMText", "Command11", "Command12", "Label19"}},
        {"Frame1", {"Frame11", "Frame12", "Frame13"}},
        {"Frame11", {"Label2", "Scomm1", "SnText", "Label18", "Command4", "Ttaal1"}},
        {"Frame12", {"Label6", "Picture1", "HScroll1", "VScroll1"}},
        {"Picture1", {"Xwaarde", "Ywaarde"}},
        {"Frame13", {"Label5", "Command2", "AWText"}},
        {"Frame2",
         {"Label7", "Rate1", "BText1", "Par1", "Ptext1", "Bit1", "Ntext1", "Command5", "CText1", "Command3"}},
        {"Frame3", {"Label3", "Garm1", "DText1", "Routesave", "RSText1", "Command13", "TRtext", "Frame31"}},
        {"Frame31", {"Label11", "Command7", "plekje", "Frame32"}},
        {"Frame32", {"Label16", "Label17", "Slider5"}},
        {"Frame4", {"Frame41", "Frame6"}},
        {"Frame41",
         {"Label9", "Soundcom", "SNDText1", "Label15", "Slider2", "Label13", "Slider3", "Label14",
          "Slider4"}},
        {"Frame6",
         {"Label4", "SNDCheck1", "SNDCheck2", "SNDCheck3", "SNDCheck4", "SNDCheck5", "SNDCheck6", "SNDCheck7",
          "SNDCheck8", "SndCheck11", "SndCheck12", "SndCheck13", "SndCheck14"}},
        {"Frame5", {"Frame51", "Frame7"}},
        {"Frame51",
         {"Label10", "command8", "Toetsje", "Menu1", "MText", "Command9", "zw1", "Label12", "Slider1"}},
        {"Frame7", {"Command10", "Tzoek1"}},
    };
    EXPECT_EQ(form->objectName(), "Form1");
    for (const auto& row : rows)
        for (const char* name : row.widgets) {
            auto* widget = w<QWidget>(name);
            // w() only records a failure and still returns null, so the test has to stop here
            // before the pointer is used.
            ASSERT_NE(widget, nullptr);
            EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromLatin1(row.container)) << name;
            // A widget's geometry is given in its parent's coordinates, so it is compared with the
            // parent's rect(), which starts at 0,0, and not with the parent's own geometry.
            const QRect inside = widget->parentWidget()->rect();
            EXPECT_TRUE(inside.contains(widget->geometry())) << name << " lies outside its container";
        }
    // The wave device and the clock timer are no widgets but have their names too.
    EXPECT_NE(form->findChild<QObject*>("MMControl1"), nullptr);
    EXPECT_NE(form->findChild<QObject*>("Timer1"), nullptr);
    // At 15 twips to a pixel, 9495 / 15 = 633 and 6495 / 15 = 433.
    EXPECT_EQ(w<QWidget>("Frame100")->size(), QSize(633, 433)) << "9495 by 6495 twips";
}

TEST_F(SettingsWindowTest, StartShowsTheRecordOnTopWithoutTakingTheFocus)
{
    start(sampleRecord());
    EXPECT_EQ(form->installDrive(), u'C');
    EXPECT_TRUE(platform.boxes().empty()) << "no installation message";
    EXPECT_EQ(form->pos(), QPoint(0, 0)) << "the window's corner";
    EXPECT_EQ(form->size(), QSize(1024, 768 - 25));
    // The centring counts with 640 by 480 and not with the frame's own 633 by 433, which would
    // give 195 across instead of 192.
    EXPECT_EQ(w<QWidget>("Frame100")->pos(), QPoint(192, 124)) << "centred: (1024-640)/2, (768-40-480)/2";
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(form->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(platform.windows->announcedCaption(form.get()), "KVL NAVIGATOR - INSTELLINGEN")
        << "caption announced for SETUP";
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(64, 64, 64));

    // Values from the record.
    EXPECT_EQ(boxText("SnText"), " mph");
    EXPECT_EQ(boxText("CDtext1"), " 6:   ANWB-BENELUX PLANNER");
    EXPECT_EQ(boxText("Ttaal1"), "Nederl.");
    EXPECT_EQ(boxText("AWText"), " LOG-OFF");
    EXPECT_EQ(boxText("BText1"), "9600");
    EXPECT_EQ(boxText("Ptext1"), "1");
    EXPECT_EQ(boxText("Ntext1"), "8");
    EXPECT_EQ(boxText("CText1"), "COM-2");
    EXPECT_EQ(boxText("TRtext"), "LANGE LIJN");
    EXPECT_EQ(boxText("Toetsje"), "GROOT");
    EXPECT_EQ(boxText("MText"), "FRAAI");
    EXPECT_EQ(boxText("GMText"), "+7");
    EXPECT_EQ(boxText("Klokje"), " 09:05:07");
    EXPECT_EQ(boxText("Dagje"), " 3-02-26");
    EXPECT_EQ(w<QLabel>("Label2")->text(), "Snelheid in:");
    EXPECT_EQ(w<QTabBar>("TabStrip1")->tabText(2), "Kaart");
    EXPECT_EQ(w<QWidget>("Rate1")->toolTip(), "Interface met GPS ontvanger: Baudsnelheid (default=4800)");
    EXPECT_EQ(w<QLineEdit>("SnText")->palette().color(QPalette::Text), QColor(0, 255, 0));
    EXPECT_EQ(w<QLineEdit>("SnText")->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_EQ(w<QLineEdit>("AWText")->palette().color(QPalette::Text), QColor(255, 255, 0));
    EXPECT_EQ(w<QLineEdit>("Klokje")->palette().color(QPalette::Text), QColor(0, 255, 255));
    EXPECT_TRUE(w<QLineEdit>("Klokje")->font().bold());
    EXPECT_EQ(w<QLineEdit>("Klokje")->font().pointSize(), 12);

    EXPECT_EQ(w<QSlider>("Slider5")->value(), 12);
    EXPECT_EQ(w<QSlider>("Slider3")->value(), 4);
    EXPECT_EQ(w<QSlider>("Slider4")->value(), 9);
    EXPECT_EQ(w<QSlider>("Slider2")->value(), 7);
    EXPECT_EQ(w<QSlider>("Slider1")->value(), 5);
    // The bars run from 0 to 400 with zero correction at 200, and in opposite directions: -15
    // gives 200 - 15 = 185 across, while 20 gives 200 - 20 = 180 down.
    EXPECT_EQ(w<QScrollBar>("HScroll1")->value(), 185);
    EXPECT_EQ(w<QScrollBar>("VScroll1")->value(), 180);
    EXPECT_EQ(w<QLabel>("Xwaarde")->text(), " -15");
    EXPECT_EQ(w<QLabel>("Ywaarde")->text(), " 20");
    EXPECT_TRUE(w<QCheckBox>("Check1")->isChecked());
    // The ticks follow the flags from position 71 on, "1x01" in the sample: the 1 ticks the first
    // box and the x leaves the second one empty.
    EXPECT_TRUE(w<QCheckBox>("SNDCheck1")->isChecked());
    EXPECT_FALSE(w<QCheckBox>("SNDCheck2")->isChecked()) << "a flag without a digit is not ticked";

    // Page General, the others hidden.
    EXPECT_TRUE(w<QWidget>("Frame1")->isVisible());
    // isVisible() is also false when a parent is hidden. The form was found visible above, so here
    // it is the page itself that is hidden.
    for (const char* page : {"Frame2", "Frame3", "Frame4", "Frame5"})
        EXPECT_FALSE(w<QWidget>(page)->isVisible()) << page;
    // 2160 / 15 is exactly 144, but 2200 / 15 is 146.67 and is rounded up to 147.
    EXPECT_EQ(w<QWidget>("Frame1")->pos(), QPoint(144, 147)) << "2160 and 2200 twips";

    // What start-up rewrites in the record: the invalid flag and the
    // corrections; nothing else.
    QByteArray expected = sampleRecord();
    // Only this byte differs from the sample, x becoming 0. The two corrections are written back
    // with the same text they had, so a change in their blank padding would show up in the
    // comparison.
    put(expected, 72, "0");
    put(expected, 80, "-15  ");
    put(expected, 85, "20   ");
    EXPECT_EQ(form->working().record().bytes(), expected);

    EXPECT_EQ(spokenWithFolder(),
              (QStringList{"C:\\TRAKON\\GELUID\\INstart1.WAV", "C:\\TRAKON\\GELUID\\INcdrom0.WAV",
                           "C:\\TRAKON\\GELUID\\INcdrom6.WAV", "C:\\TRAKON\\GELUID\\INfout5.WAV"}))
        << "start prompts, then the missing dictation program";
}

TEST_F(SettingsWindowTest, WidgetsWorkWhileTheStartPromptsPlay)
{
    bool used = false;
    // Hooked in before start(), since INstart1.WAV plays during start-up. The form pointer is
    // already set by then, so w() and click() work inside the callback.
    platform.wave->onPlay = [&](const QString& file) {
        if (!file.endsWith("INstart1.WAV"))
            return;
        // The callback runs while the play is only just starting. The timer moves the clicks into
        // the event loop, which runs while the player waits for the prompt to end.
        QTimer::singleShot(0, [&] {
            w<QScrollBar>("HScroll1")->setValue(0);
            click("Scomm1");
            used = true;
        });
    };
    start(sampleRecord());
    ASSERT_TRUE(used);
    // Bar position 0 stands for 0 - 200 = -200, stored left-aligned and blank-filled to five
    // positions.
    EXPECT_EQ(recordText(80, 5), "-200 ");
    EXPECT_EQ(w<QLabel>("Xwaarde")->text(), " -200");
    // The sample holds 2 (mph) here; one click moves on to 3, and the prompt INsnel3.WAV carries
    // the same digit.
    EXPECT_EQ(recordText(10, 1), "3");
    EXPECT_EQ(spoken(),
              (QStringList{"INstart1.WAV", "INsnel3.WAV", "INcdrom0.WAV", "INcdrom6.WAV", "INfout5.WAV"}))
        << "the editor's prompt comes in between";
}

TEST_F(SettingsWindowTest, RunningDictationProgramIsNotAnswered)
{
    // A window with this caption is what tells the program that dictation runs; without it
    // start-up ends with INfout5.WAV, as in the tests above.
    platform.windows->setWindow("FreeSpeech - Dicteermodus");
    start(sampleRecord());
    EXPECT_EQ(spoken(), (QStringList{"INstart1.WAV", "INcdrom0.WAV", "INcdrom6.WAV"}));
}

TEST_F(SettingsWindowTest, WithoutAnyRecordFileItWarnsRunsEmptyAndStopWritesANewRecord)
{
    // An empty record makes the fixture write no file at all, so the window finds nothing on any
    // drive.
    start({});
    ASSERT_EQ(platform.boxes().size(), 1u);
    const auto box = platform.boxes().front();
    EXPECT_EQ(box.title, "TRAKON");
    EXPECT_EQ(box.icon, "error");
    EXPECT_EQ(box.lines, installationMessage());
    EXPECT_EQ(form->installDrive(), u'C');

    EXPECT_EQ(platform.windows->announcedCaption(form.get()), "KVL NAVIGATOR - SETTINGS")
        << "no language: English";
    EXPECT_EQ(boxText("SnText"), "");
    EXPECT_EQ(boxText("BText1"), "");
    EXPECT_EQ(boxText("Ttaal1"), "Nederl.") << "any language but 1 shows Nederl.";
    EXPECT_EQ(boxText("GMText"), "+0");
    EXPECT_EQ(w<QSlider>("Slider5")->value(), 3) << "design positions";
    EXPECT_EQ(w<QSlider>("Slider2")->value(), 3);
    EXPECT_EQ(w<QSlider>("Slider4")->value(), 5);
    EXPECT_FALSE(w<QCheckBox>("SNDCheck1")->isChecked());
    // Sound neither on nor off: the prompts start without being waited for.
    EXPECT_EQ(spokenWithFolder(),
              (QStringList{"C:\\TRAKON\\SOUND\\INstart1.WAV", "C:\\TRAKON\\SOUND\\INcdrom0.WAV",
                           "C:\\TRAKON\\SOUND\\INfout5.WAV"}));

    click("Command6");
    // The ending handler records the code instead of leaving the program, so the test can go on to
    // read the written file.
    EXPECT_EQ(endings, std::vector<int>{0});
    const auto file = platform.readFile(RecordPath);
    ASSERT_TRUE(file.has_value()) << "STOP creates the record file";
    ASSERT_EQ(file->size(), 145);
    // Starts from the text a new SettingsRecord holds, so the expectation follows that class and
    // names just the bytes the window changes.
    QByteArray expected = settings::SettingsRecord(settings::Reader::SettingsProgram).bytes();
    // Position 75 is left out of the run from 71 to 79 because it holds the speech speed, which is
    // no flag and keeps its starting text.
    for (int p : {71, 72, 73, 74, 76, 77, 78, 79, 91, 92, 93, 99})
        expected[p - 1] = '0';
    put(expected, 80, "0    ");
    put(expected, 85, "0    ");
    EXPECT_EQ(*file, expected) << "the starting text with the flags and corrections the window rewrote";
}

// The drive on which the record is found decides the install drive, the folder the prompts come
// from and the place STOP writes to.
TEST_F(SettingsWindowTest, RecordOnDriveDMakesDTheInstallDrive)
{
    start(sampleRecord(), "D:\\WINDOWS\\QUIMBLE.DLL");
    EXPECT_EQ(form->installDrive(), u'D');
    EXPECT_TRUE(platform.boxes().empty());
    EXPECT_EQ(spokenWithFolder().first(), "D:\\TRAKON\\GELUID\\INstart1.WAV");
    click("Command6");
    EXPECT_TRUE(platform.readFile("D:\\WINDOWS\\QUIMBLE.DLL").has_value());
    EXPECT_FALSE(platform.readFile(RecordPath).has_value()) << "nothing is written on C";
}

// The three values are held in different ways: the slider is limited on screen alone, the
// correction is limited and stored again, and the GMT hour falls back to 0 instead of stopping at
// 23.
TEST_F(SettingsWindowTest, StoredValuesOutsideTheRangesAreHeldToThem)
{
    QByteArray record = sampleRecord();
    put(record, 51, "99");    // cross size past 20
    put(record, 80, "999  "); // correction past 200
    put(record, 36, "30");    // GMT hour past 23
    start(record);
    EXPECT_EQ(w<QSlider>("Slider5")->value(), 20);
    EXPECT_EQ(recordText(51, 2), "99") << "setting the slider writes nothing";
    // A correction of 999 would mean bar position 1199. The bar stops at 400, and 400 - 200 gives
    // the 200 that is stored.
    EXPECT_EQ(w<QScrollBar>("HScroll1")->value(), 400);
    EXPECT_EQ(recordText(80, 5), "200  ") << "the bar's end is stored";
    EXPECT_EQ(boxText("GMText"), "+0");
    click("COMM_GMT");
    // The click counts on from the 0 that is shown, not from the stored 30, and the one-digit hour
    // is filled with a blank.
    EXPECT_EQ(recordText(36, 2), "1 ");
}
