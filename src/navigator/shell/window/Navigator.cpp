/*
 * Drives the main window: it builds the map view, the voice and the command objects around one
 * shared state, connects them to the window's signals, and carries the program from the
 * installation check to its end. start must succeed before showMainWindow, which relies on the
 * install drive and settings that start leaves in state_. Clicks and keys then arrive as signals,
 * keys by way of the key table in handleKey. Mode loops are started through state_.Modes and run
 * on the call stack, so ending the program saves the unfinished route block first instead of
 * waiting for a loop to return.
 */
#include "navigator/shell/window/Navigator.h"

#include "navigator/map/MapFolder.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapView.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/shell/commands/CalibrationCommand.h"
#include "navigator/shell/commands/MapCommands.h"
#include "navigator/shell/commands/MapDatabaseCommands.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/modes/LiveNavigation.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/radar/DemoMapPicture.h"
#include "navigator/shell/radar/IdleRadar.h"
#include "navigator/shell/texts/ClockTexts.h"
#include "navigator/shell/texts/MapTexts.h"
#include "navigator/shell/texts/ShellTexts.h"
#include "navigator/shell/window/FirstMaps.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/InstallationCheck.h"
#include "navigator/shell/window/KeyTable.h"
#include "navigator/shell/window/NightWindow.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "navigator/shell/window/ShapeWidget.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "settings/ProgramContract.h"
#include "settings/SettingsFile.h"
#include "text/RegionalFormat.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QThread>
#include <algorithm>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

constexpr int SettingsStartSeconds = 10; // the settings program's window needs this to appear
constexpr unsigned long SettingsPollMs = 200;

const QString SoundOff = u"0"_s;
const QString SoundOn = u"1"_s;

} // namespace

