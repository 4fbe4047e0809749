// The map commands in the main window: LAAD with its corner file, title and
// spoken name, a cancelled dialog, unreadable bitmaps, and the go-to
// commands with the cross drawn where the transform puts it.

#include "NavigatorFixture.h"

#include "CornerFileText.h"
#include "QtPrinters.h"
#include "ScreenGrab.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/commands/CalibrationCommand.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/shell/commands/MapCommands.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/ShapeWidget.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace {

// A path as the program itself sees it, in DOS form. Tests pass it through hostPath() when they
// touch the real file, and compare it unconverted with what the program reports.
const QString MapFile = QStringLiteral("C:\\MAPS\\Holland.bmp");
// What calibration writes for a 640 x 480 bitmap.
const QByteArray CornerFile = cornerFileText("Holland", "524737N0045210E, 0 , 480", "531000N0060000E, 640, 0");

// Tests built on this fixture lay down maps, corner files and settings first, then enter
// runMainWindow(), whose lambda clicks the window's own widgets. Results are read back from three
// places: the map and view state, the journal of events such as message boxes and beeps, and the
// pixels of the picture. An ASSERT inside the lambda leaves only the lambda, so code after
// runMainWindow() would still run.
class MapCommands : public NavigatorFixture {
protected:
    shell::Form2& w() { return navigator->window(); }
    map::MapState& mapState() { return navigator->mapState(); }
    map::MapViewState& view() { return navigator->mapView().state(); }

    // Writes a one-colour bitmap of the given size. The file is first created empty through
    // writeFile(), then the image is saved over it at the host path. A failed ASSERT returns from
    // this helper only, so the calling test carries on.
    void writeBitmap(const QString& dosPath, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        // ZoomOutFullLeavesNoCrossAtItsOldPlace looks for this exact colour to recognise bare map,
        // so the two must change together.
        picture.fill(QColor(200, 220, 240));
        const QString host = hostPath(dosPath);
        writeFile(dosPath, "");
        ASSERT_TRUE(picture.save(host, "BMP"));
    }
    // Puts the bitmap and its corner file side by side under the same base name, which is how the
    // program pairs them. The size must stay 640 x 480, because the corner lines in CornerFile
    // name those pixels.
    void installMap()
    {
        writeBitmap(MapFile, QSize(640, 480));
        writeFile(QStringLiteral("C:\\MAPS\\Holland.dbm"), CornerFile);
    }
    // LAAD with the dialog answered by path (nothing: cancelled).
    void load(const std::optional<QString>& path)
    {
        // The answer has to be queued before the click, since the click opens the dialog and takes
        // the answer from here.
        platform::platform().automation.files.push_back(path);
        w().Command2->click();
    }
    // Gives an empty object when no box was shown. firstLines() turns that into an empty string,
    // so a missing warning fails a comparison instead of reading past the end.
    QJsonObject lastBox()
    {
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        return boxes.isEmpty() ? QJsonObject() : boxes.last().toObject();
    }
    // Joins the heading and the first line of the message, skipping the line between them, as in
    // "WARNING!|This map cannot be shown:". A box with fewer than three lines gives an empty
    // string.
    static QString firstLines(const QJsonObject& box)
    {
        const QJsonArray lines = box[QStringLiteral("lines")].toArray();
        return lines.size() < 3 ? QString() : lines[0].toString() + u'|' + lines[2].toString();
    }
    // The colour of the direct drawing at a screen pixel; transparent where
    // nothing is drawn.
    QColor drawnAt(int screenX, int screenY)
    {
        // Screen positions such as view().Marker are offset by 202 across and 30 down from the
        // drawing's own corner. Screen pixel 203, 31 is therefore drawing pixel 1, 1.
        return w().Picture1->drawing().pixelColor(screenX - 202, screenY - 30);
    }
};

} // namespace

