// The main window as it opens: widgets, texts, colours, geometry, the
// greeting, the demo map, and the pixels of the idle radar and the needles.

#include "NavigatorFixture.h"

#include "QtPrinters.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/dashboard/DashboardNeedles.h"
#include "navigator/shell/radar/RadarFigure.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

namespace {

// Reaches the widgets of the window by their object names, so that the tests depend on the names
// of the layout and not on members of the form.
class MainWindow : public NavigatorFixture {
protected:
    QWidget* widget(const char* name) { return navigator->window().findChild<QWidget*>(QLatin1String(name)); }
    // Tries the kinds of widget that hold a text in turn. A widget of another kind, or a name that
    // finds nothing, gives an empty string, as qobject_cast passes null on.
    QString text(const char* name)
    {
        QWidget* w = widget(name);
        if (auto* box = qobject_cast<QLineEdit*>(w))
            return box->text();
        if (auto* label = qobject_cast<QLabel*>(w))
            return label->text();
        if (auto* button = qobject_cast<QPushButton*>(w))
            return button->text();
        return {};
    }
    // Asks for the role the widget draws its text in, which differs between a box, a label and a
    // button. The widget must exist.
    QColor textColour(const char* name)
    {
        QWidget* w = widget(name);
        return w->palette().color(w->foregroundRole());
    }
};

// Pixel of a grab in the inside coordinates of the map picture.
QColor insidePixel(const QImage& grab, QPoint inside)
{
    // A grab takes in the widget's border, while the radar's figures count from the inside; inside
    // (0, 0) is therefore pixel (Border, Border) of the grab.
    return grab.pixelColor(inside + QPoint(map::MapPicture::Border, map::MapPicture::Border));
}

// Is one of the pixels around p (3 x 3) of this colour?
bool colourNear(const QImage& grab, QPoint inside, const QColor& colour)
{
    // One pixel of play each way, for curves whose drawn pixels may round differently from the
    // computed point.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (insidePixel(grab, inside + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

} // namespace

TEST_F(MainWindow, EveryWidgetOfTheLayoutExistsUnderItsName)
{
    const char* names[] = {
        "Frame3",   "Speed",        "Smode",     "Koers",    "Windr",     "NSText",    "EWText",
        "Latid",    "Longi",        "Xtext",     "Text3",    "Ytext",     "Text4",     "Tijds",
        "Datum",    "Command12",    "Command13", "Frame9",   "Zoom0",     "ZoomU",     "ZoomI",
        "Ztext",    "Frame7",       "Command1",  "Command3", "Command4",  "Command2",  "Navig1",
        "Command6", "SetupCommand", "cmdQuit",   "Frame1",   "Command14", "Command16", "Command15",
        "Mtitel",   "Picture2",     "Frame10",   "Text7",    "HScroll1",  "HScroll2",  "Play1",
        "Slider1",  "ProgressBar1", "Frame2",    "Label6",   "Picture1",  "TextLB",    "TextRB",
        "TextLO",   "TextRO",       "HScroll3",  "VScroll3", "Text8",     "Shape1",    "Shape2",
        "Shape3",   "Text1",        "Check1",    "Slider3",  "rou1",      "Command5",  "Command7",
        "Command8", "Command9",     "Command10", "Command11"};
    for (const char* name : names) {
        const auto found = navigator->window().findChildren<QWidget*>(QLatin1String(name));
        // Exactly one: a second widget of the same name fails as well, since a lookup by name
        // could then return the wrong one.
        EXPECT_EQ(found.size(), 1) << name;
    }
    EXPECT_EQ(navigator->window().objectName(), "Form2");
    EXPECT_EQ(navigator->window().windowTitle(), "Ventoro");
}

TEST_F(MainWindow, OpensInEnglishWithItsTextsGeometryAndGreeting)
{
    runMainWindow([&] {
        shell::Form2& w = navigator->window();
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(w.isMaximized());
        EXPECT_TRUE(navigator->window().keyPreview());

        // Table T1 in English, and the fixed captions.
        EXPECT_EQ(text("Command2"), "LOA&D");
        // The & stands before the letter that works with Alt, so its place is part of the text
        // being checked.
        EXPECT_EQ(text("Command13"), "&FIND");
        EXPECT_EQ(text("Command15"), "&BACK");
        EXPECT_EQ(text("cmdQuit"), "S&TOP");
        EXPECT_EQ(text("SetupCommand"), "SET&UP");
        EXPECT_EQ(widget("cmdQuit")->toolTip(), "Stop current mode / the program");
        EXPECT_EQ(widget("Command2")->toolTip(),
                  "Load Bitmap (and thus determine the defauld map directory)");
        EXPECT_EQ(widget("Tijds")->toolTip(), "(GPS)Time");

        // Texts at load: the clock read-outs of 3 February 2026, 9:05:07.
        EXPECT_EQ(text("Tijds"), "09:05:07");
        EXPECT_EQ(text("Datum"), " 03-02-26");
        // The hour is not padded here, 9:05:07, unlike the 09:05:07 of Tijds; the two read-outs
        // have formats of their own.
        EXPECT_EQ(text("Text7"), "  03-02-26 9:05:07");
        EXPECT_EQ(text("Mtitel"), "         [MAP-TITLE]");
        EXPECT_EQ(text("Ztext"), "Zoom=0");
        EXPECT_EQ(text("Label6"), "  PLEASE LOAD A MAP");

        // Colours: value texts green (ScreenColour "0"), the status line
        // white on dark green, the map title yellow on black.
        EXPECT_EQ(textColour("Latid"), QColor(0, 255, 0));
        EXPECT_EQ(textColour("Label6"), QColor(255, 255, 255));
        EXPECT_EQ(textColour("Mtitel"), QColor(255, 255, 0));

        // Hidden at load.
        EXPECT_FALSE(widget("Frame1")->isVisible());
        EXPECT_FALSE(widget("Frame10")->isVisible());
        for (const char* test : {"Command5", "Command7", "Command8", "Command9", "Command10", "Command11"})
            EXPECT_FALSE(widget(test)->isVisible()) << test;
        EXPECT_TRUE(widget("Picture2")->isVisible());
        // isVisible is also false for a child of a hidden window, so this check means something
        // only while the main window is up.
        EXPECT_FALSE(widget("HScroll3")->isVisible()) << "no scroll bars at zoom level 0";
        EXPECT_TRUE(widget("Text8")->isVisible());

        // Geometry from a 1024 x 768 screen (pixels) and the design (twips).
        EXPECT_EQ(widget("Picture1")->geometry(), QRect(200, 8, 794, 683));
        // Directly under the map picture, whose 683 rows from 8 on end at 690.
        EXPECT_EQ(widget("HScroll3")->geometry().top(), 691);
        EXPECT_EQ(widget("HScroll3")->width(), 794);
        // The picture covers columns 200 to 993, so the bar lies over its last two columns.
        EXPECT_EQ(widget("VScroll3")->x(), 992);
        EXPECT_EQ(widget("VScroll3")->height(), 683);
        EXPECT_EQ(widget("Text8")->y(), 703);
        // Children of the picture are placed from its outer corner; taking off the border gives
        // the inside coordinate, here 664.
        EXPECT_EQ(widget("TextRB")->x() - map::MapPicture::Border, 794 - 130);
        EXPECT_EQ(widget("TextRO")->y() - map::MapPicture::Border, 683 - 17);
        // A pixel is 15 twips: 3840 / 15 = 256 and 1455 / 15 = 97.
        EXPECT_EQ(widget("Frame7")->geometry(), QRect(4, 256, 193, 97)) << "3840 twips down, 1455 high";
        // 1430 / 15 is 95.3, and the fraction is dropped.
        EXPECT_EQ(widget("Picture2")->size(), QSize(193, 95)) << "2895 x 1430 twips";
        // The shapes centred in the picture's inside (790 x 679).
        EXPECT_EQ(widget("Shape1")->geometry().center(), widget("Shape3")->geometry().center());
        EXPECT_EQ(widget("Shape1")->size(), QSize(441, 369));
        EXPECT_EQ(widget("Shape2")->size(), QSize(17, 16));
        // Integer division: 773 / 2 gives 386, so the odd pixel left over falls to the right of
        // the dot.
        EXPECT_EQ(widget("Shape2")->x() - map::MapPicture::Border, (790 - 17) / 2);

        // Settings at work: sliders, corrections twice the record's.
        EXPECT_EQ(static_cast<QSlider*>(widget("Slider1"))->value(), 4);
        EXPECT_EQ(static_cast<QSlider*>(widget("Slider3"))->value(), 3);
        // The record holds 5 and -3, which are doubled when they are taken over.
        EXPECT_EQ(navigator->state().CorrectionX, 10);
        EXPECT_EQ(navigator->state().CorrectionY, -6);
        EXPECT_EQ(navigator->soundDirectory(), "C:\\TRAKON\\SOUND\\");

        // The welcome prompt, then the word clips.
        EXPECT_EQ(wave->played(), QStringList{"C:\\TRAKON\\SOUND\\Welkom5.WAV"});
        EXPECT_EQ(navigator->voice().wordClips().unit.size(), 1000);
        EXPECT_EQ(navigator->voice().wordClips().comma.size(), 1000);

        // The built-in demo map fills the picture at zoom 0.
        EXPECT_FALSE(navigator->mapState().MapLoaded);
        EXPECT_EQ(navigator->mapState().MapWidth, 640);
        EXPECT_EQ(navigator->mapState().MapHeight, 480);
        // The middle of the inside on the screen: of 790 x 679 pixels, the
        // pixel that holds the middle.
        EXPECT_EQ(navigator->mapView().state().Marker.x, 395 + 202);
        // 679 / 2 is 339 in whole pixels, whereas the radar's centre rounds 339.5 to 340. The two
        // middles differ by one row, and both are meant.
        EXPECT_EQ(navigator->mapView().state().Marker.y, 339 + 30);
    });
    // Checked after the window has closed, so the list must be complete: any further status text
    // during the run would fail here.
    EXPECT_EQ(statusTexts(), (QStringList{"  WELCOME TO YOU !!!", "  PLEASE LOAD A MAP"}));
    EXPECT_EQ(navigator->voice().promptDone(), 1);
}

TEST_F(MainWindow, DutchCaptionsWhiteValueTextsAndTheGeluidDirectory)
{
    // No new Navigator is made after this, so these values have to be read during the run that
    // follows and not when the fixture builds its Navigator.
    writeRecord({{"Language", "0"}, {"ScreenColour", "1"}, {"SoundOn", "0"}});
    runMainWindow([&] {
        EXPECT_EQ(text("Command2"), "LAA&D");
        EXPECT_EQ(text("Command13"), "&ZOEK");
        EXPECT_EQ(text("Command15"), "&TERUG");
        EXPECT_EQ(widget("Latid")->toolTip(), "Breedtegraad (in decimale graden Noorder-/Zuiderbreedte)");
        EXPECT_EQ(widget("Command14")->toolTip(), "Automatisch kaart-database laden");
        for (const char* name : {"Speed", "Smode", "Koers", "Windr", "Text3", "Text4", "EWText", "NSText",
                                 "Latid", "Longi", "Xtext", "Ytext", "Tijds", "Datum"})
            EXPECT_EQ(textColour(name), QColor(255, 255, 255)) << name;
        // The map title keeps its yellow, which shows that ScreenColour acts on the value texts
        // and not on every text.
        EXPECT_EQ(textColour("Mtitel"), QColor(255, 255, 0)) << "not a value text";
        EXPECT_EQ(navigator->soundDirectory(), "C:\\TRAKON\\GELUID\\");
        EXPECT_TRUE(wave->played().isEmpty()) << "sound off: no welcome";
        EXPECT_TRUE(navigator->voice().wordClips().unit.isEmpty()) << "sound off: no word clips";
    });
    EXPECT_EQ(statusTexts(), (QStringList{"  HARTELIJK WELKOM !", "  LAAD S.V.P. KAART"}));
}

TEST_F(MainWindow, AScreen640WideHidesTheDashboard)
{
    struct Row {
        QSize screen;
        bool dashboard;
        const char* reason;
    };
    const Row rows[] = {
        {{640, 480}, false, "640 pixels wide: no room for the dashboard"},
        {{800, 600}, true, "any other width shows it"},
        {{641, 600}, true, "only exactly 640 hides it"},
    };
    for (const auto& row : rows) {
        // Set before the Navigator is made, as the layout is worked out from the size of the
        // screen.
        desktop->setScreenSize(row.screen);
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            EXPECT_EQ(widget("Picture2")->isVisible(), row.dashboard) << row.reason;
            // The picture takes what the screen leaves after 230 columns and 85 rows: 410 x 395 on
            // 640 x 480. The width of the hidden dashboard is not given to the map.
            EXPECT_EQ(widget("Picture1")->size(), row.screen - QSize(230, 85)) << row.reason;
        });
    }
}

