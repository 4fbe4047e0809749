#include "CoastlineLand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace mapsheets {

namespace {

// The computation works with y upwards, as on the ground, where the land
// lies on a coastline's left and the land's outlines run anticlockwise.
QPointF up(const QPointF& p)
{
    return {p.x(), -p.y()};
}

double cross(const QPointF& a, const QPointF& b)
{
    return a.x() * b.y() - a.y() * b.x();
}

struct Box {
    double minX, minY, maxX, maxY;
    double width() const { return maxX - minX; }
    double height() const { return maxY - minY; }
    double perimeter() const { return 2 * (width() + height()); }
    bool holds(const QPointF& p) const
    {
        return p.x() >= minX && p.x() <= maxX && p.y() >= minY && p.y() <= maxY;
    }

    // Where a point on the edge lies along it, anticlockwise from the
    // bottom-left corner.
    double along(const QPointF& p) const
    {
        const std::array<double, 4> off = {std::abs(p.y() - minY), std::abs(p.x() - maxX),
                                           std::abs(p.y() - maxY), std::abs(p.x() - minX)};
        switch (std::min_element(off.begin(), off.end()) - off.begin()) {
        case 0:
            return std::clamp(p.x() - minX, 0.0, width());
        case 1:
            return width() + std::clamp(p.y() - minY, 0.0, height());
        case 2:
            return width() + height() + std::clamp(maxX - p.x(), 0.0, width());
        default:
            return 2 * width() + height() + std::clamp(maxY - p.y(), 0.0, height());
        }
    }
    std::array<std::pair<double, QPointF>, 4> corners() const
    {
        return {{{0, {minX, minY}},
                 {width(), {maxX, minY}},
                 {width() + height(), {maxX, maxY}},
                 {2 * width() + height(), {minX, maxY}}}};
    }
};

// The part of the segment a..b inside the box, as fractions of it;
// false when none of it is (Liang and Barsky's clipping).
bool clip(const QPointF& a, const QPointF& b, const Box& box, double& t0, double& t1)
{
    t0 = 0, t1 = 1;
    const QPointF d = b - a;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - box.minX, box.maxX - a.x(), a.y() - box.minY, box.maxY - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
    }
    return t0 < t1;
}

// A piece of a coastline inside the box: from the edge to the edge, or a
// closed line wholly inside.
struct Piece {
    QPolygonF points;
    bool closed = false;
    double in = 0, out = 0; // along the edge
};

// A line's end inside the box carried on straight beyond it.
void carryOn(QPolygonF& line, const Box& box, bool atStart)
{
    const QPointF end = atStart ? line.front() : line.back();
    if (!box.holds(end))
        return;
    for (qsizetype k = 1; k < line.size(); ++k) {
        const QPointF from = atStart ? line[k] : line[line.size() - 1 - k];
        const QPointF d = end - from;
        const double length = std::hypot(d.x(), d.y());
        if (length == 0)
            continue;
        const QPointF beyond = end + d * (2 * box.perimeter() / length);
        if (atStart)
            line.prepend(beyond);
        else
            line.append(beyond);
        return;
    }
}

void cut(const QPolygonF& given, const Box& box, std::vector<Piece>& pieces)
{
    QPolygonF line = given;
    const bool closed = line.size() > 3 && line.front() == line.back();
    if (closed) {
        // A ring is cut from a point outside the box, so that its pieces
        // run from edge to edge; one with no point outside lies inside.
        const auto outside =
            std::find_if(line.begin(), line.end() - 1, [&](const QPointF& p) { return !box.holds(p); });
        if (outside == line.end() - 1) {
            pieces.push_back({line, true});
            return;
        }
        QPolygonF turned(outside, line.end() - 1);
        turned += QPolygonF(line.begin(), outside + 1);
        line = turned;
    } else {
        carryOn(line, box, true);
        carryOn(line, box, false);
    }
    // A piece ends where the line leaves the box, also where it only
    // touches the edge and turns back out.
    Piece current;
    bool inPiece = false;
    const auto finish = [&] {
        current.out = box.along(current.points.back());
        pieces.push_back(current);
        inPiece = false;
    };
    for (qsizetype k = 0; k + 1 < line.size(); ++k) {
        const QPointF a = line[k], b = line[k + 1];
        double t0 = 0, t1 = 0;
        if (!clip(a, b, box, t0, t1)) {
            if (inPiece)
                finish();
            continue;
        }
        if (!inPiece) {
            current = Piece{};
            current.points.append(a + (b - a) * t0);
            current.in = box.along(current.points.front());
            inPiece = true;
        }
        current.points.append(t1 < 1 ? a + (b - a) * t1 : b);
        if (t1 < 1)
            finish();
    }
    if (inPiece)
        finish();
}