// Follows one successful load from end to end: the edges computed from the corner file, the texts
// in the window, the sound file beside the bitmap, the dialog's wording and the first cross.
TEST_F(MapCommands, LoadShowsTheMapWithItsFrameTitleAndSpokenName)
{
    installMap();
    // The bytes are no real sound. Only the path handed to the player is checked, so the file
    // merely has to exist.
    writeFile(QStringLiteral("C:\\MAPS\\Holland.WAV"), QByteArray(1150, 'w'));
    runMainWindow([&] {
        load(MapFile);
        EXPECT_TRUE(mapState().MapLoaded);
        EXPECT_FALSE(w().Shape1->isVisible());
        EXPECT_EQ(mapState().MapWidth, 640);
        EXPECT_EQ(mapState().MapHeight, 480);
        // The corner file packs degrees, minutes and hundredths of minutes: 524737N is 52 degrees
        // and 47.37 minutes, and 52 + 47.37 / 60 = 52.7895. In the same way 0045210E gives 4 +
        // 52.10 / 60 = 4.86833.
        EXPECT_NEAR(mapState().MapBottom, 52.7895, 1e-9);
        EXPECT_NEAR(mapState().MapLeft, 4.8683333333, 1e-9);
        EXPECT_NEAR(mapState().MapTop, 53.1666666667, 1e-9);
        EXPECT_NEAR(mapState().MapRight, 6.0, 1e-9);
        EXPECT_EQ(w().NSText->text(), "N");
        EXPECT_EQ(w().EWText->text(), "E");
        EXPECT_EQ(w().TextLO->text(), QString::fromUtf8("52°4737'N, 004°5210'E"));
        EXPECT_EQ(w().TextRB->text(), QString::fromUtf8("53°1000'N, 006°0000'E"));
        EXPECT_EQ(w().Text8->text(), " MAP:  Holland ;  640 x 480 pixels");
        EXPECT_EQ(w().status(), " MAP: Holland");
        EXPECT_EQ(wave->played().last(), "C:\\MAPS\\Holland.WAV") << "the spoken map name";
        // MapPath does not keep the bitmap's extension after a load. This is why other tests
        // compare only its beginning.
        EXPECT_EQ(mapState().MapPath, "C:\\MAPS\\Holland.WAV") << "the last companion tried";
        EXPECT_TRUE(statusTexts().contains("SELECT A BITMAP"));
        const QJsonArray dialogs = events(QStringLiteral("filedialog"));
        ASSERT_FALSE(dialogs.isEmpty());
        EXPECT_EQ(dialogs.last()[QStringLiteral("filter")].toString(),
                  "BitMap files (*.bmp)|*.bmp|All Files (*.*)|*.*");
        EXPECT_EQ(dialogs.last()[QStringLiteral("title")].toString(), "Load map");
        // The cross at the bitmap's centre: the middle of the picture.
        const QSize inside = w().Picture1->insideSize();
        EXPECT_EQ(view().Marker.x, qRound(inside.width() / 2.0 + 202));
        EXPECT_EQ(drawnAt(view().Marker.x + 1, view().Marker.y), QColor(100, 0, 100));
        EXPECT_EQ(drawnAt(view().Marker.x, view().Marker.y).alpha(), 0) << "the centre stays open";
    });
}

