// NAV in the main window on a scripted receiver port: the start, the
// decoding of chunks into the read-outs, STOP, and the port's failures.

#include "FileSizeLimit.h"
#include "NavigatorFixture.h"
#include "NmeaSentence.h"
#include "QtPrinters.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/map/MarkerCross.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/window/Form2.h"
#include "platform/serial/ScriptedSerialPort.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonObject>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Two sentences of garmin48 and one of skytraq-fix, whose speed comma lies
// past position 50.
const QString Garmin =
    QStringLiteral("$GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,024.1,E*6D\r\n"
                   "$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53\r\n");
const QString Skytraq =
    QStringLiteral("$GPRMC,232712.000,A,4404.1237962,N,12118.8472460,W,032.3,159.2,280316,,,A*76\r\n");

// A fix of its own for each n: the position moves a thousandth of a minute
// south at each; the last of a drive says so by its time, 23:59:59.
QString movingFix(int n, bool last = false)
{
    // n % 50 keeps the seconds valid, from 08 to 57, so times repeat and only the minutes tell the
    // fixes apart. n must stay below 1000: n = 1000 would give 27.1000, the same place as n = 100.
    const QString body = QStringLiteral("GPRMC,%1,A,4527.%2,S,16709.165,E,000.0,094.5,060601,,")
                             .arg(last ? 235959 : 225308 + n % 50)
                             .arg(n, 3, 10, QLatin1Char('0'));
    return nmeaSentence(body);
}

// The positions held by a route log: its records of kind "M".
int positionsIn(const QByteArray& log)
{
    // A record is 56 bytes with its kind in the first byte. The zero records that fill a block
    // have kind 0 and are not counted, so the result is the number of fixes and not the room they
    // take.
    int positions = 0;
    for (qsizetype at = 0; at < log.size(); at += 56)
        positions += log.at(at) == 'M';
    return positions;
}

