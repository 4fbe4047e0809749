#include "navigator/shell/IdleRadar.h"

#include "navigator/map/MapPicture.h"
#include "navigator/shell/RadarFigure.h"
#include "platform/EventPump.h"

#include <QDeadlineTimer>
#include <QPainter>

namespace shell {

namespace {

// Paints strokes onto the drawing (the rings only with withRings); gives
// the rectangle the lines touched (the rings only restore pixels that
// earlier lines covered).
QRect paint(QImage& drawing, const std::vector<RadarStroke>& strokes, bool withRings = true)
{
    QPainter painter(&drawing);
    QRect touched;
    for (const auto& stroke : strokes) {
        if (const auto* line = std::get_if<RadarLine>(&stroke)) {
            painter.setPen(QPen(line->colour, 0));
            painter.drawLine(line->from, line->to);
            touched |= QRect(line->from, line->to).normalized().adjusted(-1, -1, 1, 1);
        } else if (const auto* circle = std::get_if<RadarCircle>(&stroke); circle && withRings) {
            painter.setPen(QPen(circle->colour, 0));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(circle->centre, circle->radius, circle->radius);
        }
    }
    return touched;
}

} // namespace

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
    QRect previous = paint(picture_.drawing(), radarDial(centre));
    picture_.drawingChanged(previous);

    QRect current;
    int stepsInFrame = 0;
    QDeadlineTimer frame(FrameMs);
    for (;;) {
        for (int step = 0; step < SweepSteps; ++step) {
            if (mapLoaded_)
                return;
            // Every step draws the rings again over its lines, but only a
            // frame's end is shown: the rings of its last step cover the
            // lines of all its steps as the rings of each would, and the
            // rings lie clear of the centre dot, so the frame shows the same
            // pixels for a sixth of the circles drawn.
            const bool lastOfFrame = stepsInFrame + 1 == StepsPerFrame;
            current |= paint(picture_.drawing(), radarSweepStep(centre, step), lastOfFrame);
            if (sweepStepShowsTime(step)) {
                const QRect dot =
                    centreDot_.geometry().translated(-map::MapPicture::Border, -map::MapPicture::Border);
                picture_.eraseDrawing(dot);
                showTime_();
            }
            if (++stepsInFrame == StepsPerFrame) {
                // The rings drawn now also restore what the last frame's
                // lines had covered.
                picture_.drawingChanged(current | previous);
                previous = current;
                current = QRect();
                stepsInFrame = 0;
                waitUntil(frame);
                frame = QDeadlineTimer(FrameMs);
            }
        }
    }
}

void IdleRadar::waitUntil(const QDeadlineTimer& frame)
{
    while (!frame.hasExpired() && !mapLoaded_)
        platform::waitForEvents(int(frame.remainingTime()));
}

} // namespace shell