// The order of building matters: the view needs the window's widgets and the clipper, the command
// objects need the view, and the database, play-back and navigation objects need mapCommands_.
Navigator::Navigator(platform::Platform& services)
    : services_(services), window_(std::make_unique<Form2>(services.journal)),
      voice_(std::make_unique<voice::WavePlayer>(*services.wave, *services.files, services.journal,
                                                 state_.Settings)),
      clipper_(std::make_unique<map::PictureClipper>())
{
    Form2& w = *window_;
    // The view gets callbacks instead of values, so language, sound and the navigation flag are
    // read at the moment of use and a settings change needs no message to the view.
    view_ = std::make_unique<map::MapView>(
        map_, *clipper_,
        map::MapView::Widgets{*w.Picture1, *w.HScroll3, *w.VScroll3, *w.Text8, *w.Ztext, *w.Slider3},
        map::MapView::Window{
            [this](const QString& text) { setStatus(text); }, [this] { return state_.NavigationActive; },
            [this] { return state_.Settings.Language; },
            [this](int level) {
                // The zoom prompt is started here and waited for in the next callback, so the view
                // can work in between; level 3 plays Mzoom3.WAV.
                if (state_.Settings.soundOn())
                    voice_->startPrompt(voice_->soundDirectory() + u"Mzoom%1.WAV"_s.arg(level));
            },
            [this] {
                if (state_.Settings.soundOn())
                    voice_->waitPrompt(voice::PromptPassLimit);
            }});
    const shell::MapCommands::Parts mapParts{services_, w, state_, map_, *view_, *clipper_, *voice_};
    mapCommands_ = std::make_unique<shell::MapCommands>(mapParts);
    // The map search of GeoToPixel is the database's.
    mapDatabase_ = std::make_unique<shell::MapDatabaseCommands>(mapParts, *mapCommands_);
    calibration_ = std::make_unique<shell::CalibrationCommand>(mapParts);
    // RTE, the route panel and the track display.
    routePlayback_ = std::make_unique<shell::RoutePlayback>(mapParts, *mapCommands_);
    // Keys the navigation loop passes on go to handleKey, so they meet the same table and
    // conditions as keys typed in the window.
    liveNavigation_ = std::make_unique<shell::LiveNavigation>(mapParts, *mapCommands_,
                                                              [this](QChar key) { handleKey(key); });
    // Each fix reported as placed on the map may switch the window between day and night colours.
    liveNavigation_->fixPlaced = [this](const gps::Fix& fix) { followTheSun(fix); };

    // Modes decides when a mode starts; this function only maps the mode to its loop and returns
    // when that loop ends.
    state_.Modes.setRunner([this](Mode mode) {
        switch (mode) {
        case Mode::Navigation:
            liveNavigation_->run();
            break;
        case Mode::RoutePlay:
            routePlayback_->playRouteLog();
            break;
        case Mode::TrackDisplay:
            routePlayback_->showTrackFile();
            break;
        }
    });

    // The callback captures this object, while the dialogs belong to services_ and can outlive it;
    // the destructor therefore takes the callback back.
    services_.dialogs->setLanguage([this] { return state_.Settings.Language; });
    nightWindow_ = std::make_unique<NightWindow>(w);
    connect(&w, &Form2::keyTyped, this, &Navigator::handleKey);
    connect(&w, &Form2::positionBoxClicked, this, &Navigator::stopCurrentMode);
    // The close box ends the program at once, also during a mode, whereas cmdQuit goes through
    // stopCommand, which ends a mode first.
    connect(&w, &Form2::closing, this, [this] { endProgram(); });
    connect(w.cmdQuit, &QPushButton::clicked, this, &Navigator::stopCommand);
    connect(w.Navig1, &QPushButton::clicked, this, &Navigator::navigationClick);
    connect(w.SetupCommand, &QPushButton::clicked, this, &Navigator::openSettingsProgram);
    connect(w.Command6, &QPushButton::clicked, this, &Navigator::openUserGuide);
    connect(w.ZoomI, &QPushButton::clicked, this, [this] { view_->zoomIn(); });
    connect(w.ZoomU, &QPushButton::clicked, this, [this] { view_->zoomOut(); });
    connect(w.Zoom0, &QPushButton::clicked, this, [this] { view_->zoomOutFull(); });
    connect(w.Command2, &QPushButton::clicked, this, [this] { mapCommands_->loadCommand(); });
    connect(w.Command3, &QPushButton::clicked, this, [this] { mapCommands_->goToPixel(); });
    connect(w.Command4, &QPushButton::clicked, this, [this] { mapCommands_->goToLatLon(); });
    connect(w.Command13, &QPushButton::clicked, this, [this] { mapDatabase_->findCommand(); });
    connect(w.Command14, &QPushButton::clicked, this, [this] { mapDatabase_->buildCommand(); });
    connect(w.Command16, &QPushButton::clicked, this, [this] { calibration_->run(); });
    // Found while the map is painted: the status line changes after the paint.
    connect(
        w.Picture1, &map::MapPicture::bitmapFileTrouble, this,
        [this](map::BitmapFileTrouble trouble) {
            setStatus(shell::bitmapFileTroubleStatus(trouble, state_.Settings.Language));
        },
        Qt::QueuedConnection);
}

Navigator::~Navigator()
{
    // An empty function replaces the callback that captured this, so no later dialog asks a
    // destroyed object for its language.
    services_.dialogs->setLanguage({});
}

QString Navigator::soundDirectory() const
{
    return voice_->soundDirectory();
}

void Navigator::setStatus(const QString& text)
{
    window_->setStatus(text);
}

// False means that the problem was already shown in a dialog and the settings were not read, so
// the main window must not follow.
bool Navigator::start()
{
    // A failed check shows its dialog before any record is read, and the dialogs ask for this
    // language.
    state_.Settings.Language = u"1"_s;
    state_.CorrectionX = StartCorrectionX;
    state_.CorrectionY = StartCorrectionY;
    const QSize screen = services_.desktop->screenSize();
    state_.ScreenWidth = screen.width();
    state_.ScreenHeight = screen.height();

    const auto outcome = checkInstallation(*services_.files);
    if (const auto* problem = std::get_if<MessageText>(&outcome)) {
        services_.dialogs->message(problem->title, problem->lines, platform::Dialogs::Icon::Error);
        return false;
    }
    // The variant holds the drive here, because the message case has returned above.
    state_.InstallDrive = std::get<QChar>(outcome);
    settings::loadSettingsRecord(*services_.files, state_.InstallDrive, state_.Record);
    // A damaged port field gets its default (the settings program says so).
    state_.Record.repair();
    // Parsing comes after the repair, so the working values are taken from the repaired fields.
    state_.Settings = state_.Record.parse();
    // The record holds half the navigator's units: an XCorrection of 10 becomes 20, which one
    // press of O raises to 40.
    state_.CorrectionX = 2 * state_.Settings.XCorrection;
    state_.CorrectionY = 2 * state_.Settings.YCorrection;
    liveNavigation_->takeInUnfinishedBlock();
    return true;
}

