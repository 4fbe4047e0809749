#pragma once
// The pace of the route play-back and the track display: a shown point
// stays for the time to the next shown point on the points' own clock,
// compressed by a factor the user chooses (60 times real time at first),
// but at least a display frame, so that each point is painted before the
// next and the cross moves along the route, and at most LongestPointWait:
// a stop on the way, or the night between two drives, is not waited out.

#include <chrono>
#include <functional>
#include <optional>
#include <span>

namespace shell {

// The factors the user steps through, in times real time; the last, 0, is
// a point a frame, as fast as the points can be painted.
std::span<const int> paceFactors();
inline constexpr int StartPaceFactor = 60;
inline constexpr std::chrono::milliseconds LongestPointWait{2000};

// How long a point stays when the next lies gapSeconds later on the
// points' clock: the gap divided by factor (none or factor 0: a frame),
// never less than frame nor more than LongestPointWait.
std::chrono::milliseconds pointWait(std::optional<double> gapSeconds, int factor,
                                    std::chrono::milliseconds frame);

class PointPacer {
public:
    std::chrono::milliseconds frame{16}; // about 60 points a second at most
    int factor = StartPaceFactor;        // times real time; 0: a point a frame

    // A run of points begins: its first point is shown at once.
    void start();
    // Waits, handling events, until the next point is due: its gap after
    // the point shown last (see pointWait; a change of factor meanwhile
    // counts at once). False, at once, when stopped() becomes true.
    bool waitForNext(std::optional<double> gapSeconds, const std::function<bool()>& stopped);

private:
    std::chrono::steady_clock::time_point lastShown_;
    bool first_ = true;
};

} // namespace shell
