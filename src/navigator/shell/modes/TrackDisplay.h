#pragma once
// ShowTrackFile: a track file from a receiver's PC software, picked in the
// file dialog, shown point by point on the map with the read-outs filled
// and course and speed derived from the points, every rou1-th line
// examined. It ends after the file's last line, or at a stop.

#include "navigator/shell/commands/MapCommands.h"

#include <functional>

namespace route {
struct TrackPoint;
class TrackMotion;
} // namespace route

namespace shell {

class FramePacer;

class TrackDisplay {
public:
    // pointShown is told of every shown point.
    TrackDisplay(MapCommands::Parts parts, MapCommands& commands, FramePacer& pacer,
                 const std::function<void(const QString& source)>& pointShown);
    void showTrackFile();

private:
    void showPoint(const route::TrackPoint& point, route::TrackMotion& motion);

    MapCommands::Parts p_;
    MapCommands& commands_;
    FramePacer& pacer_;
    const std::function<void(const QString&)>& pointShown_;
};

// The `point` event of the journal under automation: the source ("route"
// or "track"), the read-outs as shown and the bitmap pixel placed.
void journalPoint(MapCommands::Parts& parts, const QString& source);

} // namespace shell