// Prepares the window, shows it and then stays in the idle radar, so the call returns only after
// radar.run has ended. The steps rely on their order: the sound directory is set before the
// welcome prompt, and MapLoaded is cleared before the radar watches it.
void Navigator::showMainWindow()
{
    Form2& w = *window_;
    map::MapViewState& view = view_->state();
    // This is a reference into the settings, so texts set further down follow a language read in
    // the meantime.
    const QString& language = state_.Settings.Language;

    // 1. Flags and the view's start.
    state_.NavigationActive = false;
    state_.RouteModeActive = false;
    map_.MapLoaded = false;
    view.ZoomBusy = false;
    w.Frame1->hide();
    // A size to start with, with the marker at its middle, 320 by 240; showDemoMap replaces width
    // and height with those of the real picture.
    map_.MapWidth = 640;
    map_.MapHeight = 480;
    view.MarkerOnMap = {320, 240};

    // 2. Language.
    w.applyLanguage(language);
    setStatus(status::Welcome.in(language));
    voice_->setSoundDirectory(settings::soundDirectory(state_.InstallDrive, text::languageOf(language)));

    // 3. Hidden groups.
    w.Frame10->hide();
    for (QPushButton* test : w.testButtons)
        test->hide();
    state_.ReportSkipCount = 0;

    // 4. Dates.
    const QDateTime now = services_.clock->now();
    w.Datum->setText(text::shortDate(now.date()));
    w.Text7->setText(dateTimeReadout(now));

    // 5. Sliders and keys.
    w.Slider1->setValue(state_.Settings.RoutePlaySpeed);
    w.Slider3->setValue(state_.Settings.CrossSize);
    // No mode runs yet, so character keys go to the key table first; handleKey sets this anew with
    // each key.
    w.setKeyPreview(true);

    // 6. Colours.
    w.applyScreenColour(state_.Settings.ScreenColour);

    // 7. Sizes from the screen.
    const QSize screen = services_.desktop->screenSize();
    // The size is read again rather than taken from start, so the layout fits the screen as it is
    // now.
    state_.ScreenWidth = screen.width();
    state_.ScreenHeight = screen.height();
    w.applyScreen(screen);

    // 8. Shown.
    w.showMaximized();
    services_.windows->announce(&w, w.windowTitle());
    // Lets the pending show and paint events be handled before the needles are drawn and the
    // remaining steps take their time.
    platform::pumpEvents();

    // 9. The needles at speed 0 and course 0.
    w.Picture2->drawInitialNeedles(speedNeedleEnd(speedNeedleAngle(0)),
                                   compassNeedleEnd(compassNeedleAngle(0)));

    // 10. Welcome.
    if (state_.Settings.soundOn()) {
        // The welcome is only started here, so it can sound while the clock and the demo map are
        // set up; step 15 waits for it.
        voice_->startPrompt(voice_->soundDirectory() + u"Welkom5.WAV"_s);
        voice_->loadWordClips();
    }

    // 11. Clock read-outs.
    showTime();
    w.Datum->setText(dateReadout(services_.clock->now().date()));

    // 12. The demo map as background.
    showDemoMap();

    // 13.
    setStatus(status::PleaseLoadMap.in(language));

    // With no map at all, the way to maps.
    if (!firstMaps_ && !map::hasInstalledMaps(state_.InstallDrive, *services_.files)) {
        // Made once at most, as the test on firstMaps_ shows. The folder it reports is handed to
        // mapCommands_, and the language is asked for through a callback because it can change
        // while the panel is up.
        firstMaps_ = new FirstMaps(
            services_, state_.InstallDrive, [this] { return state_.Settings.Language; },
            [this](const QString& folder) { mapCommands_->madeMapsFolder = folder; }, w.Picture1);
        firstMaps_->showOver(w.Picture1->insideSize());
        // Gone as soon as a map is shown, also while the radar is still on the stack.
        mapCommands_->mapShown = [this] { firstMaps_->hide(); };
    }

    // 14. The radar turns until a map is loaded.
    IdleRadar radar(*w.Picture1, *w.Shape2, map_.MapLoaded, [this] { showTime(); });
    // Clicks and keys are handled while this call is on the stack, so a map can be loaded from
    // within it. The radar watches map_.MapLoaded itself and calls showTime to keep the clock
    // read-out going.
    radar.run();
    if (firstMaps_)
        firstMaps_->hide();

    // 15. The welcome may still be playing.
    if (state_.Settings.soundOn())
        voice_->waitPrompt(voice::PromptPassLimit);
    // Set with sound off as well, so the state after the start does not depend on whether a
    // welcome was played.
    voice_->setPromptDone(1);
}

