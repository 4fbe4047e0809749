#pragma once
// ShowTrackFile: a track file from a receiver's PC software, picked in the
// file dialog, shown point by point on the map with the read-outs filled
// and course and speed derived from the points, every rou1-th line
// examined. It ends after the file's last line, or at a stop.

#include "navigator/shell/MapCommands.h"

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
    // statusOnCancel: the status line to show again when the dialog is
    // cancelled.
    void showTrackFile(const QString& statusOnCancel);

private:
    void showPoint(const route::TrackPoint& point, route::TrackMotion& motion);
    bool stopped(int run) const;
    // The folder the dialog opens in: that of the last track file shown,
    // else the user's home folder.
    QString trackFolder() const;

    MapCommands::Parts p_;
    MapCommands& commands_;
    FramePacer& pacer_;
    const std::function<void(const QString&)>& pointShown_;
    int run_ = 0;
    QString lastTrackFolder_;
};

// The `point` event of the journal under automation: the source ("route"
// or "track"), the read-outs as shown and the bitmap pixel placed.
void journalPoint(MapCommands::Parts& parts, const QString& source);

} // namespace shell