TEST_F(MainWindow, RadarPixelsFollowItsFigure)
{
    runMainWindow(
        [&] {
            // A grab includes the child widgets, so the panel would cover the radar pixels that
            // are probed below.
            widget("FirstMaps")->hide(); // the panel of a start without maps, closed
            const QImage grab = widget("Picture1")->grab().toImage();
            const QPoint c = shell::radarCentre(navigator->window().Picture1->insideSize());
            EXPECT_EQ(c, QPoint(395, 340)) << "half of the 790 x 679 inside, 339.5 to the even 340";

            const auto at = [&](double angle, double radius) { return shell::radarPoint(c, angle, radius); };
            struct Probe {
                double angle;
                double radius;
                QColor colour;
                const char* reason;
            };
            // Angles in degrees and radii in pixels round the centre. The probe at 215 degrees
            // relies on the short run: at 4.5 degrees every 50 ms the sweep gains some 13.5
            // degrees in 150 ms and is nowhere near it.
            const Probe probes[] = {
                {45, 178, QColor(0, 0, 0), "a minor tick every 5 degrees between radius 175 and 181"},
                {40, 191, QColor(100, 0, 0), "a major tick every 10 degrees between 187 and 195"},
                {45, 191, QColor(128, 128, 128), "no major tick at 45: the grey rim of Shape3"},
                {47, 178, QColor(0, 128, 0), "between minor ticks: the green face of Shape1"},
                {215, 110, QColor(0, 128, 0), "ahead of the sweep, off rings and spokes: the face"},
            };
            for (const auto& probe : probes)
                EXPECT_EQ(insidePixel(grab, at(probe.angle, probe.radius)), probe.colour) << probe.reason;

            // The start wedge (1 to 25 degrees) is filled in (0, 200, 0); the
            // trailing edge then paints over it in (0, 120, 0).
            const QColor wedge = insidePixel(grab, at(13, 110));
            // Either colour is right, since how far the trailing edge has come depends on how many
            // frames were drawn by the time of the grab.
            EXPECT_TRUE(wedge == QColor(0, 200, 0) || wedge == QColor(0, 120, 0))
                << wedge.name().toStdString();
            EXPECT_TRUE(colourNear(grab, at(100, 50), QColor(0, 90, 0))) << "the ring of radius 50";
            EXPECT_TRUE(colourNear(grab, at(260, 150), QColor(0, 90, 0))) << "the ring of radius 150";
            // Shows that the looser match still tells rings apart: 140 is ten pixels from the ring
            // at 150, far more than the one pixel of play.
            EXPECT_FALSE(colourNear(grab, at(260, 140), QColor(0, 90, 0))) << "no ring at 140";
        },
        150); // a few frames of the sweep
}