// Goes through the ways a load can come to nothing, first with no map and then with one loaded.
// Each failure must leave the size, edges, path and picture as they were.
TEST_F(MapCommands, CancelledDialogAndUnreadableBitmapsKeepTheCurrentMap)
{
    installMap();
    writeFile(QStringLiteral("C:\\MAPS\\Broken.bmp"), [] {
        QFile file(QStringLiteral(TRAKON_TEST_DATA "/bmp/bad/badwidth.bmp"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }());
    // This corner file is valid and its top edge is 11 degrees. If the edges were taken over
    // before the bitmap had proved readable, MapTop would change from 53.1667 to 11 and the check
    // below would catch it.
    writeFile(QStringLiteral("C:\\MAPS\\Broken.dbm"), "Broken\r\nBitmap \r\nKVL\r\n100000N0100000E, 0 , 1\r\n"
                                                      "110000N0110000E, 1, 0\r\n");
    runMainWindow([&] {
        load(std::nullopt);
        EXPECT_FALSE(mapState().MapLoaded) << "cancelled before any map: the radar goes on";
        EXPECT_TRUE(mapState().MapPath.isEmpty());
        EXPECT_TRUE(w().Shape1->isVisible());

        load(MapFile);
        // Kept for exact comparison later: a value nobody writes to stays equal to the last bit,
        // so no tolerance is needed.
        const double top = mapState().MapTop;
        const QImage shown = w().Picture1->picture();
        load(QStringLiteral("C:\\MAPS\\Broken.bmp"));
        EXPECT_EQ(firstLines(lastBox()), "WARNING!|This map cannot be shown:");
        EXPECT_EQ(mapState().MapWidth, 640) << "the previous bitmap stays";
        EXPECT_EQ(mapState().MapTop, top) << "and so do its edges";
        EXPECT_TRUE(mapState().MapPath.startsWith("C:\\MAPS\\Holland")) << mapState().MapPath.toStdString();
        EXPECT_EQ(w().Picture1->picture(), shown);

        // No such file is written, so this reaches the warning for an absent map, which is worded
        // differently from the one for an unreadable bitmap.
        load(QStringLiteral("C:\\MAPS\\Missing.bmp"));
        EXPECT_EQ(firstLines(lastBox()), "WARNING!|Map not found, although its name");
        EXPECT_EQ(mapState().MapTop, top);

        load(std::nullopt);
        EXPECT_EQ(mapState().MapTop, top) << "a cancel keeps the loaded map";
        EXPECT_TRUE(mapState().MapLoaded);
    });
}

// Language 0 gives the Dutch title. The three loads show when the starting folder changes: the
// second dialog still opens in KAARTEN because Holland is only chosen in it, and the third opens
// in MAPS.
TEST_F(MapCommands, TheDialogOpensWhereTheMapsAreInTheProgramsLanguage)
{
    installMap();
    ASSERT_TRUE(QDir().mkpath(hostPath(QStringLiteral("C:\\KAARTEN"))));
    writeRecord({{"Language", "0"}, {"SoundOn", "0"}});
    runMainWindow([&] {
        load(std::nullopt);
        load(MapFile);
        load(std::nullopt);
        QStringList seen;
        for (const QJsonValue& dialog : events(QStringLiteral("filedialog")))
            seen << dialog[QStringLiteral("title")].toString() + u'|' +
                        dialog[QStringLiteral("folder")].toString();
        EXPECT_EQ(seen,
                  QStringList({"Kaart laden|C:\\KAARTEN", "Kaart laden|C:\\KAARTEN", "Kaart laden|C:\\MAPS"}))
            << "the installation's map folder until a map is loaded, then that map's folder";
    });
}

// Each row spoils the bitmap in a different way and expects its own reason in the warning. Holland
// is loaded once beforehand and must survive every row.
TEST_F(MapCommands, ABitmapThatCannotBeShownSaysWhatIsWrongAndTheMapStays)
{
    installMap();
    const auto data = [](const char* name) {
        QFile file(QStringLiteral(TRAKON_TEST_DATA "/bmp/") + QLatin1String(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    struct Row {
        QByteArray bytes;
        const char* why;
    };
    // The reason is compared as a whole line, numbers included. The third row makes its damage by
    // keeping only the first 5000 bytes of a good bitmap.
    const Row rows[] = {
        {"", "the file is empty"},
        {"Holland\r\nBitmap \r\n", "it is not a bitmap (BMP)"},
        {data("rgb24.bmp").left(5000), "the file is cut off"},
        {data("reallybig.bmp"), "too large: 3000000 x 2000000 pixels (at most 32767 a side)"},
        {data("bad/badbitcount.bmp"), "an unknown kind of bitmap (30000 bits a pixel, compression 0)"},
    };
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        load(MapFile);
        const QImage shown = w().Picture1->picture();
        for (const Row& row : rows) {
            SCOPED_TRACE(row.why);
            writeFile(QStringLiteral("C:\\MAPS\\Odd.bmp"), row.bytes);
            // A good corner file goes with each bad bitmap, so the bitmap is the only thing that
            // can be refused.
            writeFile(QStringLiteral("C:\\MAPS\\Odd.dbm"), CornerFile);
            // Without this, a row that raised no warning would find the box of the row before it
            // in lastBox().
            clearJournal();
            load(QStringLiteral("C:\\MAPS\\Odd.bmp"));
            const QJsonArray lines = lastBox()[QStringLiteral("lines")].toArray();
            // Guards the indexing below, which reads as far as lines[6].
            ASSERT_GE(lines.size(), 7);
            EXPECT_EQ(lines[2].toString(), "This map cannot be shown:");
            EXPECT_EQ(lines[3].toString(), "C:\\MAPS\\Odd.bmp");
            EXPECT_EQ(lines[4].toString(), row.why);
            EXPECT_EQ(lines[6].toString(), "The previous map stays.");
            EXPECT_EQ(mapState().MapWidth, 640);
            EXPECT_TRUE(mapState().MapCalibrated) << "with its frame";
            EXPECT_TRUE(mapState().MapPath.startsWith("C:\\MAPS\\Holland"));
            EXPECT_EQ(w().Picture1->picture(), shown);
        }
    });
}

// A missing corner file is a lesser fault than a bad bitmap: the new picture replaces the old one,
// but the map stays uncalibrated with its top edge at 0.
TEST_F(MapCommands, BitmapWithoutCornerFileIsShownWithAWarning)
{
    writeBitmap(QStringLiteral("C:\\MAPS\\Plain.bmp"), QSize(300, 200));
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\Plain.bmp"));
        EXPECT_EQ(firstLines(lastBox()), "WARNING!|No matching file found with");
        EXPECT_TRUE(mapState().MapLoaded);
        EXPECT_EQ(mapState().MapWidth, 300);
        EXPECT_EQ(mapState().MapTop, 0) << "no frame";
        EXPECT_FALSE(mapState().MapCalibrated);
    });
}

// Loads the same corner text with three kinds of line ending and expects identical edges, title
// and pixel positions. The CR copy is named .des, so that companion extension is covered as well.
TEST_F(MapCommands, ACornerFileSavedWithLfOrCrLoadsAsWithCrLf)
{
    installMap();
    writeRecord({{"SoundOn", "0"}});
    writeBitmap(QStringLiteral("C:\\MAPS\\Lf.bmp"), QSize(640, 480));
    // replace() changes the array in place, so it works on a copy and CornerFile stays intact for
    // the other maps.
    writeFile(QStringLiteral("C:\\MAPS\\Lf.dbm"), QByteArray(CornerFile).replace("\r\n", "\n"));
    writeBitmap(QStringLiteral("C:\\MAPS\\Cr.bmp"), QSize(640, 480));
    writeFile(QStringLiteral("C:\\MAPS\\Cr.des"), QByteArray(CornerFile).replace("\r\n", "\r"));
    runMainWindow([&] {
        for (const QString& path :
             {MapFile, QStringLiteral("C:\\MAPS\\Lf.bmp"), QStringLiteral("C:\\MAPS\\Cr.bmp")}) {
            SCOPED_TRACE(path.toStdString());
            clearJournal();
            load(path);
            EXPECT_TRUE(events(QStringLiteral("messagebox")).isEmpty());
            EXPECT_NEAR(mapState().MapBottom, 52.7895, 1e-9);
            EXPECT_NEAR(mapState().MapTop, 53.1666666667, 1e-9);
            // The title comes from the text of the corner file, not from the file name: Lf.bmp and
            // Cr.bmp are also announced as Holland.
            EXPECT_EQ(w().status(), " MAP: Holland") << "the title keeps its last character";
            EXPECT_EQ(w().TextLO->text(), QString::fromUtf8("52°4737'N, 004°5210'E"));
            // LaLo on the map's bottom-left quarter lands where it does for
            // the file calibration wrote.
            w().Latid->setText("52,9");
            w().Longi->setText("5");
            w().NSText->setText("N");
            w().EWText->setText("E");
            w().Command4->click();
            // Longitude 5 lies 0.13167 of the map's 1.13167 degrees from the left edge, and
            // 0.13167 / 1.13167 * 640 = 74.46, rounded to 74.
            EXPECT_EQ(w().Xtext->text(), "74");
            // Rows run down from the top edge and count from 1: 480 * (53.16667 - 52.9) / 0.37717
            // + 1 = 340.37, rounded to 340.
            EXPECT_EQ(w().Ytext->text(), "340");
        }
    });
}

// Here the bitmap is good and the corner file is not, so the new picture is shown while the old
// calibration must go. Otherwise a go-to command would place Holland's coordinates on a different
// map.
TEST_F(MapCommands, ACornerFileWithoutFourValidEdgesIsRefusedAndPlacesNothing)
{
    installMap();
    struct Row {
        const char* reason;
        QByteArray bytes;
        const char* why; // the line of the warning that says what is wrong
    };
    // The binary row passes its length of 8 because the data holds a zero byte, at which a plain C
    // string would end. In the last row 529999N reads as 52 degrees and 99.99 minutes, which is
    // past the limit of 60.
    const Row rows[] = {
        {"empty", "", "line 4 is missing"},
        {"three lines", "Three\r\nBitmap \r\nKVL\r\n", "line 4 is missing"},
        {"binary", QByteArray("\x01\x02\x03\xff\r\n\x00\x10", 8), "line 4 is missing"},
        {"99.99 minutes", "Bad\r\nBitmap \r\nKVL\r\n529999N0040000E, 0 , 480\r\n530000N0050000E, 640, 0\r\n",
         "line 4: \"529999N\" has 60 minutes or more"},
    };
    writeRecord({{"SoundOn", "0"}, {"AutoMapSearch", "0"}});
    runMainWindow([&] {
        for (const auto& row : rows) {
            SCOPED_TRACE(row.reason);
            // Holland is loaded again for every row, so that there are always valid edges and
            // corner texts to lose.
            load(MapFile);
            ASSERT_TRUE(mapState().MapCalibrated);
            // The size differs from Holland's 640 x 480, so a MapWidth of 320 proves that the new
            // bitmap is the one shown.
            writeBitmap(QStringLiteral("C:\\MAPS\\Other.bmp"), QSize(320, 240));
            writeFile(QStringLiteral("C:\\MAPS\\Other.dbm"), row.bytes);
            clearJournal();
            load(QStringLiteral("C:\\MAPS\\Other.bmp"));
            const QJsonArray lines = lastBox()[QStringLiteral("lines")].toArray();
            ASSERT_GE(lines.size(), 5);
            EXPECT_EQ(lines[0].toString(), "WARNING!");
            EXPECT_EQ(lines[2].toString(), "The corner-coordinates file cannot be used:");
            EXPECT_EQ(lines[3].toString(), "C:\\MAPS\\Other.dbm") << "the file";
            EXPECT_EQ(lines[4].toString(), row.why) << "and the line";
            EXPECT_EQ(mapState().MapWidth, 320) << "the bitmap is shown";
            EXPECT_FALSE(mapState().MapCalibrated);
            EXPECT_TRUE(w().TextLO->text().isEmpty()) << "the previous map's corners are gone";
            EXPECT_TRUE(w().TextRB->text().isEmpty());

            // A position on the previous map is no position on this bitmap.
            w().Latid->setText("52,9");
            w().Longi->setText("5");
            // A marker text that no calculation can produce. If it is still there after the click,
            // the command wrote no pixel column.
            w().Xtext->setText("x");
            // Drops the events of the load, so that the beep counted below can only come from the
            // click on Command4.
            clearJournal();
            w().Command4->click();
            EXPECT_EQ(w().status(), " OUT OF RANGE!!");
            EXPECT_EQ(w().Xtext->text(), "x") << "no pixel placed";
            EXPECT_EQ(events(QStringLiteral("beep")).size(), 1);
        }
    });
}

TEST_F(MapCommands, TheRefusalIsWordedInDutchToo)
{
    installMap();
    writeRecord({{"SoundOn", "0"}, {"Language", "0"}});
    // Replaces the good corner file that installMap() has just written.
    writeFile(QStringLiteral("C:\\MAPS\\Holland.dbm"),
              "H\r\nBitmap \r\nKVL\r\n520000N0040000E, 0 , 480\r\n950000N0050000E, 640, 0\r\n");
    runMainWindow([&] {
        load(MapFile);
        const QJsonArray lines = lastBox()[QStringLiteral("lines")].toArray();
        ASSERT_GE(lines.size(), 5);
        EXPECT_EQ(lines[0].toString(), "WAARSCHUWING");
        EXPECT_EQ(lines[2].toString(), "Het bestand met hoek-coordinaten is onbruikbaar:");
        EXPECT_EQ(lines[4].toString(), "regel 5: \"950000N\" is meer dan 90 graden");
    });
}

// The two go-to buttons warn first about a missing map and, once there is one, about empty boxes.
TEST_F(MapCommands, GoToCommandsWarnWithoutAMapOrNumbers)
{
    installMap();
    runMainWindow([&] {
        struct Row {
            QPushButton* button;
            bool loaded;
            const char* expected;
            const char* reason;
        };
        // The order matters: the rows without a map must come first, because a map stays loaded
        // once a later row has asked for it. The table sits inside the lambda since it holds
        // pointers to the window's buttons.
        const Row rows[] = {
            {w().Command3, false, "WARNING!|You must first load a map!", "XY before a map"},
            {w().Command4, false, "WARNING!|You must first load a map!", "LaLo before a map"},
            {w().Command3, true, "WARNING!|You have not entered any X or Y values!", "XY with empty boxes"},
            {w().Command4, true, "WARNING!|You have not entered any Latitude", "LaLo with empty boxes"},
        };
        for (const Row& row : rows) {
            if (row.loaded && !mapState().MapLoaded)
                load(MapFile);
            // All four boxes are emptied before each click, so no row sees numbers left by a load
            // or an earlier command.
            for (QLineEdit* box : {w().Xtext, w().Ytext, w().Latid, w().Longi})
                box->clear();
            row.button->click();
            EXPECT_EQ(firstLines(lastBox()), row.expected) << row.reason;
        }
    });
}

// Checks the pixel and the latitude/longitude commands against positions worked out here, at zoom
// 0 and at zoom 3, including a place the view cannot centre and one that is off the map.
TEST_F(MapCommands, GoToPlacesTheCrossWhereTheTransformPutsIt)
{
    installMap();
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        load(MapFile);
        const QSize inside = w().Picture1->insideSize();

        // XY at the bitmap's centre at zoom 0: the middle of the picture,
        // the row counted from 1.
        w().Xtext->setText("320");
        w().Ytext->setText("240");
        w().Command3->click();
        EXPECT_EQ(w().status(), "SHOW PLACE WITH X/Y COORD.");
        EXPECT_EQ(view().Marker.x, map::markerOnScreen(320, 0, 640, inside.width(), 202));
        // The Y box counts rows from 1 and the transform from 0, so 240 in the box is row 239
        // here.
        EXPECT_EQ(view().Marker.y, map::markerOnScreen(239, 0, 480, inside.height(), 30));

        // XY at zoom 3 near the right edge: the view stops at its rightmost
        // place and the cross sits right of the middle.
        navigator->mapView().zoomToLevel(3);
        w().Xtext->setText("630");
        w().Ytext->setText("240");
        w().Command3->click();
        EXPECT_EQ(w().HScroll3->value(), w().HScroll3->maximum());
        EXPECT_GT(view().Marker.x, qRound(inside.width() / 2.0 + 202));
        // Looks two pixels left of the centre, not one: the pixel directly to the left belongs to
        // the vertical arm's lighter twin, as the last check of this test shows.
        EXPECT_EQ(drawnAt(view().Marker.x - 2, view().Marker.y), QColor(100, 0, 100));

        // LaLo, "Z" read as south: off this northern map.
        w().Latid->setText("53");
        w().Longi->setText("5,5");
        w().NSText->setText("Z");
        events(QStringLiteral("beep"));
        clearJournal();
        w().Command4->click();
        EXPECT_EQ(w().status(), " OUT OF RANGE!!");
        EXPECT_EQ(events(QStringLiteral("beep")).size(), 1);

        // LaLo on the map at zoom 3: bitmap pixels, the record, the cross.
        w().NSText->setText("N");
        w().Command4->click();
        EXPECT_EQ(w().Xtext->text(),
                  QString::number(qRound((5.5 - 4.868333333333333) / (6 - 4.868333333333333) * 640)));
        // Latitude 53 gives 480 * 0.16667 / 0.37717 + 1 = 213.11, so row 213. The column above
        // works out as 0.63167 / 1.13167 * 640 = 357.23, so 357.
        const int row = qRound(480 * (53.16666666666667 - 53) / (53.16666666666667 - 52.7895) + 1);
        EXPECT_EQ(w().Ytext->text(), QString::number(row));
        EXPECT_EQ(navigator->state().CurrentRecord.kind, 'M');
        EXPECT_EQ(navigator->state().CurrentRecord.latitude, 53);
        // Centred: the view scrolled freely, to the bitmap pixel nearest the place.
        const double bitmapPixel = 8.0 * inside.width() / 640;
        EXPECT_NEAR(view().Marker.x, inside.width() / 2.0 + 202, bitmapPixel / 2 + 1);
        EXPECT_EQ(drawnAt(view().Marker.x + 1, view().Marker.y), QColor(100, 0, 100));
        EXPECT_EQ(drawnAt(view().Marker.x, view().Marker.y + 1), QColor(100, 0, 100));
        EXPECT_EQ(drawnAt(view().Marker.x - 1, view().Marker.y), QColor(220, 0, 220))
            << "the vertical arm's twin drawn over the horizontal arm";
    });
}

