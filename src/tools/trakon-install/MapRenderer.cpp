#include "MapRenderer.h"

#include "text/Angles.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>

namespace install {

namespace {

const QColor Land(242, 238, 222);
const QColor Water(170, 205, 235);
const QColor ShoreLine(60, 110, 170);
const QColor RiverLine(90, 150, 210);
const QColor BorderLine(150, 60, 150);
const QColor GridLine(120, 120, 120, 110);
const QColor TownDot(170, 40, 40);
const QColor TownText(40, 40, 40);

constexpr double KmPerDegree = 111.32;
constexpr double DegreesToRadians = text::Pi / 180;

class Projection {
public:
    Projection(const MapSheet& s) : box_(s.box), width_(s.width), height_(s.height) {}

    QPointF toPixel(const QPointF& geo) const
    {
        return {(geo.x() - box_.west) / (box_.east - box_.west) * width_,
                (box_.north - geo.y()) / (box_.north - box_.south) * height_};
    }
    QPointF toGeo(double x, double y) const
    {
        return {box_.west + x / width_ * (box_.east - box_.west),
                box_.north - y / height_ * (box_.north - box_.south)};
    }
    // Pixels for a length on the ground along the map's width.
    double pixelsPerKm() const
    {
        const double midLat = (box_.north + box_.south) / 2;
        return width_ / ((box_.east - box_.west) * KmPerDegree * std::cos(midLat * DegreesToRadians));
    }
    bool touches(const GeoLine& line) const
    {
        double w = 1e9, e = -1e9, s = 1e9, n = -1e9;
        for (const auto& p : line.points) {
            w = std::min(w, p.x());
            e = std::max(e, p.x());
            s = std::min(s, p.y());
            n = std::max(n, p.y());
        }
        return e >= box_.west && w <= box_.east && n >= box_.south && s <= box_.north;
    }
    QPolygonF polygon(const GeoLine& line) const
    {
        QPolygonF p;
        p.reserve(qsizetype(line.points.size()));
        for (const auto& point : line.points)
            p << toPixel(point);
        return p;
    }

private:
    GeoBox box_;
    int width_, height_;
};

// Marks the pixels of a line from a to b, both ends included, each step to
// one of the eight neighbours: such a line cannot be crossed by a walk
// through the four side neighbours. (Qt's own aliased lines leave out a
// pixel now and then where many short segments meet.)
void plotLine(QImage& image, QPoint a, const QPoint& b)
{
    const int dx = std::abs(b.x() - a.x()), sx = a.x() < b.x() ? 1 : -1;
    const int dy = -std::abs(b.y() - a.y()), sy = a.y() < b.y() ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        if (a.x() >= 0 && a.y() >= 0 && a.x() < image.width() && a.y() < image.height())
            image.scanLine(a.y())[a.x()] = 1;
        if (a == b)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.rx() += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.ry() += sy;
        }
    }
}