TEST_F(MainWindow, NeedlePixelsFollowTheFormulas)
{
    runMainWindow([&] {
        auto* dashboard = navigator->window().Picture2;
        QImage grab = dashboard->grab().toImage();
        // The two needles have slightly different whites, so a probe can tell which of them it has
        // hit; the shadows share one colour.
        const QColor main(255, 255, 255), shadow(250, 200, 200), speedMain(250, 250, 250);
        // As the window opens: the compass needle up (course 0) from
        // (2100, 650) to (2100, 170) twips, pixels (140, 43) to (140, 11),
        // its shadows one pixel down, right, and down-right.
        EXPECT_EQ(grab.pixelColor(140, 11), main) << "the tip: no shadow line covers it";
        // The main line is painted first and its shadows after it, so on an upright needle the
        // main colour survives only at the tip.
        EXPECT_EQ(grab.pixelColor(140, 30), shadow) << "the shadow one pixel down covers the main line";
        EXPECT_EQ(grab.pixelColor(141, 11), shadow) << "the shadow one pixel right";
        EXPECT_EQ(grab.pixelColor(141, 44), shadow) << "the shadow down-right ends one pixel below";
        EXPECT_NE(grab.pixelColor(139, 30), shadow) << "nothing left of the needle";
        // The speed needle's shadow only, at 25 degrees: (735, 665) to
        // (532, 1100) twips, pixels (49, 44) to (35, 73).
        EXPECT_EQ(grab.pixelColor(35, 73), shadow);
        // (34, 72) is where the main line would end: (517, 1085) twips divided by 15. It is drawn
        // once drawNeedles has been called.
        EXPECT_NE(grab.pixelColor(34, 72), speedMain) << "no main line for the speed needle yet";

        // A fix: speed 100 (angle 229), course 90 (angle 270).
        dashboard->drawNeedles(shell::speedNeedleEnd(shell::speedNeedleAngle(100)),
                               shell::compassNeedleEnd(shell::compassNeedleAngle(90)));
        // A grab is a picture of one moment, so a new one is needed to see the moved needles.
        grab = dashboard->grab().toImage();
        // Speed needle to (1082, 335) twips: pixel (72, 22).
        EXPECT_EQ(grab.pixelColor(72, 22), speedMain);
        EXPECT_EQ(grab.pixelColor(73, 23), shadow) << "its shadow's end, (1097, 350) twips";
        EXPECT_NE(grab.pixelColor(35, 73), shadow) << "the old needle is gone";
        // Compass needle to (2580, 650): a level line; the shadows one pixel
        // down and right cover all of the main line but the centre pixel.
        EXPECT_EQ(grab.pixelColor(140, 43), main);
        // The main line covers columns 140 to 172 and the shadow on the same row 141 to 173, which
        // leaves only column 140 in the main colour.
        EXPECT_EQ(grab.pixelColor(160, 43), shadow);
        EXPECT_EQ(grab.pixelColor(173, 43), shadow) << "the shadow one pixel right ends past the tip";
        EXPECT_EQ(grab.pixelColor(160, 44), shadow);
        EXPECT_NE(grab.pixelColor(140, 11), main) << "the old compass needle is gone";
    });
}

