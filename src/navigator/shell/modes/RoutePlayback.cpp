/*
 * Plays back logged drives. Command1 enters or leaves route mode, the scroll bars choose how far
 * back to begin, and Play1 walks the route log from that moment, turning each record into
 * read-outs and a cross. Loops go through the mode switch, so none starts on top of another. A
 * step that handles events can let in a click that ends the run, which is why stopped() is asked
 * again after such steps. The read-outs carry over from record to record, and the pacer set by the
 * PlayPace slider is also handed to the track display.
 */
#include "navigator/shell/modes/RoutePlayback.h"

#include "navigator/map/MapView.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteLogReader.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/modes/StepPump.h"
#include "navigator/shell/modes/TrackDisplay.h"
#include "navigator/shell/texts/ClockTexts.h"
#include "navigator/shell/texts/RouteTexts.h"
#include "navigator/shell/texts/ShellTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/MainState.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"
#include "platform/HeldRepaints.h"
#include "platform/Platform.h"
#include "settings/SpeedUnit.h"
#include "text/CompassText.h"
#include "text/Hemisphere.h"
#include "text/RegionalFormat.h"
#include "text/TextRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <optional>
#include <utility>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

// 32767 hours reach back about 1365 days.
constexpr int HoursBackLimit = 32767;
constexpr int HoursPage = 24;
constexpr int MinutesAnHour = 60;
constexpr int MinutesPage = 10;
constexpr std::chrono::seconds ResultShown{2}; // "Zoeken klaar!" before the start moment comes back

} // namespace

// Starts from the texts already shown, so whatever a record does not give stays as it was.
gps::FixReadouts recordReadouts(const route::RouteRecord& record, const gps::FixReadouts& shown)
{
    gps::FixReadouts t = shown;
    const QDateTime moment = route::timeOfRecord(record.time);
    t.Datum = recordDateReadout(moment.date());
    t.Tijds = timeReadout(moment.time());
    t.NSText = QString(QChar::fromLatin1(record.latitudeLetter));
    t.EWText = QString(QChar::fromLatin1(record.longitudeLetter));
    t.Latid = text::formatNumber(record.latitude);
    t.Longi = text::formatNumber(record.longitude);
    t.Koers = QString::number(record.course) + u'°';
    t.Windr = text::compassText(record.course, text::CompassTexts::PlayBack);
    const settings::SpeedUnit unit = settings::speedUnitOfCode(record.speedUnit);
    // With an unknown unit code the speed and its unit word keep their previous texts, while the
    // date, position and course above are already the record's.
    if (unit == settings::SpeedUnit::Unknown)
        return t;
    t.Smode = settings::speedUnitWord(unit);
    // Whole knots as they are: through km/h and back, many would lose one.
    t.Speed = unit == settings::SpeedUnit::Knots
                  ? QString::number(record.speedKnots)
                  : QString::number(
                        qint64(settings::wholeSpeedFromKmh(record.speedKnots * settings::KmhPerKnot, unit)));
    return t;
}

// Factor 60 reads "60 x"; factor 0, a point a frame, reads "MAX".
QString paceText(int factor)
{
    return factor == 0 ? u"MAX"_s : QString::number(factor) + u" x"_s;
}

RoutePlayback::RoutePlayback(MapCommands::Parts parts, MapCommands& commands)
    : pointShown(
          [this](const QString& source, const gps::FixReadouts& shown) { journalPoint(p_, source, shown); }),
      p_(parts), commands_(commands),
      track_(std::make_unique<TrackDisplay>(parts, commands, pacer_, pointShown))
{
    Form2& w = p_.window;
    w.HScroll1->setRange(0, HoursBackLimit);
    w.HScroll1->setPageStep(HoursPage);
    // The range includes 60 itself: startMomentChanged() turns that position into one more hour.
    w.HScroll2->setRange(0, MinutesAnHour);
    w.HScroll2->setPageStep(MinutesPage);
    {
        const QSignalBlocker quiet(w.HScroll2);
        w.HScroll2->setValue(1);
    }
    w.Slider1->setRange(0, 10);
    w.ProgressBar1->setRange(0, 100);
    w.ProgressBar1->setValue(0);
    w.ProgressBar1->setTextVisible(false);
    w.Text7->setToolTip(u"Start datum/tijd van routevertoning"_s);
    w.Play1->setToolTip(u"Speel eerder verreden route af"_s);
    w.Slider1->setToolTip(u"Route afspeelsnelheid (kwadratisch!)"_s);
    w.ProgressBar1->setToolTip(u"Voortgang routevertoning"_s);
    const std::span<const int> factors = paceFactors();
    w.PlayPace->setRange(0, int(factors.size()) - 1);
    w.PlayPace->setPageStep(1);
    // The slider holds an index into paceFactors(), not a factor: 60 is step 5. It is set before
    // its handler is connected below, so the label has to be filled by hand.
    w.PlayPace->setValue(int(std::find(factors.begin(), factors.end(), StartPaceFactor) - factors.begin()));
    w.PlayPaceText->setText(paceText(pacer_.factor));

    QObject::connect(w.Command1, &QPushButton::clicked, &w, [this] { rteClick(); });
    QObject::connect(w.Play1, &QPushButton::clicked, &w, [this] { playClick(); });
    QObject::connect(w.HScroll1, &QScrollBar::valueChanged, &w, [this] { startMomentChanged(false); });
    QObject::connect(w.HScroll2, &QScrollBar::valueChanged, &w, [this] { startMomentChanged(true); });
    QObject::connect(w.rou1, &QSlider::valueChanged, &w,
                     [this](int interval) { p_.window.setStatus(pointIntervalStatus(interval)); });
    QObject::connect(w.PlayPace, &QSlider::valueChanged, &w, [this](int step) {
        pacer_.factor = paceFactors()[size_t(step)];
        p_.window.PlayPaceText->setText(paceText(pacer_.factor));
    });
}