// The sun and the D key both end here, so the colours and the status line change together.
void Navigator::showNightOrDay()
{
    nightWindow_->apply(nightSwitch_.night());
    setStatus(
        (nightSwitch_.night() ? status::NightColours : status::DayColours).in(state_.Settings.Language));
}

// The fix must have a latitude and a longitude, as both are read without a test. If either its
// date or its time is missing, the computer's clock is used for both, converted to UTC to match
// the receiver's time.
void Navigator::followTheSun(const gps::Fix& fix)
{
    // The receiver's own time where it gives one: a car computer's clock
    // may be wrong.
    const QDateTime moment =
        fix.date && fix.time
            ? QDateTime(*fix.date, QTime(fix.time->hour, fix.time->minute, fix.time->second), Qt::UTC)
            : services_.clock->now().toUTC();
    // follow answers true when the colours have to change; on other fixes the window and the
    // status line are left alone.
    if (nightSwitch_.follow(moment, gps::signedDegrees(*fix.latitude), gps::signedDegrees(*fix.longitude)))
        showNightOrDay();
}

// Called over and over by the radar, so the text is built once a second: 12:00:00.200 and
// 12:00:00.900 both become 12:00:00 and share the stored text.
void Navigator::showTime()
{
    const QTime now = services_.clock->now().time();
    const QTime second(now.hour(), now.minute(), now.second());
    if (second != timeTextSecond_) {
        timeTextSecond_ = second;
        timeText_ = timeReadout(second);
    }
    // Outside the test on purpose of the second: a box that was given another text meanwhile gets
    // the time back.
    setTextIfChanged(*window_->Tijds, timeText_);
}

// The built-in picture goes in first, so there is a picture to show even when the file cannot be
// read.
void Navigator::showDemoMap()
{
    clipper_->setPicture(demoMapPicture());
    if (const auto bytes = services_.files->read(DemoMapFile))
        clipper_->loadPicture(*bytes); // an unreadable file keeps the built-in picture
    // Map size and clip size are both taken from the picture that was actually loaded, and must be
    // set before the view is refreshed from them.
    map_.MapWidth = clipper_->width();
    map_.MapHeight = clipper_->height();
    clipper_->clipWidth = map_.MapWidth;
    clipper_->clipHeight = map_.MapHeight;
    view_->refreshView();
    view_->applyZoom();
}

// The button works as a switch: a click during navigation stops it and starts nothing.
void Navigator::navigationClick()
{
    if (state_.NavigationActive) {
        stopCurrentMode();
        return;
    }
    // Route mode ends first: route mode keeps GeoToPixel off the route
    // record, and a running play-back or track display returns before the
    // navigation loop starts.
    if (routePlayback_->routeModeOn())
        routePlayback_->leaveRouteMode();
    state_.Modes.start(Mode::Navigation);
}

// Navigation is looked at first. Route mode is asked from routePlayback_ and not from
// RouteModeActive, so it can also be left while no play-back loop runs. With neither on, nothing
// happens, which lets a click in a position box call this at any time.
void Navigator::stopCurrentMode()
{
    if (state_.NavigationActive) {
        liveNavigation_->stop();
    } else if (routePlayback_->routeModeOn()) {
        routePlayback_->leaveRouteMode();
    }
}

// During a mode the first click only ends that mode; it takes another click, with nothing running,
// to quit.
void Navigator::stopCommand()
{
    if (state_.modeRuns() || routePlayback_->routeModeOn())
        stopCurrentMode();
    else
        quitProgram();
}

// The farewell belongs to this way out alone; Escape, the close box and the system's request go
// straight to endProgram.
void Navigator::quitProgram()
{
    setStatus(status::Goodbye.in(state_.Settings.Language));
    voice_->playPrompt(u"Totziens.WAV"_s);
    endProgram();
}

void Navigator::endAskedBySystem()
{
    endProgram();
}