TEST_F(MainWindow, DemoMapFromParis1OrTheBuiltInPicture)
{
    struct Row {
        const char* file; // from tests/data, nothing: no Paris1.bmp
        QSize mapSize;
        const char* reason;
    };
    // The row without a file has to come first: nothing removes Paris1.bmp between the rows, and
    // the later ones each write over it.
    const Row rows[] = {
        {nullptr, {640, 480}, "no file: the built-in picture"},
        {"bmp/pal8.bmp", {127, 64}, "C:\\Orbelin\\Paris1.bmp replaces it"},
        {"bmp/reallybig.bmp", {640, 480}, "a file that is no usable bitmap keeps the built-in picture"},
    };
    for (const auto& row : rows) {
        if (row.file) {
            QFile data(QStringLiteral(TRAKON_TEST_DATA "/") + QLatin1String(row.file));
            ASSERT_TRUE(data.open(QIODevice::ReadOnly));
            writeFile(QStringLiteral("C:\\Orbelin\\Paris1.bmp"), data.readAll());
        }
        // Made anew once the file is in place, so that each row starts with no map of the row
        // before.
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            EXPECT_EQ(navigator->mapState().MapWidth, row.mapSize.width()) << row.reason;
            EXPECT_EQ(navigator->mapState().MapHeight, row.mapSize.height()) << row.reason;
            EXPECT_FALSE(navigator->mapState().MapLoaded) << "only a background";
            // Whatever the size of the map, the picture held for the screen has the size of the
            // inside: 127 x 64 is enlarged to 790 x 679, without regard to its proportions.
            EXPECT_EQ(navigator->window().Picture1->picture().size(), QSize(790, 679))
                << "stretched to the inside: " << row.reason;
        });
    }
}