RoutePlayback::~RoutePlayback() = default;

// Two signals end a run: StopRequested, and a newer play click, which only raises run_. Each run
// compares the number it copied at its start.
bool RoutePlayback::stopped(int run) const
{
    return p_.main.StopRequested || run != run_;
}

// A play-back that reaches its end clears RouteModeActive but leaves Frame10 on screen. The
// visible frame therefore counts too, and the next Command1 click leaves the mode instead of
// entering it again.
bool RoutePlayback::routeModeOn() const
{
    return p_.main.RouteModeActive || !p_.window.Frame10->isHidden();
}

// The flags change before the prompt plays, so a click handled during the prompt already finds the
// mode off.
void RoutePlayback::leaveRouteMode()
{
    Form2& w = p_.window;
    p_.main.RouteModeActive = false;
    p_.main.requestStop();
    w.Frame10->hide();
    w.Frame11->hide();
    w.Picture2->show();
    w.setStatus(status::RoutePlayStopped.in(p_.main.Settings.Language));
    p_.voice.playPrompt(u"Route2.WAV"_s);
}

// A toggle. On entering, RouteFileFormat "0" only opens the controls in Frame10 and waits for
// Play1; another format starts the track display at once.
void RoutePlayback::rteClick()
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    const QString& language = m.Settings.Language;
    if (routeModeOn()) {
        leaveRouteMode();
        return;
    }
    // Navigation ends: its loop and a play-back cannot both place the cross.
    // Its loop returns before the track display starts.
    if (m.NavigationActive)
        m.requestStop();
    m.RouteModeActive = true;
    m.NavigationActive = false;
    // Read before the route status replaces it, because the track display is given the status from
    // before route mode.
    const QString statusBefore = w.status();
    w.setStatus(status::RouteShow.in(language));
    p_.voice.playPrompt(u"Route1.WAV"_s);
    if (!m.RouteModeActive)
        return; // left again while the prompt played
    w.PlayPace->setToolTip(PaceToolTip.in(language));
    w.Frame11->show();
    if (m.Settings.RouteFileFormat != u"0"_s) {
        w.Frame10->hide();
        w.Picture2->show();
        // Kept in a member because the switch may start the track display only after a navigation
        // loop has returned, when this call is over.
        statusBeforeTrack_ = statusBefore;
        m.Modes.start(Mode::TrackDisplay);
        return;
    }
    w.Picture2->hide();
    w.Frame10->show();
}

// Recomputes the start moment from both scroll bars, counted back from the clock's present time.
void RoutePlayback::startMomentChanged(bool minutes)
{
    Form2& w = p_.window;
    p_.main.requestStop(); // a running play-back ends
    // Minute 60 carries into the hours: 3 h 60 min becomes 4 h 0 min, so back is 14400 seconds.
    // Both bars are silenced, or each setValue() would enter this handler again.
    if (minutes && w.HScroll2->value() == MinutesAnHour) {
        const QSignalBlocker quietMinutes(w.HScroll2);
        const QSignalBlocker quietHours(w.HScroll1);
        w.HScroll2->setValue(0);
        w.HScroll1->setValue(w.HScroll1->value() + 1);
    }
    const double back = (double(w.HScroll1->value()) * MinutesAnHour + w.HScroll2->value()) * 60;
    routeStartTime_ = route::secondsSince1995(p_.services.clock->now()) - back;
    const QDateTime moment = route::timeOfRecord(routeStartTime_);
    // The plain text is kept apart from the read-out because playRouteLog() puts it back after its
    // result text.
    startText_ = text::dateTimeText(moment);
    w.Text7->setText(startMomentReadout(moment));
}

// With no mode loop on the stack, the play-back runs inside this call. During one, the call
// returns at once and the new run begins after the old loop has returned.
void RoutePlayback::playClick()
{
    ++run_; // a running play-back ends at its next check, without its end texts
    p_.main.Modes.start(Mode::RoutePlay);
}

void RoutePlayback::showTrackFile()
{
    track_->showTrackFile(statusBeforeTrack_);
}

