/*
 * Presses the window's editors, sliders, check boxes, scroll bars and page buttons and follows
 * them to their results: the bytes in the record, the text or picture shown, and the sounds asked
 * for. Within a test the state carries on from press to press, so their order matters. spoken()
 * hands over the sounds since its last call, which is why many tests call it once after the start.
 * Other tests cover the repair of damaged port fields, the language switch and which page is
 * visible.
 */
#include "SettingsWindowFixture.h"

#include "settings_app/XyPicture.h"

#include "QtPrinters.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

using namespace kelvaro;

// The presses build on each other, so rows cannot be reordered freely. KCommand1 first moves the
// map product from 6 to 7, and with product 7 Command7 later speaks the cross size, 12, for the
// place.
TEST_F(SettingsWindowTest, EachEditorStepsWritesShowsAndSpeaks)
{
    struct Case {
        const char* editor;
        int position;
        const char* stored;
        const char* box;
        const char* shown;
        QStringList prompts;
        const char* why;
    };
    // One press each, in this order, from the sample record.
    const Case cases[] = {
        {"KCommand1", 90, "7", "CDtext1", " 7:   UW EIGEN BITMAP's", {"INcdrom7.WAV"}, "map product 6 to 7"},
        {"Scomm1", 10, "3", "SnText", " kts", {"INsnel3.WAV"}, "mph to knots"},
        {"Command2", 20, "0", "AWText", " UIT", {"INslot1.WAV"}, "log-off wraps to off"},
        {"Rate1", 60, "14400", "BText1", "14400", {"IN14400.WAV"}, "9600 to 14400"},
        {"Par1", 66, "0", "Ptext1", "0", {"INparit1.WAV", "0.WAV"}, "parity off"},
        {"Bit1", 69, "4", "Ntext1", "4", {"INbits1.WAV", "4.WAV"}, "8 wraps to 4"},
        {"Command5", 40, "3", "CText1", "COM-3", {"INcompo.WAV", "INCOM-3.WAV"}, "COM2 to COM3"},
        {"Garm1", 42, "1", "DText1", "GARMIN", {"INgardh2.WAV"}, "own log to Garmin"},
        {"Routesave", 38, "0", "RSText1", " GEEN", {"INRsav0.WAV"}, "stop saving routes"},
        {"Command13", 12, "2", "TRtext", "BEW.+ LIJN", {"INtrout3.WAV"}, "long line to map and line"},
        {"Command7",
         22,
         "4",
         "plekje",
         "RECHTS",
         {"INkruis1.WAV", "12.WAV"},
         "product 7 speaks the cross size for the place"},
        {"command8", 31, "1", "Toetsje", "KLEIN", {"INkeyb2.WAV"}, "large to small keyboard"},
        {"Menu1", 32, "1", "MText", "KLEIN", {"INmenu1.WAV"}, "fancy wraps to small"},
        {"Command9", 35, "1", "zw1", "Z/W", {"INkleur0.WAV"}, "colour to black and white"},
        {"Command10", 6, "0", "Tzoek1", "UIT", {}, "map search off, nothing spoken"},
        {"Soundcom", 70, "0", "SNDText1", "UIT", {}, "sound off: its own prompt is silent"},
    };
    start(sampleRecord());
    spoken();
    for (const auto& c : cases) {
        click(c.editor);
        const QString stored = QString::fromLatin1(c.stored);
        // Five places are read but only as many compared as the case gives, so the neighbours of a
        // one-digit field do not disturb the check.
        EXPECT_EQ(recordText(c.position, 5).left(stored.size()), stored) << c.editor << ": " << c.why;
        EXPECT_EQ(boxText(c.box), QString::fromLatin1(c.shown)) << c.editor << ": " << c.why;
        EXPECT_EQ(spoken(), c.prompts) << c.editor << ": " << c.why;
    }
    EXPECT_EQ(recordText(60, 5), "14400");
    EXPECT_EQ(form->working().values().MapSource, "7");
    EXPECT_EQ(w<QLineEdit>("zw1")->palette().color(QPalette::Text), QColor(255, 255, 255))
        << "black and white makes the value texts white";
    EXPECT_EQ(w<QLineEdit>("AWText")->palette().color(QPalette::Text), QColor(255, 255, 255));
}