TEST_F(MainWindow, EveryBoxShowsTheStartOfTheProgramsTextAndTheUserKeepsTheCaret)
{
    runMainWindow([&] {
        shell::Form2& w = navigator->window();
        const QString latitude = QStringLiteral("52,3541666666667");
        EXPECT_LE(w.Latid->fontMetrics().horizontalAdvance(latitude), w.Latid->contentsRect().width())
            << "a latitude of fifteen digits fits its box";
        const QString overlong = latitude.repeated(2);
        // A condition for the picture comparison below: a text that fits would show its start
        // wherever the caret stood.
        ASSERT_GT(w.Latid->fontMetrics().horizontalAdvance(overlong), w.Latid->contentsRect().width());

        // Read-outs and status boxes alike, whoever fills them.
        const QList<QLineEdit*> boxes = w.findChildren<QLineEdit*>();
        // Guards the loop, which would pass without checking anything if no boxes were found.
        ASSERT_GE(boxes.size(), 20);
        const QString longText = latitude.repeated(4);
        for (QLineEdit* box : boxes) {
            const std::string name = box->objectName().toStdString();
            box->setText(longText);
            EXPECT_EQ(box->cursorPosition(), 0) << name << ": a new text shows its start";
            // Moves the caret off the start so that the next setText has something to put right.
            // Putting in an equal text emits no textChanged, so a box that relied on that signal
            // alone would leave the caret elsewhere.
            box->setCursorPosition(3);
            box->setText(longText);
            EXPECT_EQ(box->cursorPosition(), 0) << name << ": so does the same text put in again";
        }

        // What shows: the degrees and the first decimals, as for a text that
        // fits (the left part of the box is the same picture).
        w.Latid->setText(overlong);
        const QImage whole = w.Latid->grab().toImage();
        w.Latid->setText(overlong.left(5));
        const QImage start = w.Latid->grab().toImage();
        const int startWidth = w.Latid->fontMetrics().horizontalAdvance(overlong.left(5));
        // Only the strip that the first five characters take up is compared. Further right the
        // pictures must differ, as the long text goes on there.
        const QRect compared(0, 0, w.Latid->contentsRect().left() + startWidth, whole.height());
        EXPECT_EQ(whole.copy(compared), start.copy(compared)) << "\"52,35\" on the left";

        // The caret a person moves or types stays, also where the box
        // upper-cases what is typed.
        w.activateWindow();
        w.Longi->setFocus();
        // Without the focus the typed keys would go elsewhere and the failures below would
        // mislead.
        ASSERT_TRUE(w.Longi->hasFocus());
        w.Longi->setText(longText);
        QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
        QApplication::sendEvent(w.Longi, &end);
        // Putting the caret at the start applies to texts set by the program; a key press
        // afterwards moves it as usual.
        EXPECT_EQ(w.Longi->cursorPosition(), longText.size()) << "End in a text the program put in";
        type(QStringLiteral("9"));
        EXPECT_EQ(w.Longi->text(), longText + u'9');
        EXPECT_EQ(w.Longi->cursorPosition(), longText.size() + 1) << "the caret after the typed digit";
        // Typed over the whole text, as a test's `settext` does.
        w.Longi->setText(QStringLiteral("4,908500"));
        // Selecting and inserting goes the way of typing, so the selection is replaced and the
        // text is not treated as one put in by the program.
        w.Longi->selectAll();
        w.Longi->insert(QStringLiteral("5,1"));
        EXPECT_EQ(w.Longi->text(), "5,1") << "the selection is replaced";
        w.NSText->setFocus();
        w.NSText->clear();
        type(QStringLiteral("s"));
        EXPECT_EQ(w.NSText->text(), "S");
        // Upper-casing replaces the text that was just typed, and that replacement must not send
        // the caret back to the start.
        EXPECT_EQ(w.NSText->cursorPosition(), 1) << "the caret after the typed letter";
    });
}

