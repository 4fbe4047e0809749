#pragma once
// ShowTrackFile: a track file from a receiver's PC software, picked in the
// file dialog, shown point by point on the map with the read-outs filled
// and course and speed derived from the points, every rou1-th line
// examined. It ends after the file's last line, or at a stop.

#include "navigator/gps/FixReadouts.h"
#include "navigator/shell/commands/MapCommands.h"

#include <functional>

namespace route {
struct TrackPoint;
class TrackMotion;
} // namespace route

namespace shell {

class PointPacer;

class TrackDisplay {
public:
    using PointShown = std::function<void(const QString& source, const gps::FixReadouts& shown)>;
    // pointShown is told of every shown point.
    TrackDisplay(MapCommands::Parts parts, MapCommands& commands, PointPacer& pacer,
                 const PointShown& pointShown);
    // statusOnCancel: the status line to show again when the dialog is
    // cancelled.
    void showTrackFile(const QString& statusOnCancel);

private:
    void showPoint(const route::TrackPoint& point, route::TrackMotion& motion);
    // Route mode off; the pace gives way.
    void ended();
    // The folder the dialog opens in: that of the last track file shown,
    // else the user's home folder.
    QString trackFolder() const;

    MapCommands::Parts p_;
    MapCommands& commands_;
    PointPacer& pacer_;
    const PointShown& pointShown_;
    gps::FixReadouts readouts_; // the texts the read-outs show
    QString lastTrackFolder_;
};

// The `point` event of the journal under automation: the source ("route"
// or "track"), the read-outs shown and the bitmap pixel placed.
void journalPoint(MapCommands::Parts& parts, const QString& source, const gps::FixReadouts& shown);

} // namespace shell
