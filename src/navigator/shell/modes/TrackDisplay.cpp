#include "navigator/shell/modes/TrackDisplay.h"

#include "navigator/map/MapFolder.h"
#include "navigator/map/MapView.h"
#include "navigator/route/GpxTrack.h"
#include "navigator/route/TrackFile.h"
#include "navigator/route/TrackMotion.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/modes/StepPump.h"
#include "navigator/shell/texts/RouteTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/MainState.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "platform/EventPump.h"
#include "platform/HeldRepaints.h"
#include "platform/Platform.h"
#include "text/TextRules.h"

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QJsonArray>
#include <QLineEdit>
#include <QSlider>

#include <optional>

namespace shell {

using namespace Qt::StringLiterals;

namespace {

// The steps of a display, one a turn of the point interval: the lines of a
// receiver's text file (a point or not), or the points of a GPX file.
class TrackSteps {
public:
    TrackSteps(const QByteArray& bytes, route::TrackLayout layout) : lines_(bytes), layout_(layout) {}
    TrackSteps(std::vector<route::GpxPoint> points, int gmtOffset)
        : lines_(QByteArrayView()), gpx_(std::move(points)), gmtOffset_(gmtOffset)
    {
    }

    // False after the last step; *point is the step's point, if it is one.
    bool next(std::optional<route::TrackPoint>* point)
    {
        if (gpx_) {
            if (at_ >= gpx_->size())
                return false;
            *point = route::gpxTrackPoint((*gpx_)[at_++], gmtOffset_);
            return true;
        }
        const std::optional<QByteArrayView> line = lines_.next();
        if (!line)
            return false;
        *point = route::readTrackPoint(*line, layout_);
        return true;
    }

private:
    route::TrackLines lines_;
    route::TrackLayout layout_ = route::TrackLayout::Pcx5;
    std::optional<std::vector<route::GpxPoint>> gpx_;
    size_t at_ = 0;
    int gmtOffset_ = 0;
};

} // namespace

void journalPoint(MapCommands::Parts& parts, const QString& source, const gps::FixReadouts& shown)
{
    // Only a test reads it: without one, its texts would be made at every
    // point for nothing.
    if (!parts.services.port)
        return;
    const map::BitmapPoint placed = parts.view.state().MarkerOnMap;
    parts.services.journal.record(u"point"_s, {{u"source"_s, source},
                                               {u"readouts"_s, readoutsJson(shown)},
                                               {u"marker"_s, QJsonArray{placed.x, placed.y}}});
}

TrackDisplay::TrackDisplay(MapCommands::Parts parts, MapCommands& commands, PointPacer& pacer,
                           const PointShown& pointShown)
    : p_(parts), commands_(commands), pacer_(pacer), pointShown_(pointShown)
{
}

void TrackDisplay::ended()
{
    p_.main.RouteModeActive = false;
    p_.window.Frame11->hide();
}

QString TrackDisplay::trackFolder() const
{
    if (!lastTrackFolder_.isEmpty() && p_.services.files->isDirectory(lastTrackFolder_))
        return lastTrackFolder_;
    // A receiver's files are copied or downloaded into the user's own folders.
    return p_.services.files->toDos(QDir::homePath());
}

void TrackDisplay::showTrackFile(const QString& statusOnCancel)
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    const QString& language = m.Settings.Language;
    // Cleared before the first step that handles events: a stop from then
    // on ends this display, also while the file is chosen or read.
    m.StopRequested = false;
    m.RouteModeActive = true;
    m.NavigationActive = false;
    w.Frame10->hide();
    w.Picture2->show();

