#include "navigator/shell/modes/RoutePlayback.h"

#include "navigator/gps/CompassText.h"
#include "navigator/map/MapView.h"
#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteLogReader.h"
#include "navigator/shell/dashboard/Dashboard.h"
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
#include "text/RegionalFormat.h"
#include "text/TextRules.h"

#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <optional>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

constexpr int HoursBackLimit = 32767;
constexpr int HoursPage = 24;
constexpr int MinutesAnHour = 60;
constexpr int MinutesPage = 10;
constexpr int LastCompassNorth = 21;           // 0 to 21 degrees read " N " in the play-back
constexpr std::chrono::seconds ResultShown{2}; // "Zoeken klaar!" before the start moment comes back

} // namespace

QString playedCompassText(int courseDegrees)
{
    if (courseDegrees >= 0 && courseDegrees <= LastCompassNorth)
        return u" N "_s;
    return gps::compassText(courseDegrees);
}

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
    t.Windr = playedCompassText(record.course);
    const double knots = record.speedKnots;
    switch (record.speedUnit) {
    case '1':
        t.Smode = u"kmh"_s;
        t.Speed = QString::number(qint64(text::intOf(knots * 1.852)));
        break;
    case '2':
        t.Smode = u"mph"_s;
        t.Speed = QString::number(qint64(text::intOf(knots * 1.852 / 1.654)));
        break;
    case '3':
        t.Smode = u"kts"_s;
        t.Speed = QString::number(record.speedKnots);
        break;
    default:
        break;
    }
    return t;
}

void FramePacer::start()
{
    last_ = std::chrono::steady_clock::now();
}

void FramePacer::wait()
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point due = last_ + frame;
    platform::pumpEvents();
    for (Clock::time_point now = Clock::now(); now < due; now = Clock::now())
        platform::waitForEvents(int(std::chrono::ceil<std::chrono::milliseconds>(due - now).count()));
    last_ = Clock::now();
}

RoutePlayback::RoutePlayback(MapCommands::Parts parts, MapCommands& commands)
    : pointShown([this](const QString& source) { journalPoint(p_, source); }), p_(parts), commands_(commands),
      track_(std::make_unique<TrackDisplay>(parts, commands, pacer_, pointShown))
{
    Form2& w = p_.window;
    w.HScroll1->setRange(0, HoursBackLimit);
    w.HScroll1->setPageStep(HoursPage);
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

    QObject::connect(w.Command1, &QPushButton::clicked, &w, [this] { rteClick(); });
    QObject::connect(w.Play1, &QPushButton::clicked, &w, [this] { playRouteLog(); });
    QObject::connect(w.HScroll1, &QScrollBar::valueChanged, &w, [this] { startMomentChanged(false); });
    QObject::connect(w.HScroll2, &QScrollBar::valueChanged, &w, [this] { startMomentChanged(true); });
    QObject::connect(w.rou1, &QSlider::valueChanged, &w,
                     [this](int interval) { p_.window.setStatus(pointIntervalStatus(interval)); });
}

RoutePlayback::~RoutePlayback() = default;

bool RoutePlayback::stopped(int run) const
{
    return p_.main.StopRequested || run != run_;
}

bool RoutePlayback::routeModeOn() const
{
    return p_.main.RouteModeActive || !p_.window.Frame10->isHidden();
}

void RoutePlayback::leaveRouteMode()
{
    Form2& w = p_.window;
    p_.main.RouteModeActive = false;
    p_.main.StopRequested = true;
    w.Frame10->hide();
    w.Picture2->show();
    w.setStatus(status::RoutePlayStopped.in(p_.main.Settings.Language));
    p_.voice.playPrompt(u"Route2.WAV"_s);
}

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
    if (m.NavigationActive)
        m.StopRequested = true;
    m.RouteModeActive = true;
    m.NavigationActive = false;
    w.setStatus(status::RouteShow.in(language));
    p_.voice.playPrompt(u"Route1.WAV"_s);
    if (m.Settings.RouteFileFormat != u"0"_s) {
        w.Frame10->hide();
        w.Picture2->show();
        track_->showTrackFile();
        return;
    }
    w.Picture2->hide();
    w.Frame10->show();
}

