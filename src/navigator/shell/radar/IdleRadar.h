#pragma once
// The idle radar: a radar dial drawn straight over the map picture and a
// sweep that turns until a map is loaded. The sweep advances a few of its
// half-degree steps each frame and waits for the next frame in the event
// loop, so the window keeps handling input and the radar costs little.

#include <functional>

class QDeadlineTimer;
class QWidget;

namespace map {
class MapPicture;
}

namespace shell {

class IdleRadar {
public:
    // Twenty frames a second: each frame's repaint, not the strokes laid,
    // is most of the radar's cost, and the frame rate sets it (about 1 % of
    // a core at this one).
    static constexpr int FrameMs = 50;
    static constexpr int StepsPerFrame = 9; // 4.5 degrees a frame: a turn in 4 s

    // picture: where it draws; centreDot: the shape repainted every tenth
    // degree; mapLoaded: read before every step; showTime: called with the
    // centre dot (the clock read-out).
    IdleRadar(map::MapPicture& picture, QWidget& centreDot, const bool& mapLoaded,
              std::function<void()> showTime);

    // Draws the dial and turns the sweep; returns as soon as a map is
    // loaded. Draws nothing when one is loaded already.
    void run();

private:
    // Handles events until the frame is over (or a map has been loaded).
    void waitUntil(const QDeadlineTimer& frame);

    map::MapPicture& picture_;
    QWidget& centreDot_;
    const bool& mapLoaded_;
    std::function<void()> showTime_;
};

} // namespace shell