// Land or water for every pixel. The shorelines, drawn one pixel wide,
// part the bitmap into areas that each lie wholly on land or in water; each
// area takes what the coarse land grid says for most of its pixels.
QImage landAndWater(const Geography& g, const Projection& proj, const MapSheet& s)
{
    QImage barrier(s.width, s.height, QImage::Format_Grayscale8);
    barrier.fill(0);
    for (const auto& line : g.shores) {
        if (!proj.touches(line))
            continue;
        const auto pixelOf = [&](const QPointF& geo) {
            const QPointF p = proj.toPixel(geo);
            return QPoint(int(std::floor(p.x())), int(std::floor(p.y())));
        };
        QPoint from = pixelOf(line.points.front());
        for (size_t i = 1; i < line.points.size(); ++i) {
            const QPoint to = pixelOf(line.points[i]);
            plotLine(barrier, from, to);
            from = to;
        }
    }

    // Areas are found row by row as runs of pixels between shoreline pixels;
    // runs that touch a run of the row above (sharing a column) belong to
    // the same area.
    struct Run {
        int y, x0, x1;          // pixels x0 .. x1-1 of row y
        std::int64_t landVotes; // pixels the land grid calls land
    };
    std::vector<Run> runs;
    std::vector<int> parent;
    const auto root = [&](int i) {
        while (parent[size_t(i)] != i)
            i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])];
        return i;
    };

    const LandGrid& grid = g.landGrid;
    std::vector<int> gridColumn(size_t(s.width));
    for (int x = 0; x < s.width; ++x) {
        const double lon = proj.toGeo(x + 0.5, 0).x();
        const int c = int(std::floor((lon - grid.box.west) / grid.cell));
        gridColumn[size_t(x)] = c >= 0 && c < grid.columns ? c : -1;
    }

    size_t above = 0, aboveEnd = 0; // the previous row's runs
    for (int y = 0; y < s.height; ++y) {
        const uchar* row = barrier.constScanLine(y);
        const double lat = proj.toGeo(0, y + 0.5).y();
        const int gridRow = int(std::floor((grid.box.north - lat) / grid.cell));
        const unsigned char* land = gridRow >= 0 && gridRow < grid.rows
                                        ? grid.land.data() + size_t(gridRow) * size_t(grid.columns)
                                        : nullptr;
        const size_t rowStart = runs.size();
        for (int x = 0; x < s.width;) {
            if (row[x]) {
                ++x;
                continue;
            }
            Run run{y, x, x, 0};
            for (; x < s.width && !row[x]; ++x) {
                const int c = gridColumn[size_t(x)];
                if (land && c >= 0)
                    run.landVotes += land[c];
            }
            run.x1 = x;
            const int id = int(runs.size());
            runs.push_back(run);
            parent.push_back(id);
            for (size_t a = above; a < aboveEnd; ++a) {
                if (runs[a].x1 <= run.x0)
                    continue;
                if (runs[a].x0 >= run.x1)
                    break;
                const int ra = root(int(a)), rb = root(id);
                if (ra != rb)
                    parent[size_t(rb)] = ra;
            }
        }
        above = rowStart;
        aboveEnd = runs.size();
    }

    std::vector<std::int64_t> pixels(runs.size(), 0), votes(runs.size(), 0);
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto r = size_t(root(int(i)));
        pixels[r] += runs[i].x1 - runs[i].x0;
        votes[r] += runs[i].landVotes;
    }
    QImage out(s.width, s.height, QImage::Format_RGB32);
    // Shoreline pixels are drawn over later; water is their colour.
    out.fill(Water);
    const QRgb landColour = Land.rgb();
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto r = size_t(root(int(i)));
        if (2 * votes[r] > pixels[r]) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(runs[i].y));
            std::fill(line + runs[i].x0, line + runs[i].x1, landColour);
        }
    }
    return out;
}

double penWidth(const Projection& proj, double metres, double minimumPixels)
{
    return std::max(minimumPixels, metres / 1000 * proj.pixelsPerKm());
}

QString degreesText(double value, QChar positive, QChar negative)
{
    const double magnitude = std::abs(value);
    int degrees = int(std::floor(magnitude + 1e-9));
    int minutes = int(std::lround((magnitude - degrees) * 60));
    if (minutes == 60) {
        ++degrees;
        minutes = 0;
    }
    return QStringLiteral("%1°%2'%3")
        .arg(degrees)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(value < 0 ? negative : positive);
}

void drawGrid(QPainter& p, const Projection& proj, const MapSheet& s, double fontPixels)
{
    const double step = s.overview ? 1.0 : 0.1;
    QFont font = p.font();
    font.setPixelSize(int(std::lround(fontPixels)));
    p.setFont(font);
    p.setPen(QPen(GridLine, 1));
    for (double lon = std::ceil(s.box.west / step) * step; lon <= s.box.east; lon += step) {
        const double x = proj.toPixel({lon, 0}).x();
        p.drawLine(QPointF(x, 0), QPointF(x, s.height));
        p.drawText(QPointF(x + 3, s.height - 4), degreesText(lon, u'E', u'W'));
    }
    for (double lat = std::ceil(s.box.south / step) * step; lat <= s.box.north; lat += step) {
        const double y = proj.toPixel({0, lat}).y();
        p.drawLine(QPointF(0, y), QPointF(s.width, y));
        p.drawText(QPointF(3, y - 3), degreesText(lat, u'N', u'S'));
    }
}