// Each test works the window with a port it feeds by hand. The click that starts NAV blocks while
// the drive runs, so what a test does during the drive has to come from timers: navigate calls its
// function once the port is open, and stopWhen later presses STOP. Locals used by those timers
// belong outside navigate's function, which returns long before they fire.
class Navigation : public NavigatorFixture {
protected:
    void SetUp() override
    {
        // The base comes first, so that nothing in it can put another port factory in place of
        // this one. The factory sits on the platform and not on the navigator, so it also serves a
        // Navigator that a test builds anew.
        NavigatorFixture::SetUp();
        platform::platform().makeSerialPort = [this] {
            auto made = std::make_unique<platform::ScriptedSerialPort>();
            port = made.get();
            // Read when NAV asks for the port, so a test has to set refusal before it clicks.
            if (!refusal.isEmpty())
                made->refuseOpen(refusal);
            return made;
        };
    }
    shell::Form2& w() { return navigator->window(); }
    shell::MainState& state() { return navigator->state(); }
    // Runs NAV; during runs once the port is open and the loop waits for data.
    void navigate(const std::function<void()>& during)
    {
        // The timer can fire only while NAV waits for events, and that is the proof that the loop
        // runs. It stops itself before during is called, so during runs once even if it lets
        // further events through.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (port && port->isOpen()) {
                watch.stop();
                during();
            }
        });
        watch.start(5);
        // Returns only when the drive has ended, so during has to arrange that end through a STOP
        // or a failure of the port.
        w().Navig1->click();
    }
    // Clicks NAV (STOP) once done() holds, looking every 5 ms.
    void stopWhen(std::function<bool()> done)
    {
        // The timer is shared by all drives of a test. Without the disconnect the condition of an
        // earlier drive would still be asked and could stop the new one.
        stopWatch.disconnect();
        // done is copied because the caller has returned by the time of the first tick. What it
        // captures by reference must still live until the drive ends.
        QObject::connect(&stopWatch, &QTimer::timeout, [this, done] {
            if (done()) {
                stopWatch.stop();
                w().Navig1->click();
            }
        });
        stopWatch.start(5);
    }
    QStringList boxLines()
    {
        // Lines of the last message box, or an empty list if there was none.
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        QStringList out;
        if (!boxes.isEmpty())
            for (const auto& line : boxes.last().toObject()[QStringLiteral("lines")].toArray())
                out << line.toString();
        return out;
    }

    // The map under the fixes of movingFix, so that each takes a record.
    void mapUnderTheFixes()
    {
        // One degree square, 45 to 46 S and 167 to 168 E, with south as negative. movingFix stays
        // between 45°27' and 45°28' S at 167°09' E, well inside. The limits and flags are set by
        // hand, so no bitmap or corner file is needed.
        map::MapState& m = navigator->mapState();
        m.MapTop = -45;
        m.MapBottom = -46;
        m.MapLeft = 167;
        m.MapRight = 168;
        m.MapLoaded = true;
        m.MapCalibrated = true;
    }
    // NAV with fixes 0 .. count-1 fed; STOP once the last has been shown.
    void drive(int count)
    {
        // The drive before ended on the same last time: left shown, it would
        // stop this one before its first fix on a busy machine.
        w().Tijds->clear();
        // count is copied, while the text is built and fed in one go. The time 23:59:59 is carried
        // by the last fix alone, so seeing it means that all before it have been handled. With
        // count 1 the single fix is also the last.
        navigate([&, count] {
            QString fixes;
            for (int n = 0; n < count; ++n)
                fixes += movingFix(n, n == count - 1);
            port->feed(fixes);
            stopWhen([this] { return w().Tijds->text() == "23:59:59"; });
        });
    }
    QByteArray routeLog() const
    {
        // A log that does not exist reads as empty, which positionsIn counts as no fixes.
        QFile file(hostPath(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Not owned; set anew by each port the factory makes.
    platform::ScriptedSerialPort* port = nullptr;
    QString refusal;
    // A member and not a local of stopWhen, because it has to go on ticking after stopWhen has
    // returned.
    QTimer stopWatch;
};

} // namespace

TEST_F(Navigation, ChunksAreFramedDecodedShownAndStopEndsTheLoop)
{
    runMainWindow([&] {
        navigate([&] {
            ASSERT_NE(port, nullptr);
            EXPECT_TRUE(port->isOpen());
            EXPECT_EQ(port->openedSettings(), "4800n81") << "BaudRate, n, DataBits and Parity joined";
            EXPECT_TRUE(state().NavigationActive);
            EXPECT_FALSE(w().keyPreview()) << "the fed L switched key preview off";
            // 64-character packets, two sentences in the first chunks.
            const QString all = Garmin + Skytraq;
            // The 64-character pieces cut through the sentences, so a sentence has to be put
            // together from several arrivals. mid() shortens the last piece by itself.
            for (qsizetype at = 0; at < all.size(); at += 64)
                port->feed(all.mid(at, 64));
            shell::Form2& win = w();
            // Leaves the loop time to decode what was fed; the checks then run while the drive is
            // still on, and STOP comes last.
            QTimer::singleShot(50, [&] {
                // 4404.1237962 is 44 degrees and 4.1237962 minutes, and 4.1237962 / 60 =
                // 0.0687299366667. The longitude goes the same way: 18.8472460 / 60 =
                // 0.314120766667.
                EXPECT_EQ(win.Latid->text(), "44,0687299366667") << "every minute decimal";
                EXPECT_EQ(win.Longi->text(), "121,314120766667");
                EXPECT_EQ(win.EWText->text(), "W");
                // 32.3 x 1.852 = 59.8, shown as 059: the fraction is cut off, not rounded.
                EXPECT_EQ(win.Speed->text(), "059") << "32,3 knots in km/h, decoded past position 50";
                EXPECT_EQ(win.Koers->text(), "159");
                EXPECT_EQ(win.Windr->text(), " Z");
                EXPECT_EQ(win.Tijds->text(), "23:27:12");
                EXPECT_EQ(state().CurrentCourse, 159);
                EXPECT_TRUE(win.keyPreview()) << "key preview is on again after a fix";
                win.Navig1->click();
            });
        });
        // Reached only after STOP, when the click inside navigate has returned.
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_FALSE(port->isOpen()) << "the port is closed at the end";
        EXPECT_EQ(w().status(), " NAVIGATION STOPPED");
        const QString log = w().Text1->toPlainText();
        EXPECT_TRUE(log.contains("Opening Com port")) << log.toStdString();
        EXPECT_TRUE(log.contains("$GPGGA,225308")) << "every line is logged";
        EXPECT_TRUE(log.contains("Closing Com port"));
        EXPECT_EQ(wave->played().filter("Navig1").size(), 1);
    });
}

TEST_F(Navigation, APortThatCannotOpenIsReportedAndNavigationEnds)
{
    // Set before the window runs, so that the first port made already refuses.
    refusal = QStringLiteral("No such file or directory");
    runMainWindow([&] {
        clearJournal();
        w().Navig1->click(); // returns: nothing waits for data
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_EQ(w().status(), " NAVIGATION STOPPED");
        EXPECT_TRUE(w().keyPreview()) << "the single-key commands work again";
        const QStringList lines = boxLines();
        EXPECT_TRUE(lines.contains("The GPS receiver on COM1 cannot be reached."))
            << lines.join(u'|').toStdString();
        EXPECT_TRUE(lines.contains("System message: No such file or directory"))
            << "the system's text on a line of its own";
    });
}

TEST_F(Navigation, AReceiverUnpluggedWhileNavigatingEndsNavigationWithAMessage)
{
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        clearJournal();
        navigate([&] {
            port->feed(Garmin);
            // The delay lets the sentences be decoded first; the latitude check below depends on
            // that.
            QTimer::singleShot(20, [&] { port->fail(QStringLiteral("Resource temporarily unavailable")); });
        });
        EXPECT_FALSE(state().NavigationActive);
        // 27.458 / 60 = 0.4576333, from 4527.458 in the sentence.
        EXPECT_EQ(w().Latid->text(), "45,4576333333333") << "what came before the failure was shown";
        EXPECT_EQ(w().status(), " NAVIGATIE GESTOPT ");
        const QStringList lines = boxLines();
        EXPECT_EQ(lines, (QStringList{"WAARSCHUWING", "", "De GPS-ontvanger op COM1 is losgekoppeld.", "",
                                      "De navigatie is gestopt.", "",
                                      "Melding van het systeem: Resource temporarily unavailable"}))
            << "what happened in the user's language, the system's text on a detail line: "
            << lines.join(u'|').toStdString();
    });
}

