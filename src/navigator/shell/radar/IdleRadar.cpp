#include "navigator/shell/radar/IdleRadar.h"

#include "navigator/map/MapPicture.h"
#include "navigator/shell/radar/KeptStrokes.h"
#include "navigator/shell/radar/RadarFigure.h"
#include "platform/EventPump.h"

#include <QDeadlineTimer>

namespace shell {

IdleRadar::IdleRadar(map::MapPicture& picture, QWidget& centreDot, const bool& mapLoaded,
                     std::function<void()> showTime)
    : picture_(picture), centreDot_(centreDot), mapLoaded_(mapLoaded), showTime_(std::move(showTime))
{
}

void IdleRadar::run()
{
    if (mapLoaded_)
        return;
    platform::pumpEvents();
    const QPoint centre = radarCentre(picture_.insideSize());
    KeptStrokes strokes(picture_.drawing().size());
    strokes.lay(picture_.drawing(), radarDial(centre));
    picture_.drawingChanged(strokes.takeChanged(picture_.drawing()));

    int stepsInFrame = 0;
    QDeadlineTimer frame(FrameMs);
    for (int step = 0;; step = (step + 1) % SweepSteps) {
        if (mapLoaded_)
            return;
        // Every step draws the rings again over its lines, but only a
        // frame's end is shown: the rings of its last step cover the lines
        // of all its steps as the rings of each would, and the rings lie
        // clear of the centre dot, so the frame shows the same pixels for a
        // sixth of the circles laid. Of the frame's end only the cells that
        // changed are shown again.
        const bool lastOfFrame = stepsInFrame + 1 == StepsPerFrame;
        strokes.lay(picture_.drawing(), radarSweepStep(centre, step), lastOfFrame);
        if (sweepStepShowsTime(step)) {
            const QRect dot =
                centreDot_.geometry().translated(-map::MapPicture::Border, -map::MapPicture::Border);
            picture_.eraseDrawing(dot);
            showTime_();
        }
        if (++stepsInFrame == StepsPerFrame) {
            picture_.drawingChanged(strokes.takeChanged(picture_.drawing()));
            stepsInFrame = 0;
            waitUntil(frame);
            frame = QDeadlineTimer(FrameMs);
        }
    }
}

void IdleRadar::waitUntil(const QDeadlineTimer& frame)
{
    while (!frame.hasExpired() && !mapLoaded_)
        platform::waitForEvents(int(frame.remainingTime()));
}

} // namespace shell