void drawLines(QPainter& p, const Projection& proj, const std::vector<GeoLine>& lines, const QPen& pen,
               int lowestLevel, int highestLevel)
{
    p.setPen(pen);
    for (const auto& line : lines)
        if (line.level >= lowestLevel && line.level <= highestLevel && proj.touches(line))
            p.drawPolyline(proj.polygon(line));
}

void drawTowns(QPainter& p, const Projection& proj, const std::vector<Town>& towns, const MapSheet& s,
               double fontPixels)
{
    QFont font = p.font();
    font.setPixelSize(int(std::lround(fontPixels)));
    font.setBold(true);
    p.setFont(font);
    const double radius = std::max(3.0, fontPixels / 4);
    for (const auto& town : towns) {
        if (s.overview && !town.city)
            continue;
        const QPointF at = proj.toPixel({town.longitude, town.latitude});
        if (at.x() < 0 || at.y() < 0 || at.x() > s.width || at.y() > s.height)
            continue;
        p.setPen(QPen(Qt::white, std::max(1.0, radius / 3)));
        p.setBrush(TownDot);
        p.drawEllipse(at, radius, radius);
        QPainterPath label;
        label.addText(at + QPointF(radius * 1.5, -radius * 0.5), font, QString::fromUtf8(town.name));
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(255, 255, 255, 200), std::max(2.0, fontPixels / 6)));
        p.drawPath(label);
        p.fillPath(label, TownText);
    }
}

void drawTitle(QPainter& p, const MapSheet& s, double fontPixels)
{
    QFont font = p.font();
    font.setPixelSize(int(std::lround(fontPixels * 1.4)));
    font.setBold(true);
    p.setFont(font);
    const QRectF text = p.fontMetrics().boundingRect(s.title);
    // At the top's centre: the navigator's corner labels lie over the
    // bitmap's corners when the whole map is shown.
    const double width = text.width() + fontPixels;
    const QRectF box((s.width - width) / 2, fontPixels, width, text.height() + fontPixels / 2);
    p.fillRect(box, QColor(255, 255, 255, 210));
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.drawRect(box);
    p.drawText(box, Qt::AlignCenter, s.title);
}

} // namespace

QImage renderMap(const Geography& g, const std::vector<Town>& towns, const MapSheet& s)
{
    const Projection proj(s);
    QImage image = landAndWater(g, proj, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Text a little over 250 m high on detail maps, never below 10 pixels.
    const double fontPixels = std::clamp(0.25 * proj.pixelsPerKm(), 10.0, 48.0);
    drawGrid(p, proj, s, fontPixels * 0.8);
    const auto roundPen = [](const QColor& c, double width) {
        return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    };
    // Rivers by size: major rivers (levels 1 to 4) wider than canals and
    // streams (levels 5 and up).
    drawLines(p, proj, g.rivers, roundPen(RiverLine, penWidth(proj, 25, 0.8)), 5, 99);
    drawLines(p, proj, g.rivers, roundPen(RiverLine, penWidth(proj, 90, 1.2)), 1, 4);
    drawLines(p, proj, g.shores, roundPen(ShoreLine, penWidth(proj, 20, 1.0)), 0, 99);
    QPen border(BorderLine, penWidth(proj, 60, 1.5), Qt::DashLine, Qt::FlatCap, Qt::RoundJoin);
    drawLines(p, proj, g.borders, border, 0, 99);
    drawTowns(p, proj, towns, s, fontPixels);
    drawTitle(p, s, fontPixels);
    p.end();
    return image;
}

} // namespace install