void RoutePlayback::startMomentChanged(bool minutes)
{
    Form2& w = p_.window;
    p_.main.StopRequested = true; // a running play-back ends
    if (minutes && w.HScroll2->value() == MinutesAnHour) {
        const QSignalBlocker quietMinutes(w.HScroll2);
        const QSignalBlocker quietHours(w.HScroll1);
        w.HScroll2->setValue(0);
        w.HScroll1->setValue(w.HScroll1->value() + 1);
    }
    const double back = (double(w.HScroll1->value()) * MinutesAnHour + w.HScroll2->value()) * 60;
    routeStartTime_ = route::secondsSince1995(p_.services.clock->now()) - back;
    w.Text7->setText(startMomentReadout(route::timeOfRecord(routeStartTime_)));
}

void RoutePlayback::playRouteLog()
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    const int run = ++run_;
    m.RouteModeActive = true;
    m.NavigationActive = false;

    const QString logPath = QString(m.InstallDrive) + route::RouteLogPath;
    route::RouteLogReader reader(p_.services.files->toHost(logPath).value_or(QString()));
    m.StopRequested = false;
    const auto step = [&w] {
        const int v = w.Slider1->value();
        return v == 0 ? 1 : v * v;
    };
    route::RouteLogSearch search([&reader](qint64 index) { return reader.read(index); }, reader.count(),
                                 routeStartTime_, step);
    pacer_.start();
    while (!stopped(run)) {
        const std::optional<route::RouteRecord> record = search.next();
        w.ProgressBar1->setValue(search.progress());
        if (!record)
            break;
        if (!showRecord(*record, run))
            return; // a stop while showing ends at once
        if (w.Slider1->value() == 0) {
            w.ProgressBar1->setValue(100);
            m.RouteModeActive = false;
            return;
        }
    }
    if (run != run_)
        return; // a newer play-back runs
    const QString startText = w.Text7->text();
    w.Text7->setText(search.found() ? SearchDone : NoRouteData);
    const auto until = std::chrono::steady_clock::now() + ResultShown;
    for (auto now = std::chrono::steady_clock::now(); now < until; now = std::chrono::steady_clock::now())
        platform::waitForEvents(int(std::chrono::ceil<std::chrono::milliseconds>(until - now).count()));
    if (run != run_)
        return;
    w.Text7->setText(startText);
    w.ProgressBar1->setValue(0);
    m.RouteModeActive = false;
}

bool RoutePlayback::showRecord(const route::RouteRecord& record, int run)
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    // The steps pump events; the window is painted once, by the pacer's wait.
    std::optional<platform::HeldRepaints> paintedAfterTheSteps(std::in_place, w);
    const gps::FixReadouts texts = recordReadouts(record, shownReadouts(w));

    // 1-2. Date, time and position; 3. the cross's bitmap pixel (route mode
    // leaves the current route record alone).
    gps::FixReadouts shown = shownReadouts(w);
    shown.Datum = texts.Datum;
    shown.Tijds = texts.Tijds;
    shown.NSText = texts.NSText;
    shown.EWText = texts.EWText;
    shown.Latid = texts.Latid;
    shown.Longi = texts.Longi;
    showReadouts(w, shown);
    const auto sign = [](char letter, char negative) {
        return letter == negative || letter == 'Z' ? -1.0 : 1.0;
    };
    commands_.placePosition({sign(record.latitudeLetter, 'S') * record.latitude,
                             sign(record.longitudeLetter, 'W') * record.longitude,
                             QChar::fromLatin1(record.latitudeLetter),
                             QChar::fromLatin1(record.longitudeLetter)});

    // 4. Course; 5. the window's turn; 6. speed.
    m.CurrentCourse = record.course;
    shown.Koers = texts.Koers;
    shown.Windr = texts.Windr;
    showReadouts(w, shown);
    platform::pumpEvents();
    shown = shownReadouts(w);
    shown.Speed = texts.Speed;
    shown.Smode = texts.Smode;
    showReadouts(w, shown);
    if (stopped(run))
        return false;

    // 8-9. The cross on the moving map, or on the picture as it stands.
    map::MapView& view = p_.view;
    if (w.Check1->isChecked() && view.state().ZoomLevel > 0)
        view.centreOnMarker();
    else
        view.placeOnStillMap();
    view.drawMarker();
    paintedAfterTheSteps.reset();
    pointShown(u"route"_s);
    pacer_.wait();
    return !stopped(run);
}

} // namespace shell