// Saves the route block and does nothing else: the window, the flags and the running loop stay as
// they are.
void Navigator::saveBeforeAbruptEnd()
{
    liveNavigation_->closeRouteBlock();
}

// The block is closed before the window goes and the process ends, since nothing after
// platform::endProgram could still save it.
void Navigator::endProgram()
{
    state_.StopRequested = true;
    // Navigation may be running on the call stack; it never returns to save
    // its unfinished block.
    liveNavigation_->closeRouteBlock();
    window_->hide();
    platform::endProgram(0);
}

// Starts the settings program, waits until its windows are gone and takes the record in again. If
// the start fails, the reason is shown and the settings in use stay.
void Navigator::openSettingsProgram()
{
    const QString& language = state_.Settings.Language;
    setStatus(status::ChangeSettings.in(language));
    QString reason;
    if (!services_.shell->startProgram(SettingsProgram, &reason)) {
        const MessageText box = settingsProgramFailedMessage(language, reason);
        services_.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
        return;
    }
    voice_->playPrompt(u"Instel1.WAV"_s);
    waitForSettingsProgram();

    const QString recordFile = settings::settingsFilePath(state_.InstallDrive);
    if (!services_.files->isFile(recordFile))
        return; // the old settings stay
    // A record that cannot be read again ends the command here, before the working values are
    // touched.
    if (!settings::rereadSettingsRecord(*services_.files, state_.InstallDrive, state_.Record))
        return;
    // Repair and parse run in the same order as in start, so both ways in give the same values for
    // the same record.
    state_.Record.repair();
    state_.Settings = state_.Record.parse();
    // The sliders and the doubled corrections are copies of settings, so each is set again here;
    // steps made with the correction keys since the last reading are replaced.
    window_->rou1->setValue(state_.Settings.RoutePlaySpeed);
    window_->Slider1->setValue(state_.Settings.RoutePlaySpeed);
    window_->Slider3->setValue(state_.Settings.CrossSize);
    state_.CorrectionX = 2 * state_.Settings.XCorrection;
    state_.CorrectionY = 2 * state_.Settings.YCorrection;
}

// The window takes no input while the settings program runs: neither wait
// handles events.
void Navigator::waitForSettingsProgram()
{
    // Whole seconds are compared, so the wait can be up to a second shorter than the constant:
    // begun at 100.9 it ends at 110.0, after 9.1 seconds.
    const auto seconds = [this] { return services_.clock->now().toSecsSinceEpoch(); };
    const qint64 started = seconds();
    // Without this first wait the loop below could find no window yet and take the settings
    // program for finished.
    while (seconds() - started < SettingsStartSeconds)
        QThread::msleep(SettingsPollMs);
    const auto captions = settings::settingsWindowCaptions();
    // The program can show windows under several captions, so the wait lasts until none of them
    // exists.
    while (std::ranges::any_of(captions,
                               [this](const QString& c) { return services_.windows->windowExists(c); }))
        QThread::msleep(SettingsPollMs);
}

// Has three outcomes: the guide opens, it is there but cannot be shown, or the file is missing;
// the last two have their own message.
void Navigator::openUserGuide()
{
    const QString folder = QString(state_.InstallDrive) + u":\\trakon\\"_s;
    const QString guide = QString(state_.InstallDrive) + u":\\TRAKON\\"_s + UserGuide;
    if (services_.files->isFile(guide)) {
        if (services_.shell->openDocument(folder + UserGuide, folder))
            return;
        const MessageText box = userGuideNotShownMessage(state_.Settings.Language,
                                                         services_.files->toHost(guide).value_or(guide));
        services_.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Info);
        return;
    }
    const MessageText box = userGuideMissingMessage(state_.Settings.Language);
    services_.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
}

