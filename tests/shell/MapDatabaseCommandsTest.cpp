// AUTO, ZOEK and the automatic map search in the main window.

#include "NavigatorFixture.h"

#include "CornerFileText.h"
#include "QtPrinters.h"
#include "navigator/map/MapIndexRecord.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/ShapeWidget.h"
#include "platform/serial/ScriptedSerialPort.h"

#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// AUTO writes this file and ZOEK reads it back. It is a DOS path, so a test that needs the real
// file goes through hostPath.
const QString Database = QStringLiteral("C:\\TRAKON\\Autoload.KVL");

// The tests work the real window through its buttons: Command2 loads a map, Command14 is AUTO,
// Command13 is ZOEK, Command4 goes to the typed latitude and longitude, Command3 puts the cross at
// Xtext and Ytext, and Navig1 starts NAV or, while it runs, stops it. A click returns when its
// handler does, so results can be checked on the next line, but a click that starts NAV comes back
// only after the drive has ended.
class MapDatabaseCommands : public NavigatorFixture {
protected:
    shell::Form2& w() { return navigator->window(); }
    map::MapState& mapState() { return navigator->mapState(); }

    // QImage::save makes no missing directories, so the empty writeFile goes first and the picture
    // is then saved over that file. The ASSERT ends only this helper, not the test that called it.
    void writeBitmap(const QString& dosPath, QSize size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(200, 220, 240));
        writeFile(dosPath, "");
        ASSERT_TRUE(picture.save(hostPath(dosPath), "BMP"));
    }
    // Two maps side by side and one far south, each a 640 x 480 bitmap with
    // its ".des"; a ".dbm" that is not indexed; one broken corner file.
    void installMaps()
    {
        // A corner file gives the bottom left corner first, here pixel (0, 480), then the top
        // right one, pixel (640, 0). West therefore covers 52 to 53 N and 4 to 5 E.
        writeBitmap(QStringLiteral("C:\\MAPS\\West.bmp"), QSize(640, 480));
        writeFile(QStringLiteral("C:\\MAPS\\West.des"),
                  cornerFileText("West", "520000N0040000E, 0 , 480", "530000N0050000E, 640, 0"));
        // East is 320 x 240, half the size of the others, so a test can tell whether a map's own
        // bitmap was measured or the loaded one. The title inside its corner file is "Oost", which
        // tells the title apart from the file name.
        writeBitmap(QStringLiteral("C:\\MAPS\\east.bmp"), QSize(320, 240));
        writeFile(QStringLiteral("C:\\MAPS\\east.des"),
                  cornerFileText("Oost", "520000N0050000E, 0 , 240", "530000N0060000E, 320, 0"));
        // Only east has a spoken name. The bytes are filler, as the tests look at which file is
        // played and not at its sound.
        writeFile(QStringLiteral("C:\\MAPS\\east.WAV"), QByteArray(1150, 'w'));
        writeBitmap(QStringLiteral("C:\\MAPS\\Kaap.bmp"), QSize(640, 480));
        writeFile(QStringLiteral("C:\\MAPS\\Kaap.des"),
                  cornerFileText("Kaap", "340000S0180000E, 0 , 480", "330000S0190000E, 640, 0"));
        // The X stands in the latitude of the first corner, so the file has the right shape and
        // fails only when that number is read.
        writeFile(QStringLiteral("C:\\MAPS\\Broken.des"),
                  cornerFileText("Broken", "5X0000N0040000E, 0 , 480", "530000N0050000E, 640, 0"));
        writeFile(QStringLiteral("C:\\MAPS\\Other.dbm"),
                  cornerFileText("Other", "100000N0100000E, 0 , 480", "110000N0110000E, 640, 0"));
    }
    // The path has to be queued before the click, because the load runs inside click() and takes
    // its file name from there.
    void load(const QString& path)
    {
        platform::platform().automation.files.push_back(path);
        w().Command2->click();
    }
    // Numbers are typed with a decimal comma, such as "52,5". The hemispheres are written on each
    // call, so a call that leaves them out also puts back N and E after an earlier southern
    // position.
    void position(const QString& latitude, const QString& longitude, const QString& ns = QStringLiteral("N"),
                  const QString& ew = QStringLiteral("E"))
    {
        w().Latid->setText(latitude);
        w().Longi->setText(longitude);
        w().NSText->setText(ns);
        w().EWText->setText(ew);
    }
    // NAV opens a scripted port, port, that the test feeds.
    void scriptPort()
    {
        // The factory runs when NAV asks for a port, not here, so port stays null until then. The
        // raw pointer is taken before ownership passes to the caller.
        platform::platform().makeSerialPort = [this] {
            auto made = std::make_unique<platform::ScriptedSerialPort>();
            port = made.get();
            return made;
        };
    }
    // Not owned: it points at the port last handed out, and the timers test it for null before
    // they ask whether it is open.
    platform::ScriptedSerialPort* port = nullptr;
    QByteArray database()
    {
        // "absent" stands for a file that cannot be read, which keeps it apart from a database
        // that exists and is empty.
        return platform::platform().files->read(Database).value_or(QByteArray("absent"));
    }
    QStringList lastBox()
    {
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        QStringList out;
        if (!boxes.isEmpty())
            for (const auto& line : boxes.last()[QStringLiteral("lines")].toArray())
                out << line.toString();
        return out;
    }
};

} // namespace