// Sends presses straight to the picture without loading a map. Each expected number differs from
// the one before, so a value left over from the previous press would fail.
TEST_F(MapCommands, MousePressRecordsTheButton)
{
    runMainWindow([&] {
        map::MapPicture* picture = w().Picture1;
        const QPointF at(50, 50);
        for (const auto& [button, number] :
             {std::pair{Qt::RightButton, 2}, std::pair{Qt::MiddleButton, 4}, std::pair{Qt::LeftButton, 1}}) {
            QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), button, button,
                              Qt::NoModifier);
            QApplication::sendEvent(picture, &press);
            EXPECT_EQ(navigator->calibration().pictureClickButton(), number);
        }
    });
}

// Zooming out must clear the direct drawing and also repaint the map beneath it. The drawing layer
// and the finished widget are therefore checked separately.
TEST_F(MapCommands, ZoomOutFullLeavesNoCrossAtItsOldPlace)
{
    installMap();
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        w().findChild<QWidget*>(QStringLiteral("FirstMaps"))->hide(); // as the radar does once the map is in
        load(MapFile);
        // A cross in the middle of the picture at zoom 2, over a part of the
        // map that "o" shrinks to a quarter.
        navigator->mapView().zoomToLevel(2);
        w().Xtext->setText("400");
        w().Ytext->setText("300");
        w().Command3->click();
        const QPoint old(view().Marker.x, view().Marker.y);
        // Confirms that there was a cross at this spot, without which its absence later would
        // prove nothing.
        ASSERT_EQ(drawnAt(old.x() + 1, old.y()), QColor(100, 0, 100));

        w().Zoom0->click();
        EXPECT_EQ(view().ZoomLevel, 0);
        EXPECT_EQ(drawnPixels(), 0) << "\"o\" draws no cross, and the old one is gone";
        // grab() renders the whole widget with its border, so the old screen position loses the
        // 202, 30 offset and gains the border width on both axes.
        const QImage shown = w().Picture1->grab().toImage();
        const QPoint inside =
            old - QPoint(202, 30) + QPoint(map::MapPicture::Border, map::MapPicture::Border);
        EXPECT_EQ(shown.pixelColor(inside + QPoint(1, 0)), QColor(200, 220, 240)) << "the map at the old arm";
    });
}