TEST_F(MainWindow, TheMapDatabasePanelCoversTheDialsBehindIt)
{
    runMainWindow([&] {
        shell::Form2& w = navigator->window();
        w.Command12->click();
        ASSERT_TRUE(w.Frame1->isVisible());
        ASSERT_TRUE(w.Picture2->isVisible()) << "the dials lie under the panel";
        // The whole window is grabbed and not the panel alone, as only then can the dials behind
        // it appear in the picture.
        const QImage shown = w.grab().toImage();
        // The panel's own face, left of its buttons, where a dial would show through.
        const QRect panel = w.Frame1->geometry();
        // A strip below Command14, whose position counts from the panel's top, hence the added
        // panel.top(). With a panel from row 100 to 199 and a button ending at 80 within it, the
        // strip runs from row 183 to 195, clear of the button and the frame.
        const QRect face(panel.left() + 4, w.Command14->geometry().bottom() + panel.top() + 3,
                         panel.width() - 8,
                         panel.bottom() - w.Command14->geometry().bottom() - panel.top() - 6);
        // An empty strip would leave the loops nothing to look at, and the test would pass without
        // having seen a pixel.
        ASSERT_GT(face.height(), 2);
        // The face is taken to be of one colour, so a single pixel serves as the measure. If a
        // dial showed at that very corner, the rest of the strip would differ from it and still be
        // counted.
        const QColor background = shown.pixelColor(face.topLeft());
        int through = 0;
        for (int y = face.top(); y <= face.bottom(); ++y)
            for (int x = face.left(); x <= face.right(); ++x)
                through += shown.pixelColor(x, y) != background;
        EXPECT_EQ(through, 0) << "pixels of the dials show through the panel";
    });
}

