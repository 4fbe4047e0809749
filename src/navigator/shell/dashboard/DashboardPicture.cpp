/*
 * Paints the fixed background of both dials once into an image, over which the needles are drawn
 * later. All drawing is in twips on a scaled painter and uses the needles' own centres and
 * dialPoint, so the scales line up with the needles. Within a dial the order counts, since each
 * step paints over the one before: face, red zone, ticks, labels, hub.
 */
#include "navigator/shell/dashboard/DashboardPicture.h"

#include "navigator/shell/dashboard/DashboardNeedles.h"
#include "navigator/shell/dashboard/DialGeometry.h"
#include "navigator/shell/dashboard/Twips.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace shell {

namespace {

// Colours of the picture; none of them is a needle colour, so the needles
// stay recognisable over every part of it.
const QColor Panel(38, 42, 48);
const QColor Rim(120, 124, 130);
const QColor Face(12, 14, 16);
const QColor Tick(190, 190, 190);
const QColor Lettering(215, 215, 205);
const QColor RedZone(170, 30, 30);
const QColor Hub(90, 90, 90);

// With the rim a dial reaches 645 twips from its centre. At centre height 650 that leaves 5 twips
// above it, and 90 between the two dials, whose centres lie 1380 apart.
constexpr double FaceRadius = 610; // twips
constexpr double RimWidth = 35;

void drawFace(QPainter& p, QPoint centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Rim);
    // The rim is a full disc; the smaller face painted over it leaves a ring 35 twips wide.
    p.drawEllipse(QPointF(centre), FaceRadius + RimWidth, FaceRadius + RimWidth);
    p.setBrush(Face);
    p.drawEllipse(QPointF(centre), FaceRadius, FaceRadius);
}

void drawTick(QPainter& p, QPoint centre, double angle, double inner, double outer, double width,
              const QColor& colour)
{
    // Flat caps end the tick exactly at inner and outer, where square or round ones would add half
    // the width at each end.
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(dialPoint(centre, angle, inner), dialPoint(centre, angle, outer));
}

void drawLabel(QPainter& p, QPoint centre, double angle, double radius, const QString& label)
{
    const QPointF at = dialPoint(centre, angle, radius);
    // The box is centred on the dial point, 200 twips to each side and 90 up and down, so the text
    // stays upright at every angle.
    const QRectF box(at.x() - 200, at.y() - 90, 400, 180);
    p.setPen(Lettering);
    p.drawText(box, Qt::AlignCenter, label);
}

void drawHub(QPainter& p, QPoint centre)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Hub);
    p.drawEllipse(QPointF(centre), 55, 55);
}

// Angle of a speed on the scale, without the needle's whole-degree cut.
double speedAngle(int speed)
{
    // Speed 50 lies at 127.5 degrees here, while the needle points at 127: the two differ by less
    // than a degree.
    return speed * 2.05 + 25;
}

void drawSpeedometer(QPainter& p)
{
    const QPoint c = SpeedDialCentre;
    drawFace(p, c);
    // The red zone above 120.
    p.setPen(QPen(RedZone, 45, Qt::SolidLine, Qt::FlatCap));
    // Radius 555 with a pen of 45 makes a band from 532.5 to 577.5, within the reach of the ticks
    // drawn over it.
    const QRectF arc(c.x() - 555, c.y() - 555, 1110, 1110);
    // Qt angles: counter-clockwise from 3 o'clock; ours: clockwise from 6.
    const auto qtAngle = [](double a) { return int((-90 - a) * 16); };
    // drawArc takes a start and a span in sixteenths of a degree. Speeds 120 and 150 lie at 271
    // and 332.5, about -361 and -422.5 for Qt, so the span is about -61.5 degrees, and negative
    // means clockwise.
    p.drawArc(arc, qtAngle(speedAngle(120)), qtAngle(speedAngle(150)) - qtAngle(speedAngle(120)));
    for (int s = 0; s <= MaxNeedleSpeed; s += 10) {
        const bool major = s % 50 == 0;
        drawTick(p, c, speedAngle(s), major ? 455 : 510, 590, major ? 30 : 18, Tick);
        if (major)
            drawLabel(p, c, speedAngle(s), 330, QString::number(s));
    }
    drawHub(p, c);
}

void drawCompass(QPainter& p)
{
    const QPoint c = CompassDialCentre;
    drawFace(p, c);
    for (int course = 0; course < 360; course += 30) {
        const bool major = course % 90 == 0;
        // Taking the angle from the needle's own function keeps each tick under the needle for
        // that course.
        drawTick(p, c, compassNeedleAngle(course), major ? 470 : 520, 590, major ? 30 : 18, Tick);
    }
    // The compass letters the system uses: N, O (oost), Z (zuid), W.
    const std::array<std::pair<int, const char*>, 4> letters{{{0, "N"}, {90, "O"}, {180, "Z"}, {270, "W"}}};
    for (const auto& [course, letter] : letters)
        drawLabel(p, c, compassNeedleAngle(course), 340, QString::fromLatin1(letter));
    drawHub(p, c);
}

} // namespace

QImage dashboardPicture()
{
    QImage picture(twipsToPixels(DashboardWidthTwips), twipsToPixels(DashboardHeightTwips),
                   QImage::Format_RGB32);
    picture.fill(Panel);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Must precede the drawing: from here on one unit is a twip, so a pen of 30 comes out two
    // pixels wide.
    p.scale(1.0 / TwipsPerPixel, 1.0 / TwipsPerPixel);
    QFont font = p.font();
    font.setPixelSize(120); // 8 pixels at the picture's scale
    font.setBold(true);
    p.setFont(font);
    drawSpeedometer(p);
    drawCompass(p);
    return picture;
}

} // namespace shell