// drawMarker() may skip its work only while the cross is intact on the drawing. The first half
// counts paints when nothing has changed, the second damages one arm and expects a full repair.
TEST_F(MapCommands, ACrossAlreadyOnItsPixelIsNotDrawnAgainUnlessTheDrawingChanged)
{
    installMap();
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        load(MapFile);
        w().Xtext->setText("320");
        w().Ytext->setText("240");
        w().Command3->click();
        const QPoint arm(view().Marker.x + 1, view().Marker.y);
        ASSERT_EQ(drawnAt(arm.x(), arm.y()), QColor(100, 0, 100));
        const int crossPixels = drawnPixels();
        // Lets the paints caused by the go-to command finish before counting starts. The same call
        // after drawMarker() delivers any paint that was merely queued.
        QCoreApplication::processEvents();

        PaintCounter paints;
        w().Picture1->installEventFilter(&paints);
        navigator->mapView().drawMarker();
        QCoreApplication::processEvents();
        EXPECT_EQ(paints.paints, 0) << "the same cross on the same drawing";
        EXPECT_EQ(drawnPixels(), crossPixels);

        // Something else erased part of the drawing: the cross is whole again.
        w().Picture1->eraseDrawing(QRect(arm - QPoint(202, 30), QSize(3, 1)));
        // Makes sure that the arm is really gone, so the check after drawMarker() shows a redraw
        // and not the old pixels.
        ASSERT_NE(drawnAt(arm.x(), arm.y()), QColor(100, 0, 100));
        navigator->mapView().drawMarker();
        EXPECT_EQ(drawnAt(arm.x(), arm.y()), QColor(100, 0, 100));
        EXPECT_EQ(drawnPixels(), crossPixels);
        w().Picture1->removeEventFilter(&paints);
    });
}