TEST_F(Navigation, AReceiverUnpluggedAfterStopEndsNavigationWithoutAMessage)
{
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        clearJournal();
        navigate([&] {
            port->feed(Garmin);
            QTimer::singleShot(20, [&] {
                // STOP and the failure follow each other in one handler, so the loop gets no turn
                // in between and meets the failure when it has already been told to stop.
                w().Navig1->click(); // STOP: the loop ends at its next look
                port->fail(QStringLiteral("Resource temporarily unavailable"));
            });
        });
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_EQ(w().status(), " NAVIGATIE GESTOPT ");
        EXPECT_TRUE(events(QStringLiteral("messagebox")).isEmpty()) << "the user stopped it already";
        EXPECT_TRUE(w().Text1->toPlainText().contains(QStringLiteral("Closing Com port")));
    });
}

TEST_F(Navigation, RouteSaveDecidesWhetherTheRouteLogGrows)
{
    struct Row {
        const char* routeSave;
        // The size expected of the log, with -1 for a log that must not exist.
        qint64 logBytes;
        const char* reason;
    };
    const Row rows[] = {
        {"1", 2 * 502 * 56, "the 501st fix appends the first block, the end of the drive the 502nd"},
        {"0", -1, "RouteSave 0: the log is never opened"},
    };
    for (const Row& row : rows) {
        // The rows share one disk, so the log of the row before would otherwise add to this one's
        // size.
        QFile::remove(hostPath(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
        writeRecord({{"RouteSave", row.routeSave}, {"SoundOn", "0"}});
        // Built after writeRecord, so that the navigator starts with this row's settings.
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            navigate([&] {
                QString fixes;
                for (int i = 0; i < 501; ++i)
                    fixes += Garmin;
                // One more with the next second marks the end of the stream.
                port->feed(fixes + QStringLiteral(
                                       "$GPRMC,225309,A,4527.458,S,16709.165,E,000.0,094.5,060601,,*00\r\n"));
                stopWhen([&] { return w().Tijds->text() == "22:53:09"; });
            });
        });
        const QFileInfo log(hostPath(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
        EXPECT_EQ(log.exists() ? log.size() : -1, row.logBytes) << row.reason;
    }
}

TEST_F(Navigation, EveryEndOfADriveSavesItsFixesAsWholeBlocks)
{
    struct Row {
        int fixes;
        const char* reason;
    };
    // A block has 502 records: an empty one in front and room for 501 fixes. One fix thus leaves
    // 502 - 1 - 1 = 500 zero records, and 721 fixes make one full block and 220 in a second.
    const Row rows[] = {
        {1, "a single fix: one block, 500 zero records after it"},
        {324, "a drive shorter than a block saved nothing before"},
        {501, "exactly a block: nothing is left at the end"},
        {502, "one past a block: a second block for it"},
        {721, "a block and 220 fixes: 220 were lost before"},
    };
    writeRecord({{"RouteSave", "1"}, {"SoundOn", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        mapUnderTheFixes();
        // Runs on over all rows, because each drive appends to the same log.
        int positions = 0;
        for (const Row& row : rows) {
            drive(row.fixes); // ended by STOP
            positions += row.fixes;
            const QByteArray log = routeLog();
            EXPECT_EQ(log.size() % (502 * 56), 0) << row.reason << ": whole blocks";
            EXPECT_EQ(positionsIn(log), positions) << row.reason << ": every fix is in the log";
            // The last block in the file must begin with its empty record, which shows that the
            // drive started a block of its own and did not go on in the one before.
            EXPECT_EQ(log.right(56 * 502).left(56), QByteArray(56, '\0')) << row.reason;
        }
        // The blocks of the five drives in turn: 501 fixes still fit in one, 502 and 721 need two
        // each.
        EXPECT_EQ(routeLog().size(), (1 + 1 + 1 + 2 + 2) * 502 * 56);
    });
}

TEST_F(Navigation, VoidAndImpossibleFixesKeepTheLastPositionAndAreNotRecorded)
{
    writeRecord({{"RouteSave", "1"}, {"SoundOn", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        mapUnderTheFixes();
        QString statusAtTheEnd;
        // Kept outside navigate, since they are filled by timers and compared after the drive.
        map::ScreenPoint markerOfTheValidFix, markerAtTheEnd;
        navigate([&] {
            port->feed(movingFix(0));
            QTimer::singleShot(30, [&] {
                markerOfTheValidFix = navigator->mapView().state().Marker;
                // Three kinds of unusable fix: status V with a full position, status A with 99
                // degrees of latitude, and status V with empty fields. The last carries 23:59:59,
                // whose appearance shows that the other two have been dealt with. Speed and course
                // differ from the valid fix, so taking them over would show.
                port->feed(nmeaSentence(u"GPRMC,225309,V,4535.000,S,16709.500,E,010.0,180.0,060601,,"_s));
                port->feed(nmeaSentence(u"GPRMC,225310,A,9900.000,S,16709.500,E,010.0,180.0,060601,,"_s));
                port->feed(nmeaSentence(u"GPRMC,235959,V,,,,,,,060601,,"_s));
                stopWhen([&] {
                    if (w().Tijds->text() != "23:59:59")
                        return false;
                    // Read before the answer true, because STOP follows at once and puts its own
                    // text in the status line.
                    statusAtTheEnd = w().status();
                    markerAtTheEnd = navigator->mapView().state().Marker;
                    return true;
                });
            });
        });
        // 27.000 / 60 = 0.45 and 9.165 / 60 = 0.15275, both from the valid fix.
        EXPECT_EQ(w().Latid->text(), "45,45000") << "the last valid position stays in the read-outs";
        EXPECT_EQ(w().Longi->text(), "167,15275");
        EXPECT_EQ(w().Speed->text(), "000");
        EXPECT_EQ(w().Koers->text(), "094");
        EXPECT_EQ(statusAtTheEnd, " RECEIVER HAS NO FIX ");
        // The record holds the latitude without a sign, although the fix is in the south.
        EXPECT_EQ(state().CurrentRecord.latitude, 45.45);
        EXPECT_EQ(positionsIn(routeLog()), 1) << "only the valid fix is recorded";
        const QString log = w().Text1->toPlainText();
        // An impossible position under status A is logged with its text. Status V is an ordinary
        // report of the receiver, so it leaves no such line.
        EXPECT_TRUE(log.contains(u"Void fix ignored: latitude \"9900.000,S\""_s)) << log.toStdString();
        EXPECT_FALSE(log.contains(u"Void fix ignored: latitude \"4535"_s)) << "status V is no fault";
        EXPECT_EQ(markerAtTheEnd, markerOfTheValidFix) << "the cross stays where the valid fix put it";
    });
}

TEST_F(Navigation, AnUnpluggedReceiverEndsTheDriveWithItsFixesSaved)
{
    writeRecord({{"RouteSave", "1"}, {"SoundOn", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        mapUnderTheFixes();
        navigate([&] {
            QString fixes;
            for (int n = 0; n < 324; ++n)
                fixes += movingFix(n, n == 323);
            port->feed(fixes);
            // Set up by hand and not through stopWhen, which would press STOP: here the failing
            // port has to end the drive. The old connection is still dropped first.
            stopWatch.disconnect();
            QObject::connect(&stopWatch, &QTimer::timeout, [this] {
                if (w().Tijds->text() == "23:59:59") {
                    stopWatch.stop();
                    port->fail(
                        QStringLiteral("The connection to COM1 broke off: the device /dev/pts/9 is gone."));
                }
            });
            stopWatch.start(5);
        });
        EXPECT_EQ(positionsIn(routeLog()), 324);
        // 324 fixes fit in one block, and the failure appends it once.
        EXPECT_EQ(routeLog().size(), 502 * 56);
    });
}

TEST_F(Navigation, AFullDiskIsToldOnceAndTheRouteFollowsWhenThereIsRoom)
{
    writeRecord({{"RouteSave", "1"}, {"SoundOn", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        mapUnderTheFixes();
        clearJournal();
        {
            // The braces keep the limit to the first drive, and it is lifted before the checks. A
            // block is 502 x 56 = 28112 bytes, so 1000 refuses the first one.
            FileSizeLimit full(1000); // not even one block fits
            drive(502);
        }
        EXPECT_FALSE(QFileInfo::exists(hostPath(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL"))))
            << "a failed append leaves no part of a block";
        EXPECT_TRUE(events(QStringLiteral("messagebox")).isEmpty())
            << "no box that needs a click while driving";
        EXPECT_EQ(statusTexts().filter(QStringLiteral("ROUTE NOT SAVED")).size(), 1)
            << statusTexts().join(u'|').toStdString();
        EXPECT_EQ(w().Text1->toPlainText().count(QStringLiteral("ROUTE NOT SAVED")), 1)
            << "the log box tells it once";
        EXPECT_TRUE(w().Text1->toPlainText().contains(QStringLiteral("C:\\TRAKON\\ROUTE1.KVL")));
        const QJsonArray failures = events(QStringLiteral("route-log"));
        // The first attempt comes when 501 fixes have filled a block, the second when the drive
        // ends with the 502nd fix in another. Both blocks are kept, hence 2 waiting.
        ASSERT_EQ(failures.size(), 2) << "the full block and the end of the drive";
        EXPECT_EQ(failures.last().toObject()[QStringLiteral("waiting")].toInt(), 2);
        EXPECT_FALSE(failures.last().toObject()[QStringLiteral("error")].toString().isEmpty());

        // Room again: the next drive's end appends what waited, then its own.
        clearJournal();
        drive(1);
        // 502 fixes that waited and 1 of this drive, in 2 + 1 blocks.
        EXPECT_EQ(positionsIn(routeLog()), 503);
        EXPECT_EQ(routeLog().size(), 3 * 502 * 56);
        const QJsonArray recovered = events(QStringLiteral("route-log"));
        ASSERT_EQ(recovered.size(), 1);
        EXPECT_EQ(recovered[0].toObject()[QStringLiteral("written")].toInt(), 3);
        EXPECT_EQ(recovered[0].toObject()[QStringLiteral("error")].toString(), "");
        clearJournal();
        // A third drive with nothing left over: the notice must not come back, and the usual
        // status returns.
        drive(1);
        EXPECT_TRUE(statusTexts().contains(QStringLiteral(" NAVIGATION ACTIVE ")))
            << "nothing waits any more";
        EXPECT_TRUE(statusTexts().filter(QStringLiteral("ROUTE NOT SAVED")).isEmpty());
    });
}

TEST_F(Navigation, TheColoursFollowTheSunAtTheFixesPlaceAndTime)
{
    // Southland, New Zealand, in June: 22:53 UTC is late morning there,
    // 07:00 UTC the next day is after the early winter sunset.
    const auto fixAt = [&](const QString& sentence) {
        // The sentence is copied into the function that runs later. The end of the drive is seen
        // by a change of the time, so two calls in a row need fixes with different times.
        navigate([&, sentence] {
            const QString before = w().Tijds->text();
            port->feed(nmeaSentence(sentence));
            stopWhen([this, before] { return w().Tijds->text() != before; });
        });
    };
    runMainWindow([&] {
        fixAt(u"GPRMC,225308,A,4527.458,S,16709.165,E,000.0,094.5,060601,,"_s);
        EXPECT_FALSE(w().Picture1->night()) << "morning";
        // About eight hours after the first fix at the same place, so only the time can have
        // turned the colours.
        fixAt(u"GPRMC,070000,A,4527.458,S,16709.165,E,000.0,094.5,070601,,"_s);
        EXPECT_TRUE(w().Picture1->night()) << "the sun has set";
    });
}

namespace {

// The widgets of a window that were painted, by name, with the pixels they
// were asked to paint.
class PaintedWidgets : public QObject {
public:
    // Watches the window and every widget that is in it now; widgets made later are not seen.
    // Destroying this object ends the watching, as Qt drops the filters of a deleted object.
    explicit PaintedWidgets(QWidget& window)
    {
        window.installEventFilter(this);
        for (QWidget* widget : window.findChildren<QWidget*>())
            widget->installEventFilter(this);
    }
    // Adds up over all paint events until the test clears it, so one entry may stand for several
    // repaints.
    std::map<QString, qint64> painted;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        // A widget without a name of its own is a part of the nearest named
        // one, and one inside the map picture is painted with it.
        QObject* named = object;
        // Climbs towards the window until it meets a widget with a name that does not sit directly
        // in the map picture. An unnamed part of a dial counts for the dial, and anything lying on
        // the map counts for the map.
        while ((named->objectName().isEmpty() || qobject_cast<map::MapPicture*>(named->parent())) &&
               named->parent())
            named = named->parent();
        // Takes the parts of the region and not its bounding box, which would also count the
        // unpainted area between them.
        for (const QRect& part : static_cast<QPaintEvent*>(event)->region())
            painted[named->objectName()] += qint64(part.width()) * part.height();
        // False lets the event go on to the widget, so watching changes nothing on the screen.
        return false;
    }
};

// The names come out sorted, as the map is ordered by its key, so the lists expected by a test
// must be in alphabetical order.
QStringList namesOf(const std::map<QString, qint64>& painted)
{
    QStringList names;
    for (const auto& [name, pixels] : painted)
        names << name;
    return names;
}

// A fix at 60 knots (111 km/h) on the map of mapUnderTheFixes.
QString fixAt60Knots(int n)
{
    // n serves as the seconds and as the thousandths of a minute, so it must stay below 60.
    // fixAt60Knots(6) has the time 12:00:06 and the latitude 45°27.006' S.
    return nmeaSentence(
        u"GPRMC,1200%1,A,4527.%2,S,16709.165,E,060.0,094.5,060601,,"_s.arg(n, 2, 10, QLatin1Char('0'))
            .arg(n, 3, 10, QLatin1Char('0')));
}

QColor textColour(const QLineEdit& box)
{
    return box.palette().color(QPalette::Text);
}

} // namespace

TEST_F(Navigation, AFixPaintsOnlyWhatItChanged)
{
    // The serial log box shows every sentence and repaints at every fix;
    // the read-outs, the dials, the status line and the map only where
    // their text, needle or cross changed.
    const QString fix = nmeaSentence(u"GPRMC,225308,A,4527.100,S,16709.165,E,010.0,094.5,060601,,"_s);
    // Only the speed differs from the fix before it, and in the next one only the time and the
    // latitude, so each repaint can be put down to one change.
    const QString faster = nmeaSentence(u"GPRMC,225308,A,4527.100,S,16709.165,E,020.0,094.5,060601,,"_s);
    const QString further = nmeaSentence(u"GPRMC,225309,A,4527.900,S,16709.165,E,020.0,094.5,060601,,"_s);
    // The focused box's blinking caret is not the fixes' doing.
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    // The setting belongs to the whole application, which is why it is put back after the window
    // has closed.
    QGuiApplication::styleHints()->setCursorFlashTime(0);
    std::unique_ptr<PaintedWidgets> paints;
    // What each fix fed after the first painted.
    std::vector<QStringList> painted;
    // Notes what the fix before has painted, empties the count and only then feeds the next, so
    // each list belongs to the fix one step back.
    const auto next = [&](const QString& sentence) {
        painted.push_back(namesOf(paints->painted));
        paints->painted.clear();
        port->feed(sentence);
    };
    runMainWindow([&] {
        mapUnderTheFixes();
        navigate([&] {
            port->feed(fix);
            QTimer::singleShot(300, [&] {
                // The watching begins 300 ms after the first fix, when the paints of opening the
                // window and of that fix are over. The same fix is then fed again and should
                // change nothing.
                paints = std::make_unique<PaintedWidgets>(w());
                port->feed(fix);
            });
            QTimer::singleShot(600, [&] { next(faster); });
            QTimer::singleShot(900, [&] { next(further); });
            // No fix follows the last one, so its paints are noted here, before STOP adds its own.
            QTimer::singleShot(1200, [&] {
                painted.push_back(namesOf(paints->painted));
                w().Navig1->click();
            });
        });
    });
    QGuiApplication::styleHints()->setCursorFlashTime(flashTime);
    // One list for each fix after the first; the checks below index all three.
    ASSERT_EQ(painted.size(), 3u);
    const auto withoutLog = [](QStringList names) {
        names.removeAll(u"Text1"_s);
        return names;
    };
    EXPECT_EQ(withoutLog(painted[0]), QStringList()) << "the same fix again";
    // Picture2 is repainted with the speed read-out and nothing else is, as position, course and
    // time are the same.
    EXPECT_EQ(withoutLog(painted[1]), (QStringList{u"Picture2"_s, u"Speed"_s})) << "only faster";
    // The cross moves straight south from 27.100 to 27.900 minutes, so the row changes and Xtext
    // does not. The speed is that of the fix before, so Speed and Picture2 stay untouched.
    EXPECT_EQ(withoutLog(painted[2]), (QStringList{u"Latid"_s, u"Picture1"_s, u"Tijds"_s, u"Ytext"_s}))
        << "a second later and further south";
}

TEST_F(Navigation, AReceiverThatGoesQuietIsShownAndHeardWithinThreeSecondsAndTheNextFixRestoresAll)
{
    writeRecord({{"RouteSave", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        mapUnderTheFixes();
        QElapsedTimer sinceLastFix;
        // -1 means not seen yet; it also makes the condition below take its readings only at the
        // first sight of the quiet status.
        qint64 shownQuietAfterMs = -1;
        QColor liveColour, quietColour, restoredColour;
        QColor liveCross, quietCross, restoredCross;
        QString quietStatus, restoredStatus;
        qsizetype spokenBefore = -1;
        // Looks two pixels right of the marker's centre, on an arm of the cross. Taking off 202
        // and 30 turns the window's coordinates into those of the drawing.
        const auto crossColour = [&] {
            const map::ScreenPoint m = navigator->mapView().state().Marker;
            return w().Picture1->drawing().pixelColor(m.x + 2 - 202, m.y - 30);
        };
        navigate([&] {
            for (int n = 0; n < 5; ++n)
                port->feed(fixAt60Knots(n));
            // Starts right behind the last feed, so the time measured includes decoding and up to
            // 5 ms of the watch's interval.
            sinceLastFix.start();
            QTimer::singleShot(50, [&] {
                liveColour = textColour(*w().Speed);
                liveCross = crossColour();
                spokenBefore = wave->played().filter(u"RXfout1"_s).size();
                // A sequence in steps, one look every 5 ms: wait for the quiet status and note its
                // colours, stay quiet for another 1.5 seconds, feed one fix, wait until its time
                // is shown, note the colours again and let STOP follow. Each step returns false
                // until the next may begin.
                stopWhen([&] {
                    if (shownQuietAfterMs < 0 && w().status().contains(u"QUIET"_s)) {
                        shownQuietAfterMs = sinceLastFix.elapsed();
                        quietStatus = w().status();
                        quietColour = textColour(*w().Speed);
                        quietCross = crossColour();
                    }
                    if (shownQuietAfterMs < 0 || sinceLastFix.elapsed() < shownQuietAfterMs + 1500)
                        return false;
                    if (restoredStatus.isEmpty()) {
                        port->feed(fixAt60Knots(6));
                        // Only a mark that the fix has been fed, so that it is not sent again at
                        // the next look; the real status replaces it below.
                        restoredStatus = u"fed"_s;
                        return false;
                    }
                    if (w().Tijds->text() != "12:00:06")
                        return false;
                    restoredStatus = w().status();
                    restoredColour = textColour(*w().Speed);
                    restoredCross = crossColour();
                    return true;
                });
            });
        });
        ASSERT_GE(shownQuietAfterMs, 0) << "the quiet receiver was never shown";
        std::printf("shown quiet %lld ms after the last fix\n", static_cast<long long>(shownQuietAfterMs));
        EXPECT_LE(shownQuietAfterMs, 3000);
        EXPECT_GE(shownQuietAfterMs, 2500) << "not before two and a half seconds";
        EXPECT_TRUE(quietStatus.startsWith(u" RECEIVER QUIET: POSITION "_s)) << quietStatus.toStdString();
        // 60 x 1.852 = 111.12, shown as 111. Both the fixes before the silence and the one after
        // it have this speed, so only the colour tells old from live.
        EXPECT_EQ(w().Speed->text(), "111") << "the last speed stays, but shown as old";
        EXPECT_NE(quietColour, liveColour);
        EXPECT_EQ(quietCross, map::OldCrossColour);
        EXPECT_EQ(liveCross, map::CrossColour);
        EXPECT_EQ(restoredStatus, " NAVIGATION ACTIVE ") << "the next fix restores everything at once";
        EXPECT_EQ(restoredColour, liveColour);
        EXPECT_EQ(restoredCross, map::CrossColour);
        // Counted 50 ms after the last fix, so the error sound found below came after the silence
        // began.
        EXPECT_EQ(spokenBefore, 0);
        EXPECT_TRUE(wave->played().contains(u"C:\\TRAKON\\SOUND\\RXfout1.WAV"_s))
            << "heard as well: " << wave->played().join(u' ').toStdString();
    });
}

TEST_F(Navigation, VoidFixesSpeakTheReceiveErrorAtTheReportsPace)
{
    runMainWindow([&] {
        mapUnderTheFixes();
        navigate([&] {
            for (int n = 0; n < 3; ++n)
                port->feed(nmeaSentence(u"GPRMC,12000%1,V,,,,,,,060601,,"_s.arg(n)));
            // The drive goes on until the sound has been started twice, so the report must repeat
            // and not come just once.
            stopWhen([&] { return wave->played().filter(u"RXfout1"_s).size() >= 2; });
        });
        EXPECT_GE(wave->played().filter(u"RXfout1"_s).size(), 2) << "a cold start is heard";
    });
}

TEST_F(Navigation, InputWithoutAFixSaysWhatIsWrong)
{
    struct Row {
        const char* language;
        QString input;
        QString status;
        const char* reason;
    };
    const QString gga = u"$GPGGA,225308,4527.458,S,16709.165,E,1,05,2.1,14.7,M,1.1,M,,*53\r\n"_s;
    const QString gsv = u"$GPGSV,3,1,12,01,40,083,46*44\r\n"_s;
    const Row rows[] = {
        {"1", QString::fromLatin1("\xf8\x80\x1e\xe0\xfe\x00\x80\xf8\xe6\x1e\xe6\xe0\x80\x06\xfe\xf8"),
         u" TEXT BUT NO COMPLETE SENTENCES: CHECK THE BAUD RATE "_s, "a receiver at another baud rate"},
        {"1", gga + gsv, u" NO RMC SENTENCE: SWITCH IT ON IN THE RECEIVER "_s, "GGA and GSV only"},
        {"0", gga + gsv, u" GEEN RMC-ZIN: ZET DIE AAN IN DE ONTVANGER "_s, "in the user's language"},
        {"1", QString(), u" RECEIVER QUIET: NO POSITION "_s, "nothing at all"},
    };
    for (const Row& row : rows) {
        writeRecord({{"Language", row.language}, {"SoundOn", "0"}});
        navigator = std::make_unique<shell::Navigator>(platform::platform());
        runMainWindow([&] {
            navigate([&] {
                // The row without input feeds nothing at all, which is its point.
                if (!row.input.isEmpty())
                    port->feed(row.input);
                QElapsedTimer running;
                running.start();
                // running is copied because it is a local of the function that navigate calls; the
                // copy keeps the same start. After five seconds the drive ends anyway, and the
                // check on the statuses then fails with the row's reason.
                stopWhen([&, running] { return w().status() == row.status || running.elapsed() > 5000; });
            });
            // Searches all the statuses shown, since STOP has already replaced the one in the
            // window.
            EXPECT_TRUE(statusTexts().contains(row.status))
                << row.reason << ": " << statusTexts().join(u'|').toStdString();
        });
        navigator.reset();
    }
}

TEST_F(Navigation, SentencesEndedByLfOrCrAloneAreDecoded)
{
    writeRecord({{"SoundOn", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        for (const QString& lineEnd : {u"\n"_s, u"\r"_s}) {
            navigate([&] {
                // chopped(2) takes off the CR and LF, so the sentence arrives with the single
                // character under test as its end.
                port->feed(Skytraq.chopped(2) + lineEnd);
                QElapsedTimer running;
                running.start();
                stopWhen(
                    [&, running] { return w().Tijds->text() == "23:27:12" || running.elapsed() > 3000; });
            });
            EXPECT_EQ(w().Tijds->text(), "23:27:12") << "line end " << int(lineEnd.at(0).unicode());
            EXPECT_EQ(w().Latid->text(), "44,0687299366667");
            // Puts another time in the box, or the second round would find 23:27:12 still there
            // and stop before its sentence was decoded.
            w().Tijds->setText(u"0:00:00"_s);
        }
    });
}

TEST_F(Navigation, AFixOffTheMapWithoutADatabaseSaysSoAndDrawsNoCross)
{
    writeRecord({{"SoundOn", "0"}, {"Language", "0"}});
    navigator = std::make_unique<shell::Navigator>(platform::platform());
    runMainWindow([&] {
        mapUnderTheFixes();
        int pixelsOnTheMap = 0;
        navigate([&] {
            port->feed(movingFix(0));
            QTimer::singleShot(30, [&] {
                // Counted while the first fix is the latest, to show that there was a cross which
                // the next fix can remove.
                pixelsOnTheMap = drawnPixels();
                // 52 N 5 E, far from the map at 45 S, with the time that ends the drive.
                port->feed(nmeaSentence(u"GPRMC,235959,A,5200.000,N,00500.000,E,010.0,180.0,060601,,"_s));
                stopWhen([&] { return w().Tijds->text() == "23:59:59"; });
            });
        });
        EXPECT_GT(pixelsOnTheMap, 0) << "the fix on the map had its cross";
        EXPECT_TRUE(statusTexts().contains(u" BUITEN DEZE KAART, GEEN KAARTDATABASE GEVONDEN "_s))
            << statusTexts().join(u'|').toStdString();
        // The active status may have been shown for the first fix; it must not come after the last
        // notice of being off the map.
        EXPECT_FALSE(statusTexts().contains(u" NAVIGATIE ACTIEF "_s) &&
                     statusTexts().lastIndexOf(u" NAVIGATIE ACTIEF "_s) >
                         statusTexts().lastIndexOf(u" BUITEN DEZE KAART, GEEN KAARTDATABASE GEVONDEN "_s))
            << "not written over by the active status";
        EXPECT_EQ(drawnPixels(), 0) << "no stub of a cross at the picture's edge";
    });
}
