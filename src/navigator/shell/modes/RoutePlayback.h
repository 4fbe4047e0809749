#pragma once
// Route mode of the main window: RTE switches it on and off; the route
// panel Frame10 chooses the start moment (hours and minutes back from now)
// and plays the route log from there with PLAY; with RouteFileFormat not
// "0", RTE shows a receiver's track file instead (TrackDisplay). Every
// shown record fills the read-outs as navigation does, places the cross
// and is painted before the next one is shown.

#include "navigator/gps/FixReadouts.h"
#include "navigator/route/RouteRecord.h"
#include "navigator/shell/commands/MapCommands.h"
#include "navigator/shell/modes/PointPacer.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

namespace shell {

class TrackDisplay;

// The read-outs of a played record: its date "dd-mm-yy " and time
// "hh:mm:ss", hemispheres, latitude and longitude in the regional number
// format, the course with "°" and its compass text, the speed by the
// record's unit character from its whole knots (not padded). A record
// with an unknown unit character leaves Speed and Smode as shown.
gps::FixReadouts recordReadouts(const route::RouteRecord& record, const gps::FixReadouts& shown);
// The pace factor as PlayPaceText shows it: "60 x", "MAX" for a point a frame.
QString paceText(int factor);

class RoutePlayback {
public:
    RoutePlayback(MapCommands::Parts parts, MapCommands& commands);
    ~RoutePlayback();

    // RTE: leaves route mode when it is on; else enters it: the panel, or
    // the track display.
    void rteClick();
    // Route mode is on while a play-back or the track display runs, and
    // while the route panel is shown: the panel stays after a play-back has
    // ended, and RTE or STOP then closes it rather than starting anew or
    // ending the program.
    bool routeModeOn() const;
    // RTE, STOP or a click on a coordinate read-out in route mode: a running
    // play-back ends at its next check, the panel gives way to the
    // dashboard.
    void leaveRouteMode();
    // PLAY: the route log from the start moment, every v x v-th record at
    // Slider1's v (v = 0: the first alone); during a play-back it starts
    // that one anew.
    void playClick();
    // The loops the mode switch runs: the play-back that PLAY asked for,
    // and the track display.
    void playRouteLog();
    void showTrackFile();
    // A change of HScroll1 (hours) or HScroll2 (minutes): the start moment.
    void startMomentChanged(bool minutes);

    // Seconds since 1 January 1995 00:00:00; records at or after it play.
    double routeStartTime() const { return routeStartTime_; }
    // The pace of both modes; PlayPace sets its factor.
    PointPacer& pacer() { return pacer_; }
    // Told of every shown record or track point ("route" or "track") with
    // the read-outs it shows, once its cross is drawn; journals the `point`
    // event.
    std::function<void(const QString& source, const gps::FixReadouts& shown)> pointShown;

private:
    // False when a stop came while showing.
    bool showRecord(const route::RouteRecord& record, int run);
    bool stopped(int run) const;

    MapCommands::Parts p_;
    MapCommands& commands_;
    PointPacer pacer_;
    std::unique_ptr<TrackDisplay> track_;
    gps::FixReadouts readouts_; // the texts the read-outs show
    double routeStartTime_ = 0;
    QString startText_; // the start moment as chosen, unpadded; empty until then
    int run_ = 0;       // each PLAY counts one; an older play ends at its next check
    // The status line before RTE chose the track display: shown again when
    // its file dialog is cancelled.
    QString statusBeforeTrack_;
};

} // namespace shell