TEST_F(MapDatabaseCommands, AutoIndexesTheDesFilesOfTheMapDirectoryWhole)
{
    installMaps();
    // Longer than the 420 bytes that AUTO will write, so a file written over in place without
    // being cut would show in the size.
    writeFile(Database, QByteArray(1000, 'o')); // an old database, replaced
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        // Zooms in first, since the check for ZoomLevel 0 further down would otherwise hold
        // without AUTO doing anything.
        w().ZoomI->click();
        clearJournal();
        w().Command14->click();
        const QByteArray bytes = database();
        ASSERT_EQ(bytes.size(), 3 * 140) << "three valid files; the broken one and the .dbm get no record";
        // A record starts with the path of its corner file, and 15 characters reach just into the
        // extension. An order that minds case would put "east" behind "West", as capitals sort
        // before small letters.
        EXPECT_EQ(bytes.left(15), "C:\\MAPS\\east.de") << "listing order ignores case";
        EXPECT_EQ(bytes.mid(140, 15), "C:\\MAPS\\Kaap.de");
        EXPECT_EQ(bytes.mid(280, 15), "C:\\MAPS\\West.de");
        const auto east = map::decodeMapIndexRecord(bytes.constData(), bytes.size());
        ASSERT_TRUE(east.has_value());
        // East's corners lie one degree apart over 320 pixels, so its own width ends at 5 +
        // 320/320 = 6.0. The loaded map's 640 pixels would have ended at 7.0.
        EXPECT_DOUBLE_EQ(east->magnitudes.right, 6.0) << "its own 320 x 240 bitmap, not the loaded 640 x 480";
        EXPECT_EQ(navigator->mapView().state().ZoomLevel, 0);
        EXPECT_TRUE(statusTexts().contains("C:\\MAPS\\Broken.des")) << "each file is shown as it is read";
        EXPECT_EQ(w().status(), " DATABASE LOADED ! 1 SKIPPED: Broken.des") << "the skipped file is named";
        const QStringList log = w().Text1->toPlainText().split(u'\n');
        EXPECT_TRUE(log.contains("AUTO: 1 of 4 corner files skipped")) << log.join(u'|').toStdString();
        EXPECT_TRUE(
            log.contains("C:\\MAPS\\Broken.des: line 4: \"5X0000N\" is not degrees and minutes in digits"))
            << "the file and why";
        // West comes last in the listing and is northern, while Kaap just before it is southern,
        // so an N here cannot be left over from Kaap.
        EXPECT_EQ(w().NSText->text(), "N") << "the hemispheres of the last file indexed";
        // With at least one good file the skipped ones are told in the status line and the log,
        // and no box has to be clicked away.
        EXPECT_TRUE(events(QStringLiteral("messagebox")).isEmpty());
    });
}