// Check1 silences presses that would otherwise speak, such as an editor or a page button. The
// settings still change, and the time button ignores the switch.
TEST_F(SettingsWindowTest, WithoutSpeakTheEditorsAndPageButtonsAreSilent)
{
    start(sampleRecord());
    spoken();
    click("Check1");
    // A press toggles the box, so if it had started unchecked, the silence below would be tested
    // with speech on.
    ASSERT_FALSE(w<QCheckBox>("Check1")->isChecked());
    click("Scomm1");
    click("Mtoets2");
    click("Command3");
    EXPECT_EQ(spoken(), QStringList{});
    EXPECT_EQ(recordText(10, 1), "3") << "the press still works";
    click("Command11");
    EXPECT_EQ(spoken().size(), 5) << "the time button speaks regardless";
}

// Follows the port fields through three states: repaired at start, stepped by their editors, and
// set again by Default. The repair replaces only what is invalid, so COM-2 survives it, whereas
// Default also sets the port and gives COM-1.
TEST_F(SettingsWindowTest, DamagedPortFieldsAreRepairedAtStartAndDefaultSetsThemAgain)
{
    QByteArray record = sampleRecord(); // Dutch
    put(record, 60, "96 0 ");
    put(record, 66, "N");
    put(record, 69, " ");
    start(record);
    spoken();
    ASSERT_EQ(platform.boxes().size(), 1u) << "the repair is told at start";
    const auto box = platform.boxes().front();
    EXPECT_EQ(box.title, "KVL NAVIGATOR - INSTELLINGEN");
    EXPECT_EQ(box.icon, "info");
    EXPECT_EQ(box.lines,
              (QStringList{"INSTELLINGEN HERSTELD", "",
                           "Het instellingenbestand C:\\WINDOWS\\QUIMBLE.DLL was beschadigd.",
                           "Deze instellingen hebben hun standaardwaarde gekregen:", "BaudRate = 4800",
                           "Parity = 1", "DataBits = 8", "", "Druk op STOP om ze op te slaan."}))
        << "in the user's language, the fields named";
    EXPECT_EQ(boxText("BText1"), "4800");
    EXPECT_EQ(boxText("Ptext1"), "1");
    EXPECT_EQ(boxText("Ntext1"), "8");
    EXPECT_EQ(boxText("CText1"), "COM-2") << "a valid port stays";
    // Ten places from 60 hold the rate with its blank, a filler, the parity at 66, two fillers and
    // the data bits at 69.
    EXPECT_EQ(recordText(60, 10), "4800 #1##8") << "STOP will save the repaired fields";

    click("Rate1");
    click("Par1");
    click("Command5");
    EXPECT_EQ(recordText(60, 5), "9600 ") << "the editors step from the repaired values";
    click("Command3");
    // Built from the damaged bytes, so the positions not listed here must have come through
    // repair, editing and Default unaltered.
    QByteArray expected = record;
    put(expected, 60, "4800 ");
    put(expected, 66, "1");
    put(expected, 69, "8");
    put(expected, 40, "1");
    put(expected, 72, "0"); // the invalid flag, rewritten at start
    EXPECT_EQ(form->working().record().bytes(), expected);
    EXPECT_EQ(boxText("CText1"), "COM-1");
}

TEST_F(SettingsWindowTest, AValidRecordIsNotRepaired)
{
    start(sampleRecord());
    EXPECT_TRUE(platform.boxes().empty());
    EXPECT_EQ(recordText(40, 1), "2");
    EXPECT_EQ(recordText(60, 10), "9600 #1##8");
}