// Checks that the bitmap itself scrolls along with the go-to command, by the colour at the middle
// of the picture.
TEST_F(MapCommands, GoToShowsTheMapAroundThePlace)
{
    // The west half of the map green, the east half red.
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    for (int y = 0; y < 480; ++y)
        for (int x = 320; x < 640; ++x)
            picture.setPixelColor(x, y, QColor(200, 0, 0));
    writeFile(MapFile, "");
    ASSERT_TRUE(picture.save(hostPath(MapFile), "BMP"));
    writeFile(QStringLiteral("C:\\MAPS\\Holland.dbm"), CornerFile);
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        load(MapFile);
        // At zoom 2 a quarter of the width is visible, 160 columns. For X 600 the view stops at
        // columns 480 to 640, with its middle at 560 in the red half. For X 40 it stops at 0 to
        // 160, with its middle at 80 in the green half.
        navigator->mapView().zoomToLevel(2);
        // Fetches the picture afresh on each call, because every go-to command can change what is
        // shown.
        const auto middle = [&] {
            const QImage& shown = w().Picture1->picture();
            return shown.pixelColor(shown.width() / 2, shown.height() / 2);
        };
        struct Row {
            const char* x;
            QColor colour;
            const char* reason;
        };
        const Row rows[] = {
            {"600", QColor(200, 0, 0), "the view scrolled east shows the east"},
            {"40", QColor(0, 160, 0), "and back west the west"},
        };
        for (const Row& row : rows) {
            w().Xtext->setText(QString::fromLatin1(row.x));
            w().Ytext->setText(QStringLiteral("240"));
            w().Command3->click();
            EXPECT_EQ(middle(), row.colour) << row.reason;
        }
    });
}