TEST_F(MapDatabaseCommands, AutoSaysHowManyFilesItSkippedAndWhyNamingTheFirstFew)
{
    writeBitmap(QStringLiteral("C:\\MAPS\\Good.bmp"), QSize(64, 48));
    writeFile(QStringLiteral("C:\\MAPS\\Good.des"),
              cornerFileText("Good", "520000N0040000E, 0 , 48", "530000N0050000E, 64, 0"));
    // The names sort before Good.des, so the valid file is reached only after seven failures, and
    // the order in which the skipped files are named is known.
    const char* broken[] = {"a1", "a2", "a3", "a4", "a5", "a6", "a7"};
    for (const char* name : broken)
        writeFile(QStringLiteral("C:\\MAPS\\%1.des").arg(QLatin1String(name)),
                  cornerFileText(name, "520000N0040000E, 0 , 48", "999999N0050000E, 64, 0"));
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\Good.bmp"));
        w().Command14->click();
        EXPECT_EQ(database().size(), 140) << "only the good file";
        // The status line names three files and then an ellipsis; the log goes further and gives
        // five with their reasons. That leaves 7 - 5 = 2 for the closing line "en nog 2".
        EXPECT_EQ(w().status(), " DATABASE GELADEN 7 OVERGESLAGEN: a1.des, a2.des, a3.des, ...");
        const QString log = w().Text1->toPlainText();
        const QStringList lines = log.split(u'\n');
        EXPECT_TRUE(lines.contains("AUTO: 7 van 8 kaartbestanden overgeslagen"));
        EXPECT_TRUE(lines.contains("C:\\MAPS\\a5.des: regel 5: \"999999N\" is meer dan 90 graden"));
        EXPECT_FALSE(log.contains("a6.des")) << "the first few only";
        EXPECT_TRUE(lines.contains("en nog 2"));
    });
}

TEST_F(MapDatabaseCommands, AutoWithoutCornerFilesWarnsAndLeavesAnEmptyDatabase)
{
    writeBitmap(QStringLiteral("C:\\ONLYDBM\\Alone.bmp"), QSize(64, 48));
    writeFile(QStringLiteral("C:\\ONLYDBM\\Alone.dbm"),
              cornerFileText("Alone", "520000N0040000E, 0 , 48", "530000N0050000E, 64, 0"));
    // Two records' worth of old content, which must be gone at the end: an AUTO that finds nothing
    // still replaces the database.
    writeFile(Database, QByteArray(280, 'o'));
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        w().Command14->click();
        EXPECT_EQ(lastBox().value(2), "BESTANDEN NIET GEVONDEN!") << "no map loaded: no map directory";
        EXPECT_TRUE(navigator->mapState().MapLoaded);
        EXPECT_FALSE(w().Shape1->isVisible());
        load(QStringLiteral("C:\\ONLYDBM\\Alone.bmp"));
        w().Command14->click();
        EXPECT_EQ(lastBox().value(2), "BESTANDEN NIET GEVONDEN!") << ".dbm files are not indexed";
        // Empty and not "absent": the file exists but holds no record.
        EXPECT_EQ(database(), "");
    });
}