TEST_F(SettingsWindowTest, LanguageSwitchesBackAndForth)
{
    start(sampleRecord());
    // Collects the title, each button, label and line edit under its object name, and the tab
    // texts, so that one comparison covers them together. The lists are compared in order, which
    // works as long as the language switch neither creates nor removes widgets.
    const auto snapshot = [this] {
        QStringList texts{form->windowTitle()};
        for (auto* widget : form->findChildren<QWidget*>()) {
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                texts << widget->objectName() + "=" + button->text();
            else if (auto* label = qobject_cast<QLabel*>(widget))
                texts << widget->objectName() + "=" + label->text();
            else if (auto* box = qobject_cast<QLineEdit*>(widget))
                texts << widget->objectName() + "=" + box->text();
        }
        // Tab texts are held by the tab bar itself and not by child widgets, so the loop above
        // misses them.
        for (int i = 0; i < 5; ++i)
            texts << w<QTabBar>("TabStrip1")->tabText(i);
        return texts;
    };
    const QStringList dutch = snapshot();
    spoken();

    click("Command4");
    EXPECT_EQ(recordText(5, 1), "1");
    EXPECT_EQ(form->windowTitle(), "KVL NAVIGATOR - SETTINGS");
    EXPECT_EQ(platform.windows->announcedCaption(form.get()), "KVL NAVIGATOR - SETTINGS");
    EXPECT_EQ(w<QLabel>("Label13")->text(), "Interfall (minutes):");
    EXPECT_EQ(w<QAbstractButton>("Command4")->text(), "&LANG");
    EXPECT_EQ(w<QAbstractButton>("SNDCheck5")->text(), "\"kmh...\"") << "kept in both languages";
    EXPECT_EQ(w<QAbstractButton>("Rate1")->text(), "&BAUD");
    EXPECT_EQ(w<QTabBar>("TabStrip1")->tabText(2), "Map's");
    EXPECT_EQ(boxText("Ttaal1"), "English");
    EXPECT_EQ(boxText("CDtext1"), " 6:   ANWB-BENELUX PLANNER");
    EXPECT_EQ(boxText("AWText"), " LOG-OFF");
    EXPECT_EQ(boxText("SNDText1"), "ON");
    EXPECT_EQ(boxText("Toetsje"), "LARGE");
    EXPECT_EQ(spokenWithFolder(), QStringList{"C:\\TRAKON\\SOUND\\INtaal2.WAV"})
        << "the language prompt already comes from the new language's folder";
    EXPECT_EQ(w<QWidget>("Rate1")->toolTip(), "Interface met GPS ontvanger: Baudsnelheid (default=4800)")
        << "tool tips stay Dutch";

    click("Command4");
    EXPECT_EQ(snapshot(), dutch) << "a second press returns every text and box";
    EXPECT_EQ(spokenWithFolder(), QStringList{"C:\\TRAKON\\GELUID\\INtaal1.WAV"});
}

TEST_F(SettingsWindowTest, SlidersAndCheckBoxesWriteTheirFieldsSilently)
{
    start(sampleRecord());
    spoken();
    struct Case {
        const char* slider;
        int value;
        int position;
        const char* stored;
        const char* why;
    };
    const Case cases[] = {
        {"Slider5", 15, 51, "15", "cross size, two digits"},
        {"Slider5", 0, 51, "00", "zero cross"},
        {"Slider3", 3, 95, "03", "interval with a leading zero"},
        {"Slider4", 15, 97, "15", "place names"},
        {"Slider2", 4, 75, "4", "speech speed, one digit"},
        {"Slider1", 10, 33, "9", "the top route speed kept as the highest digit"},
    };
    for (const auto& c : cases) {
        // A slider reports a change only when the new value differs from the present one, so a
        // case that repeated the current value would test nothing.
        w<QSlider>(c.slider)->setValue(c.value);
        EXPECT_EQ(recordText(c.position, int(qstrlen(c.stored))), QString::fromLatin1(c.stored)) << c.why;
    }
    EXPECT_EQ(form->working().values().RoutePlaySpeed, 10);

    click("SNDCheck1");
    EXPECT_EQ(recordText(71, 1), "0");
    click("SndCheck14");
    EXPECT_EQ(recordText(99, 1), "0");
    // This flag starts off: the sample's invalid text was rewritten to 0 at start, so the first
    // press writes 1, where the two boxes above went to 0.
    click("SNDCheck2");
    EXPECT_EQ(recordText(72, 1), "1");
    click("SndCheck12");
    EXPECT_EQ(recordText(92, 1), "1");
    EXPECT_EQ(spoken(), QStringList{}) << "sliders and check boxes do not speak";
}

TEST_F(SettingsWindowTest, XyCorrectionAtItsExtremes)
{
    start(sampleRecord());
    w<QScrollBar>("HScroll1")->setValue(0);
    w<QScrollBar>("VScroll1")->setValue(400);
    EXPECT_EQ(recordText(80, 5), "-200 ");
    EXPECT_EQ(recordText(85, 5), "-200 ");
    EXPECT_EQ(w<QLabel>("Xwaarde")->text(), " -200");
    EXPECT_EQ(w<QLabel>("Ywaarde")->text(), " -200");
    EXPECT_EQ(form->working().values().XCorrection, -200);

    // The picture has one pixel for 15 twips. With the bars at 0 and 400 the horizontal arm lies
    // at (75 + 1120) / 15, which integer division makes row 79, and the vertical arm starts at
    // column 5, row 74.
    const QImage& picture = w<XyPicture>("Picture1")->image();
    EXPECT_EQ(picture.pixelColor(0, (75 + 1120) / 15), QColor(200, 0, 0)) << "cross at the left, bottom";
    EXPECT_EQ(picture.pixelColor(75 / 15, (1 + 1120) / 15), QColor(200, 0, 0));
    EXPECT_EQ(picture.pixelColor(20, 636 / 15), QColor(140, 120, 120)) << "darker middle row";
    EXPECT_EQ(picture.pixelColor(696 / 15, 10), QColor(140, 120, 120)) << "darker middle column";
    EXPECT_EQ(picture.pixelColor(20, 159 / 15), QColor(200, 180, 180)) << "grid row";
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(244, 244, 244)) << "background between the lines";

    w<QScrollBar>("HScroll1")->setValue(400);
    w<QScrollBar>("VScroll1")->setValue(0);
    EXPECT_EQ(recordText(80, 10), "200  200  ");
    const QImage& moved = w<XyPicture>("Picture1")->image();
    // Full right is 400 * 3.06 = 1224 twips, so the arm starts in column 81, on row 5.
    EXPECT_EQ(moved.pixelColor(int(1224 / 15.0), 75 / 15), QColor(200, 0, 0)) << "cross at the right, top";
    EXPECT_NE(moved.pixelColor(0, (75 + 1120) / 15), QColor(200, 0, 0)) << "the old cross is cleared";
}

