#include "navigator/shell/modes/TrackDisplay.h"

#include "navigator/map/MapView.h"
#include "navigator/route/GpxTrack.h"
#include "navigator/route/TrackFile.h"
#include "navigator/route/TrackMotion.h"
#include "navigator/shell/dashboard/Dashboard.h"
#include "navigator/shell/modes/RoutePlayback.h"
#include "navigator/shell/texts/RouteTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/MainState.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "platform/EventPump.h"
#include "platform/HeldRepaints.h"
#include "platform/Platform.h"

#include <QCheckBox>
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

void journalPoint(MapCommands::Parts& parts, const QString& source)
{
    // Only a test reads it: without one, its texts would be made at every
    // point for nothing.
    if (!parts.services.port)
        return;
    const map::BitmapPoint placed = parts.view.state().MarkerOnMap;
    parts.services.journal.record(u"point"_s, {{u"source"_s, source},
                                               {u"readouts"_s, readoutsJson(shownReadouts(parts.window))},
                                               {u"marker"_s, QJsonArray{placed.x, placed.y}}});
}

TrackDisplay::TrackDisplay(MapCommands::Parts parts, MapCommands& commands, FramePacer& pacer,
                           const std::function<void(const QString& source)>& pointShown)
    : p_(parts), commands_(commands), pacer_(pacer), pointShown_(pointShown)
{
}

bool TrackDisplay::stopped(int run) const
{
    return p_.main.StopRequested || run != run_;
}

void TrackDisplay::showTrackFile()
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    const QString& language = m.Settings.Language;
    const int run = ++run_;
    m.RouteModeActive = true;
    m.NavigationActive = false;
    m.StopRequested = true;
    w.Frame10->hide();
    w.Picture2->show();

    w.setStatus(status::SelectTrackFile.in(language));
    const std::optional<QString> chosen =
        p_.services.dialogs->openFile(QString(), TrackFileFilter, QString());
    std::optional<QByteArray> bytes;
    if (chosen && !chosen->isEmpty() && p_.services.files->isFile(*chosen))
        bytes = p_.services.files->read(*chosen, route::TrackFileReadLimit + 1);
    if (!bytes || bytes->size() > route::TrackFileReadLimit) {
        const text::MessageText box = trackFileMissingMessage(language);
        p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
        m.RouteModeActive = false;
        return;
    }
    // A GPX file is read whole first: one that cannot be read shows nothing.
    std::optional<TrackSteps> steps;
    if (route::isGpxFileName(*chosen)) {
        auto read = route::readGpx(*bytes);
        if (const auto* fault = std::get_if<route::GpxFault>(&read)) {
            const text::MessageText box = gpxUnreadableMessage(language, fault->line, fault->reason);
            p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
            m.RouteModeActive = false;
            return;
        }
        steps.emplace(std::get<std::vector<route::GpxPoint>>(std::move(read)), m.Settings.GmtOffset);
    } else {
        steps.emplace(*bytes, route::trackLayoutOf(*chosen));
    }
    w.setStatus(status::ShowDrivenRoute.in(language));
    m.StopRequested = false;

    route::PointInterval interval;
    route::TrackMotion motion; // each file's first point measures from the origin
    pacer_.start();
    while (!stopped(run)) {
        std::optional<route::TrackPoint> point;
        if (!steps->next(&point)) {
            // Every step has been shown.
            w.Speed->setText(u"000"_s);
            w.Smode->setText(u"End"_s);
            m.RouteModeActive = false;
            w.setStatus(status::RoutePlayReady.in(language));
            return;
        }
        if (interval.examine(w.rou1->value()) && point)
            showPoint(*point, motion);
        platform::pumpEvents();
    }
    if (run != run_)
        return; // a newer display runs
    w.setStatus(QString());
    m.RouteModeActive = false;
}

void TrackDisplay::showPoint(const route::TrackPoint& point, route::TrackMotion& motion)
{
    Form2& w = p_.window;
    MainState& m = p_.main;
    map::MapView& view = p_.view;
    // The steps pump events; the window is painted once, by the pacer's wait.
    std::optional<platform::HeldRepaints> paintedAfterTheSteps(std::in_place, w);

    // 1-3. The texts of the point, placed as they read.
    gps::FixReadouts shown = shownReadouts(w);
    shown.Tijds = point.Tijds;
    shown.Datum = point.Datum;
    shown.Latid = point.Latid;
    shown.Longi = point.Longi;
    shown.NSText = point.NSText;
    shown.EWText = point.EWText;
    showReadouts(w, shown);
    commands_.geoToPixel();

    // 4. Course from the cross's last bitmap pixel; speed from the last
    // point's position.
    const map::BitmapPoint at = view.state().MarkerOnMap;
    const route::TrackCourse course = motion.course(at.x, at.y);
    m.CurrentCourse = course.degrees;
    const map::TypedPosition typed =
        map::readTypedPosition({w.Latid->text(), w.Longi->text(), w.NSText->text(), w.EWText->text()});
    const map::GeoPosition position = typed.position.value_or(map::GeoPosition{});
    const route::TrackSpeed speed =
        motion.speed(w.Tijds->text(), position.latitude, position.longitude, m.Settings.speedUnit());
    shown = shownReadouts(w);
    shown.Koers = course.Koers;
    shown.Windr = course.Windr;
    shown.Speed = speed.Speed;
    if (speed.Smode)
        shown.Smode = *speed.Smode;
    showReadouts(w, shown);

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
    pointShown_(u"track"_s);
    pacer_.wait();
}

} // namespace shell