// Whether p lies on the land side of the nearest coastline.
bool onLand(const std::vector<QPolygonF>& lines, const QPointF& p)
{
    double nearest = std::numeric_limits<double>::infinity();
    bool land = false;
    const auto leftOf = [](const QPointF& a, const QPointF& b, const QPointF& q) {
        return cross(b - a, q - a) > 0;
    };
    for (const QPolygonF& l : lines) {
        const bool closed = l.size() > 3 && l.front() == l.back();
        for (qsizetype k = 0; k + 1 < l.size(); ++k) {
            const QPointF a = l[k], b = l[k + 1], d = b - a;
            const double squared = QPointF::dotProduct(d, d);
            if (squared == 0)
                continue;
            const double t = std::clamp(QPointF::dotProduct(p - a, d) / squared, 0.0, 1.0);
            const QPointF off = p - (a + d * t);
            const double distance = QPointF::dotProduct(off, off);
            if (distance >= nearest)
                continue;
            nearest = distance;
            land = leftOf(a, b, p);
            // Nearest at a corner of the line: the land is the wedge between
            // its two segments where it turns left, all but the other wedge
            // where it turns right.
            const qsizetype after = k + 2 < l.size() ? k + 2 : closed ? 1 : -1;
            if (t == 1 && after >= 0) {
                const QPointF c = l[after];
                const bool second = leftOf(b, c, p);
                land = cross(b - a, c - b) > 0 ? land && second : land || second;
            }
        }
    }
    return land;
}

} // namespace

QPainterPath landWithin(const std::vector<QPolygonF>& coastlines, const QRectF& rect)
{
    const Box box{rect.left(), -rect.bottom(), rect.right(), -rect.top()};
    std::vector<QPolygonF> lines;
    lines.reserve(coastlines.size());
    for (const QPolygonF& c : coastlines) {
        QPolygonF l;
        l.reserve(c.size());
        for (const QPointF& p : c)
            l.append(up(p));
        if (l.size() >= 2)
            lines.push_back(std::move(l));
    }
    std::vector<Piece> pieces;
    for (const QPolygonF& l : lines)
        cut(l, box, pieces);

    QPainterPath land;
    land.setFillRule(Qt::WindingFill);
    const auto add = [&land](const QPolygonF& outline) {
        QPolygonF down;
        down.reserve(outline.size());
        for (const QPointF& p : outline)
            down.append(up(p));
        land.addPolygon(down);
        land.closeSubpath();
    };
    std::vector<size_t> edgeToEdge;
    for (size_t k = 0; k < pieces.size(); ++k)
        if (pieces[k].closed)
            add(pieces[k].points);
        else
            edgeToEdge.push_back(k);
    if (edgeToEdge.empty()) {
        if (onLand(lines, {box.minX, box.minY}))
            add(QPolygonF(
                {{box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}}));
        return land;
    }
    // From where a piece leaves the box, anticlockwise along the edge to
    // where the next one enters, until the outline is back at its start.
    const double perimeter = box.perimeter();
    const auto ahead = [perimeter](double from, double to) {
        return std::fmod(to - from + perimeter, perimeter);
    };
    std::vector<bool> used(pieces.size(), false);
    for (size_t start : edgeToEdge) {
        if (used[start])
            continue;
        QPolygonF outline;
        size_t at = start;
        for (size_t steps = 0; steps <= edgeToEdge.size(); ++steps) {
            used[at] = true;
            outline += pieces[at].points;
            const double from = pieces[at].out;
            size_t next = start;
            double gap = ahead(from, pieces[start].in);
            for (size_t k : edgeToEdge)
                if (!used[k] && ahead(from, pieces[k].in) < gap)
                    next = k, gap = ahead(from, pieces[k].in);
            auto corners = box.corners();
            std::sort(corners.begin(), corners.end(), [&](const auto& a, const auto& b) {
                return ahead(from, a.first) < ahead(from, b.first);
            });
            for (const auto& [where, corner] : corners)
                if (const double d = ahead(from, where); d > 0 && d < gap)
                    outline.append(corner);
            if (next == start)
                break;
            at = next;
        }
        add(outline);
    }
    return land;
}

} // namespace mapsheets