// Searches the log for the start moment, then shows records at the pacer's speed until the log
// ends, a stop comes or Slider1 stands at 0. Only a run that reaches the end of the log shows a
// result text.
void RoutePlayback::playRouteLog()
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    // Copied before anything handles events, so a later play click makes this run out of date.
    const int run = run_;
    m.StopRequested = false;
    m.RouteModeActive = true;
    m.NavigationActive = false;

    const QString logPath = QString(m.InstallDrive) + route::RouteLogPath;
    route::RouteLogReader reader(p_.services.files->toHost(logPath).value_or(QString()));
    // Records to advance, read from the slider at each call: position 3 gives 9, position 10 gives
    // 100. Position 0 gives 1, since a step of 0 would not advance.
    const auto step = [&w] {
        const int v = w.Slider1->value();
        return v == 0 ? 1 : v * v;
    };
    // The search for the start moment may pass a long log of older records:
    // the window has its turn meanwhile, and a stop ends it.
    const QString statusBefore = w.status();
    StepPump pump(
        [&](int percent) { w.setStatus(status::SearchingRoute.in(m.Settings.Language).arg(percent)); });
    bool searching = true;
    // Events are handled here only while searching; once records are shown, the pacer's wait does
    // that. The max() keeps an empty log from dividing by zero.
    const auto read = [&](qint64 index) -> std::optional<route::RouteRecord> {
        if (searching) {
            pump.between(double(index) / double(std::max<qint64>(1, reader.count())));
            // A stop looks like a missing record here, so stopped() is asked again after the loop
            // to tell it from the end of the log.
            if (stopped(run))
                return std::nullopt;
        }
        return reader.read(index);
    };
    route::RouteLogSearch search(read, reader.count(), routeStartTime_, step);
    // The read-outs as they stand; each record changes what it gives.
    readouts_ = shownReadouts(w);
    std::optional<double> shownTime; // the last shown record's time
    pacer_.start();
    while (!stopped(run)) {
        const std::optional<route::RouteRecord> record = search.next();
        w.ProgressBar1->setValue(search.progress());
        if (!record)
            break;
        // The exchange stands first so that the first record ends the search phase even if no
        // percentage was shown. The old status returns only if the pump had replaced it.
        if (std::exchange(searching, false) && pump.progressShown())
            w.setStatus(statusBefore);
        // The record stays as long as the drive took to the next one (a
        // log out of order waits the least).
        const std::optional<double> gap =
            shownTime ? std::optional<double>(record->time - *shownTime) : std::nullopt;
        shownTime = record->time;
        if (!pacer_.waitForNext(gap, [this, run] { return stopped(run); }) || !showRecord(*record, run))
            return; // a stop while showing ends at once
        // Tested after the record is shown: at position 0 a play-back shows a single record, and
        // moving the slider to 0 midway ends it after the current one.
        if (w.Slider1->value() == 0) {
            w.ProgressBar1->setValue(100);
            m.RouteModeActive = false;
            return;
        }
    }
    if (stopped(run))
        return; // a stop while searching, or a newer play-back
    // Still searching here means no record was shown, so the loop has not yet put the status back.
    if (searching && pump.progressShown())
        w.setStatus(statusBefore);
    w.Text7->setText(search.found() ? SearchDone : NoRouteData);
    const auto until = std::chrono::steady_clock::now() + ResultShown;
    // A loop, because an event can end a wait early. Only a newer play click cuts the two seconds
    // short; StopRequested does not.
    for (auto now = std::chrono::steady_clock::now(); now < until && run == run_;
         now = std::chrono::steady_clock::now())
        platform::waitForEvents(int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
    if (run != run_)
        return;
    // The start moment as it was chosen, unpadded.
    w.Text7->setText(startText_ + u"  "_s);
    w.ProgressBar1->setValue(0);
    m.RouteModeActive = false;
}

// Shows one record, and returns false if a stop arrived before its cross was drawn.
bool RoutePlayback::showRecord(const route::RouteRecord& record, int run)
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    // The steps pump events; the window is painted once, by the pacer's wait.
    std::optional<platform::HeldRepaints> paintedAfterTheSteps(std::in_place, w);
    readouts_ = recordReadouts(record, readouts_);

    // The cross's bitmap pixel (route mode leaves the current route record
    // alone), the course, the read-outs, then the window's turn.
    const QString latitudeLetter(QChar::fromLatin1(record.latitudeLetter));
    const QString longitudeLetter(QChar::fromLatin1(record.longitudeLetter));
    commands_.placePosition({text::signedLatitude(record.latitude, latitudeLetter),
                             text::signedLongitude(record.longitude, longitudeLetter), latitudeLetter.at(0),
                             longitudeLetter.at(0)});
    m.CurrentCourse = record.course;
    showReadouts(w, readouts_);
    platform::pumpEvents();
    // The pump may have handled a stop or a new play click; the old run must not draw its cross
    // after that.
    if (stopped(run))
        return false;

    // The cross on the moving map, or on the picture as it stands.
    map::MapView& view = p_.view;
    // The map follows the cross only with Check1 ticked and a zoom level above 0; otherwise the
    // cross moves over the still picture.
    if (w.Check1->isChecked() && view.state().ZoomLevel > 0)
        view.centreOnMarker();
    else
        view.placeOnStillMap();
    view.drawMarker();
    paintedAfterTheSteps.reset();
    pointShown(u"route"_s, readouts_);
    return true;
}

} // namespace shell