// Page buttons and tabs both switch the page and the dialogue step, but only the buttons speak.
// What the map page shows and says depends on the map product: with 3 it offers the cross size,
// with 1 the place of the information.
TEST_F(SettingsWindowTest, PagesShowOneAtATimeAndButtonsSpeakTheirSummary)
{
    QByteArray record = sampleRecord();
    put(record, 90, "3");
    start(record);
    spoken();
    auto* tabs = w<QTabBar>("TabStrip1");

    click("Mtoets3");
    EXPECT_EQ(form->dialogueStep(), 300);
    EXPECT_EQ(tabs->currentIndex(), 2) << "the button marks its tab";
    EXPECT_TRUE(w<QWidget>("Frame3")->isVisible());
    EXPECT_FALSE(w<QWidget>("Frame1")->isVisible());
    // isVisible() is true only when the parents are visible too, so the controls of a page are
    // checked while that page is open.
    EXPECT_TRUE(w<QWidget>("Slider5")->isVisible()) << "product 3: the cross size";
    EXPECT_FALSE(w<QWidget>("Command7")->isVisible()) << "and no PLEK button";
    EXPECT_EQ(spoken(),
              (QStringList{"INgardh1.WAV", "INkruis1.WAV", "12.WAV", "INRsav1.WAV", "INtrout2.WAV"}));

    tabs->setCurrentIndex(1);
    EXPECT_EQ(form->dialogueStep(), 200);
    EXPECT_TRUE(w<QWidget>("Frame2")->isVisible());
    EXPECT_FALSE(w<QWidget>("Frame3")->isVisible());
    EXPECT_EQ(spoken(), QStringList{}) << "tabs do not speak";

    // Five presses take the product from 3 past 7 and round to 1.
    click("KCommand1");
    click("KCommand1");
    click("KCommand1");
    click("KCommand1");
    click("KCommand1");
    ASSERT_EQ(form->working().values().MapSource, "1");
    spoken();
    click("Mtoets3");
    EXPECT_TRUE(w<QWidget>("Command7")->isVisible()) << "product 1 places the information";
    EXPECT_FALSE(w<QWidget>("Frame32")->isVisible());
    EXPECT_EQ(spoken(), (QStringList{"INgardh1.WAV", "INplek3.WAV", "INRsav1.WAV", "INtrout2.WAV"}));

    struct Case {
        const char* button;
        int step;
        const char* frame;
    };
    for (const Case& c :
         {Case{"Mtoets1", 100, "Frame1"}, Case{"Mtoets4", 400, "Frame4"}, Case{"Mtoets5", 500, "Frame5"}}) {
        click(c.button);
        EXPECT_EQ(form->dialogueStep(), c.step) << c.button;
        // Counting the frames catches an old page left showing next to the new one.
        int visible = 0;
        for (const char* page : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5"})
            visible += w<QWidget>(page)->isVisible() ? 1 : 0;
        EXPECT_EQ(visible, 1) << c.button;
        EXPECT_TRUE(w<QWidget>(c.frame)->isVisible()) << c.button;
    }
    // The sounds of all three buttons have gathered since the last reading. Mtoets1 was pressed
    // first, so the first four sounds belong to its summary.
    EXPECT_EQ(spoken().mid(0, 4), (QStringList{"INsnel2.WAV", "INtaal1.WAV", "INslot3.WAV", "INXcorr.WAV"}))
        << "General summary first";
}