    w.setStatus(status::SelectTrackFile.in(language));
    const std::optional<QString> chosen =
        p_.services.dialogs->openFile(TrackDialogTitle.in(language), TrackFileFilter, trackFolder());
    if (m.StopRequested)
        return; // stopped while the dialog was open
    if (!chosen || chosen->isEmpty()) {
        // Cancelled: the user changed their mind, nothing is wrong.
        w.setStatus(statusOnCancel);
        ended();
        return;
    }
    std::optional<QByteArray> bytes;
    if (p_.services.files->isFile(*chosen)) {
        bytes = p_.services.files->read(*chosen, route::TrackFileReadLimit + 1);
        lastTrackFolder_ = map::folderOf(*chosen);
    }
    if (!bytes || bytes->size() > route::TrackFileReadLimit) {
        const text::MessageText box = trackFileMissingMessage(language);
        p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
        ended();
        return;
    }
    // A GPX file is read whole first: one that cannot be read shows nothing.
    std::optional<TrackSteps> steps;
    if (route::isGpxFileName(*chosen)) {
        // A large file takes seconds: read in steps, with the window's turn
        // between them.
        route::GpxReader reader(*bytes);
        StepPump pump([&](int percent) { w.setStatus(status::ReadingTrackFile.in(language).arg(percent)); });
        while (reader.readSome(route::GpxReader::TokensAStep)) {
            pump.between(reader.fraction());
            if (m.StopRequested)
                return; // route mode was left meanwhile
        }
        auto read = reader.result();
        if (const auto* fault = std::get_if<route::GpxFault>(&read)) {
            const text::MessageText box = gpxUnreadableMessage(language, fault->line, fault->reason);
            p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
            ended();
            return;
        }
        steps.emplace(std::get<std::vector<route::GpxPoint>>(std::move(read)), m.Settings.GmtOffset);
    } else {
        steps.emplace(*bytes, route::trackLayoutOf(*chosen));
    }
    w.setStatus(status::ShowDrivenRoute.in(language));

    route::PointInterval interval;
    route::TrackMotion motion; // each file's first point measures from the origin
    // The read-outs as they stand; each point changes what it gives.
    readouts_ = shownReadouts(w);
    std::optional<std::chrono::seconds> shownTime; // the last shown point's time of day
    pacer_.start();
    while (!m.StopRequested) {
        std::optional<route::TrackPoint> point;
        if (!steps->next(&point)) {
            // Every step has been shown.
            readouts_.Speed = u"000"_s;
            readouts_.Smode = u"End"_s;
            showReadouts(w, readouts_);
            ended();
            w.setStatus(status::RoutePlayReady.in(language));
            return;
        }
        if (interval.examine(w.rou1->value()) && point) {
            const std::optional<double> gap =
                shownTime ? std::optional<double>(route::timeOfDayStep(*shownTime, point->timeOfDay).count())
                          : std::nullopt;
            shownTime = point->timeOfDay;
            if (!pacer_.waitForNext(gap, [&m] { return m.StopRequested; }))
                break;
            showPoint(*point, motion);
        }
        platform::pumpEvents();
    }
    w.setStatus(QString());
    ended();
}

void TrackDisplay::showPoint(const route::TrackPoint& point, route::TrackMotion& motion)
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    map::MapView& view = p_.view;
    // The steps pump events; the window is painted once, by the pacer's wait.
    std::optional<platform::HeldRepaints> paintedAfterTheSteps(std::in_place, w);

    // 1-3. The texts of the point; its position placed from its degrees.
    const map::TypedPosition typed = map::positionOfDegrees(
        point.latitude, point.longitude, {point.Latid, point.Longi, point.NSText, point.EWText});
    readouts_.Tijds = point.Tijds;
    readouts_.Datum = point.Datum;
    readouts_.Latid = typed.texts.latitude;
    readouts_.Longi = typed.texts.longitude;
    readouts_.NSText = typed.texts.ns;
    readouts_.EWText = typed.texts.ew;
    if (typed.position)
        commands_.placePosition(*typed.position);

    // 4. Course from the cross's last bitmap pixel; speed from the last
    // point's position; the needles as navigation turns them.
    const map::BitmapPoint at = view.state().MarkerOnMap;
    const route::TrackCourse course = motion.course(at.x, at.y);
    m.CurrentCourse = course.degrees;
    const map::GeoPosition position = typed.position.value_or(map::GeoPosition{});
    const settings::SpeedUnit unit = m.Settings.speedUnit();
    const route::TrackSpeed speed =
        motion.speed(point.timeOfDay, position.latitude, position.longitude, unit);
    readouts_.Koers = course.Koers;
    readouts_.Windr = course.Windr;
    readouts_.Speed = speed.Speed;
    if (speed.Smode)
        readouts_.Smode = *speed.Smode;
    showReadouts(w, readouts_);
    w.Picture2->drawNeedles(speedNeedleEnd(speedNeedleAngle(int(text::leadingNumber(speed.Speed)))),
                            compassNeedleEnd(compassNeedleAngle(course.degrees)));

    // 5-7. Keys again, the cross, the window in front.
    w.setKeyPreview(true);
    if (w.Check1->isChecked() && view.state().ZoomLevel > 0)
        view.centreOnMarker();
    else
        view.placeOnStillMap();
    view.drawMarker();
    if (!w.isVisible())
        w.show();
    paintedAfterTheSteps.reset();
    pointShown_(u"track"_s, readouts_);
}

} // namespace shell