TEST_F(MapDatabaseCommands, ZoekLoadsTheFirstMapThatHoldsThePosition)
{
    installMaps();
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        w().Command14->click();
        clearJournal();
        // Lets a spoken name end by itself. ZOEK waits for the name, so its click would otherwise
        // not return.
        wave->completes = true;
        // 52.5 N lies within both West and east, but 5.5 E only within east.
        position(QStringLiteral("52,5"), QStringLiteral("5,5"));
        w().Command13->click();
        const map::MapState& m = mapState();
        EXPECT_EQ(m.MapPath, "C:\\MAPS\\east.WAV") << "the spoken name was the last companion tried";
        EXPECT_EQ(wave->played().last(), "C:\\MAPS\\east.WAV");
        EXPECT_EQ(m.MapWidth, 320);
        EXPECT_DOUBLE_EQ(m.MapLeft, 5.0);
        EXPECT_DOUBLE_EQ(m.MapTop, 53.0);
        EXPECT_EQ(w().Text8->text(), " MAP: C:\\MAPS\\east.bmp ;  320 x 240 pixels");
        // The title from the corner file in capitals, not the name of the file.
        EXPECT_EQ(w().status(), " MAP:  OOST");
        EXPECT_EQ(w().TextLO->text(), QString::fromUtf8("52°0000'N, 005°0000'E"));
        EXPECT_EQ(w().TextRB->text(), QString::fromUtf8("53°0000'N, 006°0000'E"));
        // Half a degree into a map of 320 pixels a degree is column 160. Half a degree down from
        // the top at 240 pixels a degree is row 120, shown as 121 because rows count from 1.
        EXPECT_EQ(w().Xtext->text(), "160") << "the cross on the position";
        EXPECT_EQ(w().Ytext->text(), "121");
        EXPECT_TRUE(statusTexts().contains(" SEARCHING MAP... "));

        // Typed in lower case on purpose. Without the turn to south the position would be 33.5 N,
        // which no installed map holds.
        position(QStringLiteral("33,5"), QStringLiteral("18,5"), QStringLiteral("z"));
        w().Command13->click();
        EXPECT_EQ(w().NSText->text(), "Z") << "upper-cased";
        EXPECT_DOUBLE_EQ(mapState().MapTop, -33.0) << "Z is south";
        EXPECT_EQ(w().TextLO->text(), QString::fromUtf8("34°0000'S, 018°0000'E"));

        clearJournal();
        // Exactly on West's upper edge, with a longitude well inside it. The call also sets the
        // hemisphere back to N after the southern search.
        position(QStringLiteral("53,0"), QStringLiteral("4,5"));
        w().Command13->click();
        EXPECT_EQ(w().status(), " NO MAP FOUND ") << "the top edge of West is no part of it";
        EXPECT_EQ(events(QStringLiteral("beep")).size(), 1);
        EXPECT_DOUBLE_EQ(mapState().MapTop, -33.0) << "the current map stays";

        // An empty latitude is answered with a box before any search takes place.
        position(QStringLiteral(""), QStringLiteral("4,5"));
        w().Command13->click();
        EXPECT_EQ(lastBox().value(2), "You have not entered any Latitude");
    });
}

TEST_F(MapDatabaseCommands, ZoekWithoutADatabaseOfMoreThan50BytesWarns)
{
    runMainWindow([&] {
        // The two sides of "no usable database": no file at all, and one of exactly 50 bytes, the
        // largest size still refused. The word "absent" is only a mark for the first round, in
        // which nothing is written.
        for (const QByteArray& bytes : {QByteArray("absent"), QByteArray(50, 'x')}) {
            if (bytes != "absent")
                writeFile(Database, bytes);
            // Cleared in each round, so that the second round cannot pass on the box of the first.
            clearJournal();
            w().Command13->click();
            EXPECT_EQ(lastBox().value(2), "File 'AUTOLOAD.KVL' not found! ") << bytes.size();
            EXPECT_FALSE(statusTexts().contains(" SEARCHING MAP... "));
        }
    });
}