// Looks the key up with the present mode and corrections and carries out the row found. Both the
// window and the navigation loop call it, so a command must work with a mode loop below it on the
// stack.
void Navigator::handleKey(QChar key)
{
    // Done before the lookup, so the preview follows the mode even for a key that has no command.
    window_->setKeyPreview(!state_.modeRuns());
    const KeyRow* row =
        findKeyRow(key, KeyContext{state_.modeRuns(), state_.CorrectionX, state_.CorrectionY});
    if (!row)
        return;
    const QString& language = state_.Settings.Language;
    switch (row->command) {
    case KeyCommand::EndProgram:
        // The flag is set before events are pumped, so code that runs during the pump already sees
        // the stop.
        state_.StopRequested = true;
        services_.dialogs->beep();
        platform::pumpEvents();
        endProgram();
    case KeyCommand::CorrectX:
        // The row was found only because the limit still allowed a step, so no test is needed
        // here; the sign of the argument gives the direction.
        state_.CorrectionX += row->argument;
        setStatus(correctionStatus(state_.CorrectionX, state_.CorrectionY));
        platform::pumpEvents();
        break;
    case KeyCommand::CorrectY:
        state_.CorrectionY += row->argument;
        setStatus(correctionStatus(state_.CorrectionX, state_.CorrectionY));
        platform::pumpEvents();
        break;
    case KeyCommand::ToggleSound:
        voice_->setPromptDone(1);
        if (!state_.Settings.soundOff()) {
            state_.Settings.SoundOn = SoundOff;
            setStatus(status::SoundOff.in(language));
        } else {
            state_.Settings.SoundOn = SoundOn;
            setStatus(status::SoundOn.in(language));
            // A start with sound off skips loading the word clips, so they are loaded when sound
            // comes on.
            voice_->loadWordClips();
        }
        platform::pumpEvents();
        break;
    case KeyCommand::ZoomIn:
        setStatus(status::ZoomInKey.in(language));
        view_->zoomIn();
        break;
    case KeyCommand::ZoomOut:
        setStatus(status::ZoomOutKey.in(language));
        view_->zoomOut();
        platform::pumpEvents();
        break;
    case KeyCommand::ZoomOutFull:
        view_->zoomOutFull();
        break;
    case KeyCommand::ZoomToDigit:
        // The row admits only 1 to 9 during a mode, so the digit can serve as the level directly:
        // 5 zooms to level 5.
        view_->zoomToLevel(key.digitValue());
        break;
    case KeyCommand::Nothing:
        break;
    case KeyCommand::SetSpeedUnit:
        // Changes the working value only, not the record, so reading the settings again brings
        // back the recorded unit.
        state_.Settings.SpeedUnit = QString::number(row->argument);
        if (state_.Settings.soundOn())
            voice_->reloadUnitWordClip();
        break;
    case KeyCommand::ShowInterval:
        setStatus(intervalStatus(row->argument));
        break;
    case KeyCommand::ToggleNight:
        // Flips the same switch that followTheSun consults, so a choice by hand and the sun share
        // one state.
        nightSwitch_.toggle();
        showNightOrDay();
        break;
    }
}

// A flat snapshot of state, map, view, settings and voice under fixed names, built anew at each
// call; reading it changes nothing. The drive goes in as a string because a single QChar is no
// JSON value.
QJsonObject Navigator::vars() const
{
    const map::MapViewState& view = view_->state();
    const settings::SettingsValues& s = state_.Settings;
    return {
        {u"StopRequested"_s, state_.StopRequested},
        {u"NavigationActive"_s, state_.NavigationActive},
        {u"RouteModeActive"_s, state_.RouteModeActive},
        {u"MapLoaded"_s, map_.MapLoaded},
        {u"ZoomLevel"_s, view.ZoomLevel},
        {u"MarkerX"_s, view.Marker.x},
        {u"MarkerY"_s, view.Marker.y},
        {u"MapPath"_s, map_.MapPath},
        {u"MapWidth"_s, map_.MapWidth},
        {u"MapHeight"_s, map_.MapHeight},
        {u"MapTop"_s, map_.MapTop},
        {u"MapBottom"_s, map_.MapBottom},
        {u"MapLeft"_s, map_.MapLeft},
        {u"MapRight"_s, map_.MapRight},
        {u"PromptDone"_s, voice_->promptDone()},
        {u"CorrectionX"_s, state_.CorrectionX},
        {u"CorrectionY"_s, state_.CorrectionY},
        {u"CurrentCourse"_s, state_.CurrentCourse},
        {u"CurrentSpeedKnots"_s, state_.CurrentSpeedKnots},
        {u"Language"_s, s.Language},
        {u"SoundOn"_s, s.SoundOn},
        {u"SpeedUnit"_s, s.SpeedUnit},
        {u"KeyPreview"_s, window_->keyPreview()},
        {u"InstallDrive"_s, QString(state_.InstallDrive)},
        {u"SoundDirectory"_s, voice_->soundDirectory()},
    };
}

} // namespace shell