// Shortens the file behind a loaded map and expects the next zoom to report it on the status line.
// The map has to be large enough to be read piecemeal, since one held whole in memory would not
// notice.
TEST_F(MapCommands, AMapFileCutWhileShownIsToldOnTheStatusLine)
{
    // A map too large to decode whole (4100 x 4100, 8 bits a pixel) is
    // read from its file as it is shown.
    const int side = 4100;
    QByteArray bmp("BM");
    // Appends a number with its lowest byte first, as BMP headers require: put(40, 4) adds the
    // bytes 40, 0, 0, 0.
    const auto put = [&bmp](quint32 v, int bytes) {
        for (int k = 0; k < bytes; ++k)
            bmp.append(char(v >> (8 * k)));
    };
    // BMP rows are padded to a multiple of 4 bytes. 4100 already is one, so the stride equals the
    // side, but the formula holds for other sizes too.
    const int stride = (side + 3) / 4 * 4;
    // The total file size: 54 bytes of headers, 1024 for a palette of 256 entries of 4 bytes, and
    // 4100 * 4100 pixel bytes, which makes 16811078.
    put(54 + 1024 + quint32(stride) * side, 4);
    put(0, 4);
    put(54 + 1024, 4);
    put(40, 4);
    put(side, 4);
    put(side, 4);
    put(1, 2);
    put(8, 2);
    // Six zero fields complete the 40-byte info header: 4 + 4 + 4 + 2 + 2 + 24.
    for (int k = 0; k < 6; ++k)
        put(0, 4);
    // A grey palette: entry k has k in all three colour bytes, so the pixel value 200 below is a
    // light grey.
    for (int k = 0; k < 256; ++k)
        put(quint32(k * 0x010101), 4);
    bmp.append(QByteArray(qsizetype(stride) * side, char(200)));
    const QString map = QStringLiteral("C:\\MAPS\\Large.bmp");
    writeFile(map, bmp);
    writeFile(QStringLiteral("C:\\MAPS\\Large.dbm"),
              "Large\r\nBitmap \r\nKVL\r\n524737N0045210E, 0 , 4100\r\n531000N0060000E, 4100, 0\r\n\r\n");
    runMainWindow([&] {
        load(map);
        ASSERT_TRUE(mapState().MapLoaded);
        ASSERT_EQ(w().status(), " MAP: Large");
        // The cut comes after the load has succeeded, so the loss can only be found when pixels
        // are read again. The headers lie in the half that remains.
        ASSERT_TRUE(QFile::resize(hostPath(map), bmp.size() / 2));
        w().ZoomI->click();
        // Lets the pending events of the zoom run before the status line is read.
        platform::pumpEvents();
        EXPECT_EQ(w().status(), "BITMAP CUT OFF: LOAD AGAIN");
    });
}