TEST_F(MapDatabaseCommands, OffTheMapGoToSearchesOncePerPosition)
{
    installMaps();
    // AutoMapSearch lets a position off the map start the search by itself. With the sound off no
    // map name is spoken, so no click has to wait for one.
    writeRecord({{"AutoMapSearch", "1"}, {"SoundOn", "0"}});
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        w().Command14->click();

        position(QStringLiteral("52,5"), QStringLiteral("5,25"));
        w().Command4->click(); // LaLo off West: the search loads east
        EXPECT_EQ(mapState().MapPath, "C:\\MAPS\\east.WAV");
        // 5.25 E is a quarter of a degree into east: 0.25 x 320 = 80.
        EXPECT_EQ(w().Xtext->text(), "80");

        // A position no map holds: searched once, then remembered until the
        // database is rebuilt, even though a map for it has appeared since.
        position(QStringLiteral("60,0"), QStringLiteral("5,0"));
        clearJournal();
        w().Command4->click();
        EXPECT_EQ(w().status(), " NO MAP FOUND ");
        // Noord covers 59 to 61 N and 4 to 6 E, so it does hold 60 N 5 E, but it is only on the
        // disk and not yet in the database.
        writeBitmap(QStringLiteral("C:\\MAPS\\Noord.bmp"), QSize(640, 480));
        writeFile(QStringLiteral("C:\\MAPS\\Noord.des"),
                  cornerFileText("Noord", "590000N0040000E, 0 , 480", "610000N0060000E, 640, 0"));
        w().Command4->click();
        EXPECT_EQ(w().status(), " NO MAP FOUND ") << "the same position is not searched again";
        // One beep for each of the two clicks since the journal was cleared: the remembered miss
        // sounds like a fresh one.
        EXPECT_EQ(events(QStringLiteral("beep")).size(), 2) << "but reports as a search does";
        EXPECT_EQ(mapState().MapPath, "C:\\MAPS\\east.WAV");

        w().Command14->click();
        w().Command4->click();
        // The path ends in .WAV although Noord has no such file, since MapPath keeps the last
        // companion name tried.
        EXPECT_EQ(mapState().MapPath, "C:\\MAPS\\Noord.WAV") << "after AUTO the position is searched again";
    });
}

TEST_F(MapDatabaseCommands, ADatabaseThatCannotBeWrittenKeepsTheOldOneAndSaysSo)
{
    installMaps();
    // Something that is no file where the database goes: the write fails.
    ASSERT_TRUE(QDir().mkpath(hostPath(Database)));
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        clearJournal();
        w().Command14->click();
        EXPECT_EQ(lastBox().value(2), "The map database could not be written:");
        EXPECT_EQ(lastBox().value(3), "C:\\TRAKON\\Autoload.KVL");
        EXPECT_NE(w().status(), " DATABASE LOADED ! ") << "no success reported";
        EXPECT_TRUE(QFileInfo(hostPath(Database)).isDir()) << "what was there stays";
    });
}

TEST_F(MapDatabaseCommands, ANavigationFixOffTheMapLoadsTheNextMapWithTheCrossOnTheFix)
{
    installMaps();
    writeRecord({{"AutoMapSearch", "1"}, {"SoundOn", "0"}});
    // Must come before NAV is clicked, as the port is made during that click.
    scriptPort();
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        w().Command14->click();
        // 52.5 N 5.5 E: off West, on east at its pixel (160, 121).
        QTimer receiver;
        bool fed = false;
        // Runs inside NAV's wait, since the click on Navig1 does not return while the drive goes
        // on. The first tick with an open port sends the one fix, and later ticks wait until Text8
        // names east's bitmap and then press STOP.
        QObject::connect(&receiver, &QTimer::timeout, [&] {
            if (port && port->isOpen() && !fed) {
                fed = true;
                port->feed(
                    QStringLiteral("$GPRMC,120000,A,5230.000,N,00530.000,E,000.0,090.0,030226,,*10\r\n"));
            } else if (fed && w().Text8->text().contains(u"east.bmp")) {
                receiver.stop();
                w().Navig1->click(); // STOP
            }
        });
        receiver.start(5);
        w().Navig1->click();
        ASSERT_TRUE(fed);
        const map::MapViewState& view = navigator->mapView().state();
        EXPECT_EQ(view.ZoomLevel, 0);
        // The pixel (160, 121), the row counted from 1, on the picture's
        // inside, to within the half pixel the marker was rounded by.
        EXPECT_NEAR(view.Marker.x, 160.0 / 320 * view.ZoomedMapWidth + 202, view.ZoomedMapWidth / 320.0)
            << "converted once, by the fix";
        EXPECT_NEAR(view.Marker.y, 120.0 / 240 * view.ZoomedMapHeight + 30, view.ZoomedMapHeight / 240.0);
    });
}