TEST_F(MainWindow, TheNightKeyDarkensTheWindowAndTheDayComesBackExactly)
{
    runMainWindow([&] {
        shell::Form2& w = navigator->window();
        // Each widget's palette is kept by itself, as some have colours of their own that the
        // window's palette does not tell.
        std::vector<std::pair<QWidget*, QPalette>> day;
        for (QWidget* widget : w.findChildren<QWidget*>())
            day.emplace_back(widget, widget->palette());
        const QPalette windowDay = w.palette();
        const QImage mapDay = w.Picture1->picture();
        const QImage dashboardDay = w.Picture2->grab().toImage();

        // The same key switches both ways, and the capital used below for the way back shows that
        // case does not matter.
        type(QStringLiteral("d"));
        EXPECT_EQ(w.status(), "  NIGHT COLOURS ");
        EXPECT_TRUE(w.Picture1->night());
        EXPECT_LT(w.palette().color(QPalette::Window).lightness(),
                  windowDay.color(QPalette::Window).lightness());
        EXPECT_LT(w.Label6->palette().color(QPalette::Window).lightness(),
                  windowDay.color(QPalette::Window).lightness());
        // The map is darkened in its pixels and not through a palette, so it needs a check of its
        // own.
        EXPECT_NE(w.Picture1->picture(), mapDay);
        EXPECT_NE(w.Picture2->grab().toImage(), dashboardDay);

        type(QStringLiteral("D"));
        EXPECT_EQ(w.status(), "  DAY COLOURS ");
        EXPECT_FALSE(w.Picture1->night());
        EXPECT_EQ(w.palette(), windowDay);
        // Compared for equality and not for similar brightness: a day worked back from the night
        // colours could be off by rounding, so the original colours have to return.
        for (const auto& [widget, palette] : day)
            EXPECT_EQ(widget->palette(), palette) << widget->objectName().toStdString();
        EXPECT_EQ(w.Picture1->picture(), mapDay);
        EXPECT_EQ(w.Picture2->grab().toImage(), dashboardDay);
    });
}

TEST_F(MainWindow, EveryScreenFromACarComputersUpHoldsTheWholePanelAndItsTexts)
{
    struct Row {
        QSize screen;
        const char* why;
    };
    const Row rows[] = {
        {{800, 480}, "a car computer's screen: the panel shrinks to fit"},
        {{1024, 600}, "a netbook's"},
        {{1024, 768}, "the design's own"},
        {{1920, 1080}, "a desktop's (larger ones are grown by the scale factor)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        desktop->setScreenSize(row.screen);
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            shell::Form2& w = navigator->window();
            // The window as it opens on that screen (under the test's screen
            // the window system may size it otherwise).
            const QRect window(QPoint(0, 0), row.screen - QSize(0, 28));
            for (QWidget* part :
                 {widget("Frame3"), widget("Frame9"), widget("Frame7"), widget("Picture2"), widget("Frame2")})
                EXPECT_TRUE(window.contains(part->geometry())) << part->objectName().toStdString();
            EXPECT_LE(widget("Frame3")->geometry().right(), w.Picture1->geometry().left())
                << "beside the map";
            EXPECT_TRUE(window.contains(w.Picture1->geometry()));
            // The picture starts at column 200 and is 230 narrower than the screen, so its last
            // column is 200 + (width - 230) - 1, or width - 31: 993 on a screen of 1024.
            EXPECT_EQ(w.Picture1->geometry().right(), row.screen.width() - 31);
            EXPECT_EQ(w.Picture1->height(), row.screen.height() - 85);
            // The longest position and a long map title show whole.
            for (QLineEdit* position : {w.Latid, w.Longi})
                EXPECT_LE(position->fontMetrics().horizontalAdvance(QStringLiteral("121,363833333333")),
                          position->contentsRect().width() - 4);
            w.setStatus(QStringLiteral(" MAP:  AMSTERDAM UTRECHT"));
            // Lets the events that the new status text has caused run before the label is
            // measured.
            platform::pumpEvents();
            // Measured with the label's current font, so the check covers the small screens as
            // well, where the panel is shrunk.
            EXPECT_LE(w.Label6->fontMetrics().horizontalAdvance(w.Label6->text()),
                      w.Label6->contentsRect().width());
        });
    }
}
