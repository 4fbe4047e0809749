// The main window's commands: the start-up checks, the keys, STOP with and
// without a mode, the small field handlers, SETUP and the user guide.

#include "NavigatorFixture.h"

#include "QtPrinters.h"
#include "navigator/map/MapView.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <QUrl>

namespace {

class Commands : public NavigatorFixture {
protected:
    shell::Form2& w() { return navigator->window(); }
    shell::MainState& state() { return navigator->state(); }
    QByteArray recordFile() const
    {
        QFile file(hostPath(QStringLiteral("C:\\WINDOWS\\QUIMBLE.DLL")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // With no box in the journal this is an empty object, whose title and lines then compare as
    // empty.
    QJsonObject lastBox()
    {
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        return boxes.isEmpty() ? QJsonObject() : boxes.last().toObject();
    }
    static QStringList linesOf(const QJsonObject& box)
    {
        QStringList out;
        for (const auto& line : box[QStringLiteral("lines")].toArray())
            out << line.toString();
        return out;
    }
    // sendEvent delivers at once, so the handlers have finished when this returns. The release
    // names the left button as its cause but no button as still held, as Qt reports it.
    static void click(QWidget* widget)
    {
        const QPointF centre = QRectF(widget->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
    // Follows Qt's own sequence for a double click: press, release, double click in place of the
    // second press, release.
    static void doubleClick(QWidget* widget)
    {
        click(widget);
        const QPointF centre = QRectF(widget->rect()).center();
        QMouseEvent twice(QEvent::MouseButtonDblClick, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &twice);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }
};

} // namespace

TEST_F(Commands, StartUpOutcomes)
{
    struct Row {
        const char* remove; // host file removed from the installation, or nothing
        bool starts;
        const char* title;
        const char* firstLine;
        const char* reason;
    };
    // The removals add up, so the order of the rows matters. The third row runs with both the
    // record and the program file gone, and its message shows that the program file is checked
    // first; with the last two rows swapped, the record's message would not appear.
    const Row rows[] = {
        {nullptr, true, "", "", "a normal installation"},
        {"drive_c/WINDOWS/QUIMBLE.DLL", false, "Orbelin", "VENTORO", "no settings record on C or D"},
        {"drive_c/TRAKON/Orbelin.exe", false, "Ventoro", "SETUP ERROR! ",
         "no program file in C:\\TRAKON or D:\\TRAKON"},
    };
    for (const auto& row : rows) {
        if (row.remove)
            QFile::remove(prefix.path() + u'/' + QLatin1String(row.remove));
        clearJournal();
        EXPECT_EQ(navigator->start(), row.starts) << row.reason;
        const QJsonArray boxes = events(QStringLiteral("messagebox"));
        if (row.starts) {
            EXPECT_TRUE(boxes.isEmpty()) << row.reason;
            EXPECT_EQ(state().InstallDrive, u'C');
            EXPECT_EQ(state().Settings.Language, "1");
            EXPECT_EQ(state().CorrectionX, 10) << "twice the record's 5";
            EXPECT_EQ(state().CorrectionY, -6) << "twice the record's -3";
        } else {
            // ASSERT, because the next line reads the first box.
            ASSERT_EQ(boxes.size(), 1) << row.reason;
            const QJsonObject box = boxes[0].toObject();
            EXPECT_EQ(box[QStringLiteral("title")].toString(), QLatin1String(row.title)) << row.reason;
            EXPECT_EQ(box[QStringLiteral("icon")].toString(), "error") << row.reason;
            EXPECT_EQ(linesOf(box).value(0), QLatin1String(row.firstLine)) << row.reason;
        }
    }
}

TEST_F(Commands, CorrectionKeysStepAndStopAtTheirLimits)
{
    runMainWindow([&] {
        struct Row {
            QString keys;
            int startX, startY;
            int x, y;
            QString status; // "" : the status line stays as it was
            const char* reason;
        };
        // A step is 20, and letters work in either case. "oO" from 760 goes to 780 and then lands
        // on 800 exactly; the rows that start at a limit show that a further key is ignored there.
        const Row rows[] = {
            {"o", 10, -6, 30, -6, "Xcor.= 30 ; Ycor.= -6", "O: east, X up by 20"},
            {"W", 10, -6, -10, -6, "Xcor.= -10 ; Ycor.= -6", "W: west, X down by 20"},
            {"n", 10, -6, 10, 14, "Xcor.= 10 ; Ycor.= 14", "N: north, Y up"},
            {"Z", 10, -6, 10, -26, "Xcor.= 10 ; Ycor.= -26", "Z: south, Y down"},
            {"oO", 760, 0, 800, 0, "Xcor.= 800 ; Ycor.= 0", "up to 800 and no further"},
            {"o", 800, 0, 800, 0, "", "O at 800 changes nothing, not even the status line"},
            {"w", -800, 0, -800, 0, "", "W at -800 changes nothing"},
            {"N", 0, 800, 0, 800, "", "N at 800 changes nothing"},
            {"z", 0, -800, 0, -800, "", "Z at -800 changes nothing"},
            {"w", 800, 800, 780, 800, "Xcor.= 780 ; Ycor.= 800", "back from the limit"},
        };
        for (const auto& row : rows) {
            // Both corrections are set afresh for each row, so no row depends on the one before.
            state().CorrectionX = row.startX;
            state().CorrectionY = row.startY;
            // A marker text: if it is still there after the keys, nothing wrote to the status
            // line.
            w().setStatus(QStringLiteral("before"));
            type(row.keys);
            EXPECT_EQ(state().CorrectionX, row.x) << row.reason;
            EXPECT_EQ(state().CorrectionY, row.y) << row.reason;
            EXPECT_EQ(w().status(), row.status.isEmpty() ? QStringLiteral("before") : row.status)
                << row.reason;
        }
    });
}

TEST_F(Commands, SoundUnitAndIntervalKeys)
{
    // The size of the loaded clip tells which unit word is in memory. The clips come out 150 bytes
    // shorter than these files, 1100 for mph and 1200 for kts, against 1000 for the kmh clip.
    writeFile(QStringLiteral("C:\\TRAKON\\SOUND\\mph.WAV"), QByteArray(1250, 'm'));
    writeFile(QStringLiteral("C:\\TRAKON\\SOUND\\kts.WAV"), QByteArray(1350, 't'));
    runMainWindow([&] {
        const QByteArray record = recordFile();
        voice::WavePlayer& voice = navigator->voice();
        // Set to 0 so that the 1 expected after G can come from that key alone.
        voice.setPromptDone(0);

        type("g");
        EXPECT_EQ(state().Settings.SoundOn, "0");
        EXPECT_EQ(w().status(), "  SOUND = OFF ");
        EXPECT_EQ(voice.promptDone(), 1) << "G frees any wait";

        // The setting changes at once although its clip does not, so the two differ until the
        // sound is switched on again.
        type("M");
        EXPECT_EQ(state().Settings.SpeedUnit, "2");
        EXPECT_EQ(voice.wordClips().unit.size(), 1000) << "sound off: the kmh clip stays";

        // With this file gone, an empty comma clip after G proves that the word clips were read
        // from disk again and not kept from before.
        QFile::remove(hostPath(QStringLiteral("C:\\TRAKON\\SOUND\\Komma.WAV")));
        type("G");
        EXPECT_EQ(state().Settings.SoundOn, "1");
        EXPECT_EQ(w().status(), "  SOUND = ON ");
        EXPECT_EQ(voice.wordClips().unit.size(), 1100) << "sound on loads the word clips again: now mph";
        EXPECT_TRUE(voice.wordClips().comma.isEmpty()) << "read again from the files";

        type("t");
        EXPECT_EQ(state().Settings.SpeedUnit, "3");
        EXPECT_EQ(voice.wordClips().unit.size(), 1200) << "the unit word read again for kts";
        type("k");
        EXPECT_EQ(state().Settings.SpeedUnit, "1");
        EXPECT_EQ(voice.wordClips().unit.size(), 1000);

        type("l");
        EXPECT_EQ(w().status(), " Interval:2 sec.");
        type("R");
        EXPECT_EQ(w().status(), " Interval:4 sec.");
        EXPECT_EQ(recordFile(), record) << "keys change nothing in the settings record";
    });
}

TEST_F(Commands, ZoomKeysAndDigits)
{
    runMainWindow([&] {
        map::MapViewState& view = navigator->mapView().state();
        // Clears the texts of the start-up, so that the list compared below holds those of this
        // key alone.
        clearJournal();
        type("i");
        EXPECT_EQ(view.ZoomLevel, 1);
        EXPECT_TRUE(w().HScroll3->isVisible());
        EXPECT_FALSE(w().Text8->isVisible());
        EXPECT_EQ(statusTexts(), (QStringList{"  ZOOM-IN 1 LEVEL ", " ZOOM IN (1 LEVEL)", ""}));
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\SOUND\\Mzoom1.WAV");
        type("u");
        EXPECT_EQ(view.ZoomLevel, 0);
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\SOUND\\Mzoom0.WAV");

        // Digits without a mode are left for the focused box.
        w().activateWindow();
        w().Latid->setFocus();
        const int plays = int(wave->played().size());
        type("4");
        EXPECT_EQ(view.ZoomLevel, 0);
        EXPECT_EQ(wave->played().size(), plays);
        EXPECT_EQ(w().Latid->text(), "4") << "the key went on to the box";

        // In a mode a digit zooms to its level, speaking only the last one,
        // and switches key preview off.
        state().NavigationActive = true;
        w().setKeyPreview(true);
        type("3");
        EXPECT_EQ(view.ZoomLevel, 3);
        EXPECT_FALSE(w().keyPreview());
        // Going from level 0 to 3 passes levels 1 and 2, but just one clip has been added since
        // the count was taken.
        EXPECT_EQ(wave->played().mid(plays), QStringList{"C:\\TRAKON\\SOUND\\Mzoom3.WAV"});
        const int x = state().CorrectionX;
        // With key preview on, this key would have raised the correction by 20.
        type("o");
        EXPECT_EQ(state().CorrectionX, x) << "key preview off: the key does not reach the commands";

        // The digit 3 switched key preview off, so it has to be on again before the next digit can
        // reach the commands; the same goes for the 0 further down.
        w().setKeyPreview(true); // the navigation loop's next step
        type("9");
        EXPECT_EQ(view.ZoomLevel, 5) << "9 asks for more than there is";
        w().setKeyPreview(true);
        type("0");
        EXPECT_EQ(view.ZoomLevel, 0);
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\SOUND\\Mzoom0.WAV");
        state().NavigationActive = false;
    });
}

TEST_F(Commands, StopEndsTheRunningModeOnly)
{
    runMainWindow([&] {
        state().NavigationActive = true;
        // Cleared first, so that the request seen afterwards comes from the click.
        state().StopRequested = false;
        w().cmdQuit->click();
        EXPECT_FALSE(state().NavigationActive);
        EXPECT_TRUE(state().StopRequested);
        EXPECT_EQ(w().status(), " NAVIGATION STOPPED");
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\SOUND\\Navig2.WAV");

        state().RouteModeActive = true;
        // The first STOP left this set, and it must be false again for the second check to mean
        // anything.
        state().StopRequested = false;
        // Puts the window in the state of a route play, with Frame10 in view and Picture2 hidden,
        // so that STOP has something to restore.
        w().Frame10->show();
        w().Picture2->hide();
        w().cmdQuit->click();
        EXPECT_FALSE(state().RouteModeActive);
        EXPECT_TRUE(state().StopRequested);
        EXPECT_FALSE(w().Frame10->isVisible());
        EXPECT_TRUE(w().Picture2->isVisible());
        EXPECT_EQ(w().status(), " ROUTE-PLAY STOPPED ");
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\SOUND\\Route2.WAV");

        // A click on a position box stops a mode too.
        state().NavigationActive = true;
        click(w().Longi);
        EXPECT_FALSE(state().NavigationActive);
    });
}

TEST_F(Commands, DutchStopTexts)
{
    // Written before the window runs, because the language is taken from the record at start-up.
    // It selects the folder of the sound files as well as the texts.
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        state().NavigationActive = true;
        w().cmdQuit->click();
        EXPECT_EQ(w().status(), " NAVIGATIE GESTOPT ");
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\GELUID\\Navig2.WAV");
        state().RouteModeActive = true;
        w().cmdQuit->click();
        EXPECT_EQ(w().status(), " ROUTE-PLAY GESTOPT ");
    });
}

TEST_F(Commands, SmallFieldHandlers)
{
    runMainWindow([&] {
        // Each box is filled first, so that an empty text can come from the double click alone.
        for (QLineEdit* box : {w().Latid, w().Longi, w().Xtext, w().Ytext, w().Mtitel}) {
            box->setText(QStringLiteral("52,1234"));
            doubleClick(box);
            EXPECT_EQ(box->text(), "") << box->objectName().toStdString();
        }
        // Setting the text from code is enough to have the letter turned into a capital; no key
        // has to be typed.
        w().NSText->setText(QStringLiteral("z"));
        EXPECT_EQ(w().NSText->text(), "Z");
        w().EWText->setText(QStringLiteral("w"));
        EXPECT_EQ(w().EWText->text(), "W");

        w().Command12->click();
        EXPECT_TRUE(w().Frame1->isVisible());
        w().Command15->click();
        EXPECT_FALSE(w().Frame1->isVisible());
    });
}

TEST_F(Commands, SetupRunsTheSettingsProgramWithoutTakingInputAndRereadsTheRecord)
{
    windows->settingsCaption = QStringLiteral("KVL NAVIGATOR - SETTINGS");
    // The settings window is found for this many lookups and is then gone, at which point
    // whenClosed runs.
    windows->lookupsLeft = 3;
    bool eventHandledDuringWait = false;
    // Plays the settings program saving its changes: the new record is in place before the
    // navigator reads it again.
    windows->whenClosed = [&] {
        EXPECT_FALSE(eventHandledDuringWait) << "the waits handle no events";
        writeRecord({{"XCorrection", "12"},
                     {"YCorrection", "7"},
                     {"RoutePlaySpeed", "6"},
                     {"CrossSize", "09"},
                     {"SpeedUnit", "3"}});
    };
    runMainWindow([&] {
        // From the record's values the two keys make the X correction 10 + 20 = 30 and the speed
        // unit 2. The new record has other values for both, so it can be seen which of the two
        // wins.
        type("om"); // changes of the keys, in memory only
        EXPECT_EQ(state().CorrectionX, 30);
        EXPECT_EQ(state().Settings.SpeedUnit, "2");
        clearJournal();
        clock->stepMs = 5000; // the 10 seconds pass in a few readings
        // The first reading of the clock starts the 10 seconds: an event
        // posted then must wait until the settings program has ended.
        clock->onNextReading = [&] { QTimer::singleShot(0, [&] { eventHandledDuringWait = true; }); };
        w().SetupCommand->click();

        // The new point interval of the track display says itself (rou1's change).
        EXPECT_EQ(statusTexts(), (QStringList{"CHANGE SETTINGS", " TOON OM DE 6 PTN."}));
        const QJsonArray starts = events(QStringLiteral("start"));
        ASSERT_EQ(starts.size(), 1);
        EXPECT_EQ(starts[0][QStringLiteral("program")].toString(), "Kelvaro.EXE");
        EXPECT_EQ(wave->played().last(), "C:\\TRAKON\\SOUND\\Instel1.WAV");
        EXPECT_EQ(windows->lookupsLeft, 0) << "waited until the settings window was gone";

        // Twice 12 is 24. Had the key's step of 20 been kept on top of the record, this would be
        // 44.
        EXPECT_EQ(state().CorrectionX, 24) << "the key's step is discarded: twice the record's 12";
        EXPECT_EQ(state().CorrectionY, 14);
        EXPECT_EQ(state().Settings.SpeedUnit, "3");
        EXPECT_EQ(w().Slider1->value(), 6);
        EXPECT_EQ(w().rou1->value(), 6);
        EXPECT_EQ(w().Slider3->value(), 9);
        // The flag turning true here proves that the event was really posted, so that its absence
        // during the wait means something.
        platform::pumpEvents();
        EXPECT_TRUE(eventHandledDuringWait) << "events are handled again afterwards";
    });
}

TEST_F(Commands, SetupKeepsTheSettingsWhenTheRecordIsGoneOrTheProgramCannotStart)
{
    // The language is still English here, so this shows that the wait recognises the Dutch caption
    // too.
    windows->settingsCaption = QStringLiteral("KVL NAVIGATOR - INSTELLINGEN");
    windows->lookupsLeft = 2;
    // The record disappears while the settings program is open, so there is nothing to read when
    // the wait ends.
    windows->whenClosed = [&] { QFile::remove(hostPath(QStringLiteral("C:\\WINDOWS\\QUIMBLE.DLL"))); };
    runMainWindow([&] {
        type("o");
        clock->stepMs = 5000;
        w().SetupCommand->click();
        EXPECT_EQ(windows->lookupsLeft, 0);
        EXPECT_EQ(state().CorrectionX, 30) << "no record: the old settings stay";

        // From here on starting the program fails with this text, which must turn up among the
        // lines of the warning.
        shell->refuseStart(QStringLiteral("Kelvaro.EXE was not found"));
        // Counted after the first, successful start, whose clip must not be mistaken for one of
        // the second click.
        const int plays = int(wave->played().size());
        w().SetupCommand->click();
        const QJsonObject box = lastBox();
        EXPECT_EQ(box[QStringLiteral("title")].toString(), "VENTORO");
        EXPECT_EQ(box[QStringLiteral("icon")].toString(), "error");
        EXPECT_TRUE(linesOf(box).contains("Kelvaro.EXE was not found"));
        EXPECT_EQ(linesOf(box).value(0), "WARNING!");
        EXPECT_EQ(wave->played().size(), plays) << "no Instel1.WAV when nothing started";
        EXPECT_EQ(state().CorrectionX, 30);
    });
}

TEST_F(Commands, UserGuideOpensOrIsReportedMissing)
{
    runMainWindow([&] {
        w().Command6->click();
        const QJsonObject box = lastBox();
        EXPECT_EQ(box[QStringLiteral("title")].toString(), "VENTORO");
        EXPECT_EQ(linesOf(box),
                  (QStringList{"USER GUIDE NOT FOUND!", "", "The User Guide, named USERNav5.HTM should be  ",
                               "in the TRAKON directory, but is missing.      ", "",
                               "Please find this file and copy it back to     ", "the TRAKON directory."}));
        // The missing file is noticed before the shell is asked to open anything.
        EXPECT_TRUE(shell->openRequests().empty());

        // The same window finds the file on the next click, so the guide is looked up each time
        // and not once at start-up.
        writeFile(QStringLiteral("C:\\TRAKON\\USERNav5.HTM"), "<html></html>");
        w().Command6->click();
        ASSERT_EQ(shell->openRequests().size(), 1u);
        // The shell gets the file and its folder as two strings. They are compared letter by
        // letter, so the lower-case folder name is part of what is checked, although the file was
        // written under the upper-case one.
        EXPECT_EQ(shell->openRequests()[0].first, "C:\\trakon\\USERNav5.HTM");
        EXPECT_EQ(shell->openRequests()[0].second, "C:\\trakon\\");
    });
}

TEST_F(Commands, UserGuideWithNothingToShowItSaysWhereItIs)
{
    writeFile(QStringLiteral("C:\\TRAKON\\USERNav5.HTM"), "<html></html>");
    // The guide exists, but the shell has nothing to open it with, so the box has to tell the user
    // where it is.
    shell->setDocumentsOpen(false);
    // The box must name the place on the host, not the DOS path, both as a plain path and as a
    // file URL that can be pasted into a browser.
    const QString host = hostPath(QStringLiteral("C:\\TRAKON\\USERNav5.HTM"));
    for (const char* language : {"1", "0"}) {
        SCOPED_TRACE(language);
        // The window is run anew for each language, because the record is read when it starts.
        writeRecord({{"Language", language}});
        runMainWindow([&] {
            // Both runs write to one journal; cleared here, it cannot offer the box of the
            // previous language as the last one.
            clearJournal();
            w().Command6->click();
            const QJsonObject box = lastBox();
            EXPECT_EQ(box[QStringLiteral("icon")].toString(), "info");
            const QStringList lines = linesOf(box);
            EXPECT_TRUE(lines.contains(host)) << lines.join(u'|').toStdString();
            EXPECT_TRUE(lines.contains(QUrl::fromLocalFile(host).toString(QUrl::FullyEncoded)));
            EXPECT_EQ(lines.value(0), *language == '0' ? "GEBRUIKSAANWIJZING" : "USER GUIDE");
        });
    }
}

TEST_F(Commands, DutchUserGuideMessage)
{
    writeRecord({{"Language", "0"}});
    runMainWindow([&] {
        w().Command6->click();
        EXPECT_EQ(linesOf(lastBox()).value(0), "GEBRUIKSAANWIJZING NIET GEVONDEN");
        // One line more than the seven of the English message.
        EXPECT_EQ(linesOf(lastBox()).size(), 8);
    });
}