TEST_F(MapDatabaseCommands, NavPressedWhileZoeksMapNameIsSpokenStillSearchesForItsFixes)
{
    // ZOEK finds east and speaks its name; NAV is pressed before the name
    // ends, so the drive runs inside the search's wait. Its fix lies on West:
    // the automatic search must still load it.
    installMaps();
    writeRecord({{"AutoMapSearch", "1"}});
    scriptPort();
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        w().Command14->click();
        position(QStringLiteral("52,5"), QStringLiteral("5,5"));
        // With the name never ending, ZOEK stays in its wait, which gives the presser time to act
        // inside it.
        wave->completes = false; // east's name goes on until NAV's own prompts
        bool navigated = false;
        // NAV is pressed as soon as the name is heard.
        QTimer presser;
        QElapsedTimer waiting;
        waiting.start();
        // The click on NAV blocks until the drive is over, so everything it depends on is set
        // before it: the timer is stopped so that it cannot press twice, and completes is switched
        // on so that NAV's own prompts end.
        QObject::connect(&presser, &QTimer::timeout, [&] {
            if (wave->isPlaying() && wave->openFile() == QStringLiteral("C:\\MAPS\\east.WAV")) {
                presser.stop();
                wave->completes = true;
                navigated = true;
                w().Navig1->click();
            } else if (waiting.hasExpired(5000)) {
                presser.stop(); // the name never came: let the wait end
                wave->finish();
            }
        });
        presser.start(1);
        QTimer receiver;
        QElapsedTimer driving;
        bool fed = false;
        // Started before ZOEK, so it has to do nothing until NavigationActive is set. It then
        // sends one fix at 52.5 N 4.5 E, which is West, and presses STOP when West is shown or
        // after three seconds, so that a search that does not happen ends in a failed check and
        // not in a hang.
        QObject::connect(&receiver, &QTimer::timeout, [&] {
            if (!navigator->state().NavigationActive)
                return;
            if (!driving.isValid())
                driving.start();
            if (port && port->isOpen() && !fed) {
                fed = true;
                port->feed(
                    QStringLiteral("$GPRMC,120000,A,5230.000,N,00430.000,E,000.0,090.0,030226,,*11\r\n"));
            } else if (w().Text8->text().contains(u"West.bmp") || driving.hasExpired(3000)) {
                receiver.stop();
                w().Navig1->click(); // STOP
                // Ends any name still sounding, so that ZOEK's wait underneath the drive can
                // return as well.
                wave->finish();
            }
        });
        receiver.start(5);
        clearJournal();
        w().Command13->click();
        ASSERT_TRUE(navigated);
        ASSERT_TRUE(fed);
        EXPECT_TRUE(w().Text8->text().contains(u"West.bmp")) << w().Text8->text().toStdString();
        EXPECT_GE(statusTexts().count(" SEARCHING MAP... "), 2) << "ZOEK's search, then the fix's";
    });
}

TEST_F(MapDatabaseCommands, AutoLeavesNoCrossAtItsOldPlace)
{
    installMaps();
    writeRecord({{"SoundOn", "0"}});
    runMainWindow([&] {
        load(QStringLiteral("C:\\MAPS\\West.bmp"));
        // A cross at zoom 1 right of the middle; AUTO shows the whole map.
        w().ZoomI->click();
        w().Xtext->setText("600");
        w().Ytext->setText("240");
        w().Command3->click();
        // Proves that there was a cross to remove; without this the final count of 0 would say
        // nothing.
        ASSERT_GT(drawnPixels(), 0);
        w().Command14->click();
        // Only the start is compared, because Broken.des is skipped and its name follows in the
        // status.
        EXPECT_TRUE(w().status().startsWith(" DATABASE LOADED ! ")) << w().status().toStdString();
        EXPECT_EQ(navigator->mapView().state().ZoomLevel, 0);
        EXPECT_EQ(drawnPixels(), 0) << "AUTO draws no cross, and the old one is gone";
    });
}

