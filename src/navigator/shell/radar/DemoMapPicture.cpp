/*
 * Paints a fixed town plan in layers, where the order alone decides what covers what. The river
 * goes over the streets and hides them, the main roads go over the river, and the bridges and the
 * railway come last. Streets and main roads share one helper that lays a wider edge under the
 * fill.
 */
#include "navigator/shell/radar/DemoMapPicture.h"

#include <QPainter>
#include <QPainterPath>
#include <array>

namespace shell {

namespace {

const QColor Land(241, 236, 222);
const QColor Block(229, 214, 204);
const QColor Park(190, 222, 170);
const QColor Water(158, 196, 230);
const QColor Street(255, 255, 255);
const QColor StreetEdge(190, 180, 170);
const QColor MainRoad(250, 214, 120);
const QColor MainRoadEdge(200, 150, 60);
const QColor Rail(110, 110, 110);

constexpr int Width = 640;
constexpr int Height = 480;
// A block starts 5 pixels from the grid line, while a street of 4 with its edge reaches 3, so 2
// pixels of land stay visible between them.
constexpr int Grid = 40; // street spacing in pixels

QPainterPath riverPath()
{
    // Both ends lie 10 pixels outside the picture, so the flat ends of the stroke stay out of
    // sight.
    QPainterPath river(QPointF(-10, 150));
    river.cubicTo(140, 110, 220, 300, 330, 250);
    river.cubicTo(430, 205, 500, 330, 650, 300);
    return river;
}

void drawRoad(QPainter& p, const QPainterPath& path, double width, const QColor& fill, const QColor& edge)
{
    p.strokePath(path, QPen(edge, width + 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(fill, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

QImage demoMapPicture()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    picture.fill(Land);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);

    // Blocks between the streets, every fifth one a park.
    for (int x = 0; x < Width; x += Grid)
        for (int y = 0; y < Height; y += Grid)
            p.fillRect(QRect(x + 5, y + 5, Grid - 10, Grid - 10),
                       ((x / Grid) * 3 + (y / Grid) * 7) % 5 == 0 ? Park : Block);

    // One path for all streets: every edge is laid before the fill, so no edge line cuts across a
    // crossing.
    QPainterPath streets;
    for (int x = 0; x <= Width; x += Grid) {
        streets.moveTo(x, 0);
        streets.lineTo(x, Height);
    }
    for (int y = 0; y <= Height; y += Grid) {
        streets.moveTo(0, y);
        streets.lineTo(Width, y);
    }
    drawRoad(p, streets, 4, Street, StreetEdge);

    p.strokePath(riverPath(), QPen(Water, 26, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));

    QPainterPath ring;
    ring.addEllipse(QPointF(Width / 2.0, Height / 2.0), 250, 180);
    drawRoad(p, ring, 7, MainRoad, MainRoadEdge);
    QPainterPath avenues;
    avenues.moveTo(0, Height);
    avenues.lineTo(Width, 0);
    avenues.moveTo(Width / 2.0, 0);
    avenues.lineTo(Width / 2.0, Height);
    drawRoad(p, avenues, 6, MainRoad, MainRoadEdge);

    // The bridges carry the main roads over the river.
    const std::array<QPointF, 3> bridges{{{Width / 2.0, 253}, {150, 170}, {520, 282}}};
    p.setPen(QPen(MainRoadEdge, 2));
    p.setBrush(MainRoad);
    for (const auto& at : bridges)
        p.drawRect(QRectF(at.x() - 9, at.y() - 17, 18, 34));

    QPainterPath railway(QPointF(0, 420));
    railway.quadTo(300, 380, Width, 440);
    p.strokePath(railway, QPen(Rail, 3));
    // One white pixel on a line of 3 leaves a grey rim along both sides.
    p.strokePath(railway, QPen(Qt::white, 1, Qt::DashLine));
    return picture;
}

} // namespace shell