TEST_F(MapDatabaseCommands, DrivingOntoANeighbourOfTheSameScaleKeepsTheZoomAndTheMovingMap)
{
    // Two sheets of one scale that overlap, then one of another scale east of them.
    writeBitmap(QStringLiteral("C:\\SHEETS\\S0000.bmp"), QSize(640, 480));
    writeFile(QStringLiteral("C:\\SHEETS\\S0000.des"),
              cornerFileText("S0000", "520000N0040000E, 0 , 480", "530000N0050000E, 640, 0"));
    // S0100 runs from 4.9 to 5.9 E and overlaps S0000 by a tenth of a degree. Both have one degree
    // on 640 pixels, while Wide puts 5°50' to 9 E, more than three degrees, on the same width.
    writeBitmap(QStringLiteral("C:\\SHEETS\\S0100.bmp"), QSize(640, 480));
    writeFile(QStringLiteral("C:\\SHEETS\\S0100.des"),
              cornerFileText("S0100", "520000N0045400E, 0 , 480", "530000N0055400E, 640, 0"));
    writeBitmap(QStringLiteral("C:\\SHEETS\\Wide.bmp"), QSize(640, 480));
    writeFile(QStringLiteral("C:\\SHEETS\\Wide.des"),
              cornerFileText("Wide", "520000N0055000E, 0 , 480", "530000N0090000E, 640, 0"));
    writeRecord({{"AutoMapSearch", "1"}, {"SoundOn", "0"}});
    scriptPort();
    runMainWindow([&] {
        load(QStringLiteral("C:\\SHEETS\\S0000.bmp"));
        w().Command14->click();
        w().ZoomI->click();
        w().ZoomI->click();
        w().Check1->setChecked(true);
        // A reference to the live state, so that each reading of the zoom in the timer is the
        // current one.
        const map::MapViewState& view = navigator->mapView().state();
        ASSERT_EQ(view.ZoomLevel, 2);
        // 52.5 N 5.1 E: off S0000, on S0100; then 52.5 N 6.5 E: only on Wide.
        const QByteArray fixes[] = {"$GPRMC,120000,A,5230.000,N,00506.000,E,000.0,090.0,030226,,*",
                                    "$GPRMC,120001,A,5230.000,N,00630.000,E,000.0,090.0,030226,,*"};
        // The map at each index is the one the fix at the same index must bring up.
        const char* maps[] = {"S0100.bmp", "Wide.bmp"};
        int fed = 0;
        std::vector<int> zooms;
        QTimer receiver;
        // fed counts the fixes sent. The next one goes out only when the map for the last is
        // shown, so each zoom is noted after its own change of map: send, wait for S0100, note,
        // send, wait for Wide, note, STOP.
        QObject::connect(&receiver, &QTimer::timeout, [&] {
            if (!port || !port->isOpen())
                return;
            if (fed > 0 && w().Text8->text().contains(QLatin1String(maps[fed - 1]))) {
                zooms.push_back(view.ZoomLevel);
                if (fed == 2) {
                    receiver.stop();
                    w().Navig1->click(); // STOP
                    return;
                }
            } else if (fed > 0) {
                return;
            }
            // The checksum is the XOR of the characters between the $ and the *, which is why the
            // first and last characters of the text are left out. It is sent as two hexadecimal
            // capitals, so a sum of 5 goes out as 05.
            quint8 sum = 0;
            for (char c : fixes[fed].mid(1, fixes[fed].size() - 2))
                sum ^= quint8(c);
            port->feed(fixes[fed] + QByteArray::number(sum, 16).toUpper().rightJustified(2, '0') + "\r\n");
            ++fed;
        });
        receiver.start(5);
        w().Navig1->click();
        // Stops the test here if a map never came, since the checks below index into the list.
        ASSERT_EQ(zooms.size(), 2u);
        EXPECT_EQ(zooms[0], 2) << "the neighbour of one scale keeps the zoom";
        EXPECT_TRUE(w().Check1->isChecked());
        EXPECT_EQ(zooms[1], 0) << "a map of another scale is shown whole";
    });
}
