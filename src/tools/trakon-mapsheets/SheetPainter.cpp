/*
 * Paints one sheet of the map into an image and reduces it to a fixed palette. drawSheet() makes a
 * Drawer for the sheet, whose draw() sorts the given features by kind and paints sea, areas and
 * lines, road casings, road fills, labels and the attribution, each over the one before. Labels
 * share a list of taken boxes, so the order they are tried in decides which ones get room. The
 * title comes out of the labelling, so it is read only after draw().
 */
#include "SheetPainter.h"

#include "CoastlineLand.h"

#include "mapwriting/BitmapFile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QSet>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace mapsheets {

namespace {

using K = FeatureKind;

// drawSheet() reduces the picture to the colours of sheetColours(), so a colour added here must be
// added to that list too.
constexpr QRgb Land = 0xfff2efe9;
constexpr QRgb Text = 0xff333333;
constexpr QRgb Halo = 0xffffffff;
constexpr QRgb WaterText = 0xff2c6e8a;
constexpr QRgb BuildingEdge = 0xffbfb3a8;
constexpr QRgb RefBox = 0xfffdfdf6;
// The sea is cut this far beyond the sheet, so that its cut edges never show.
constexpr double SeaMargin = 8;

// How a kind is drawn: its fill, its casing (0: none), its widths in
// pixels on street and region sheets (0: not drawn there), the casing's
// width on each side, and a dash for paths and borders.
struct Style {
    QRgb fill = 0;
    QRgb casing = 0;
    double street = 0;
    double region = 0;
    double casingWidth = 0;
    bool dashed = false;
};

// Indexed by the enum's value. A kind without an entry keeps widths of 0 and is not drawn. For
// what drawArea() paints, the width is only a switch: a Building has 1 on street sheets and 0 on
// region sheets.
const std::array<Style, FeatureKinds> Styles = [] {
    std::array<Style, FeatureKinds> s{};
    s[int(K::Coastline)] = {0xffaad3df, 0, 0, 0, 0, false}; // the sea's fill, not a line
    s[int(K::Farmland)] = {0xffeef0d5, 0, 1, 1, 0, false};
    s[int(K::Grass)] = {0xffdcebc5, 0, 1, 1, 0, false};
    s[int(K::Forest)] = {0xffc4dbb0, 0, 1, 1, 0, false};
    s[int(K::BuiltUp)] = {0xffe3ddd6, 0, 1, 1, 0, false};
    s[int(K::Industry)] = {0xffe8dbe3, 0, 1, 1, 0, false};
    s[int(K::Water)] = {0xffaad3df, 0, 1, 1, 0, false};
    s[int(K::Building)] = {0xffd9cfc6, 0, 1, 0, 0, false};
    s[int(K::Stream)] = {0xffaad3df, 0, 2, 0, 0, false};
    s[int(K::River)] = {0xff8cc3d6, 0, 6, 2, 0, false};
    s[int(K::Canal)] = {0xff8cc3d6, 0, 5, 1.5, 0, false};
    s[int(K::Border)] = {0xffa585bd, 0, 3, 2, 0, true};
    s[int(K::Railway)] = {0xff7d7d7d, 0, 3, 1.5, 0, false};
    s[int(K::Path)] = {0xffe07a6a, 0, 1.5, 0, 0, true};
    s[int(K::Track)] = {0xffa8803c, 0, 2, 0, 0, true};
    s[int(K::Service)] = {0xffffffff, 0xffbbb6ae, 4, 0, 1, false};
    s[int(K::Street)] = {0xffffffff, 0xffa9a39a, 7, 0.8, 1, false};
    s[int(K::Tertiary)] = {0xfffefde0, 0xff9f9a80, 9, 1.4, 1, false};
    s[int(K::Secondary)] = {0xfff6f0a2, 0xff8a8530, 10, 2, 1, false};
    s[int(K::Primary)] = {0xfffcd49a, 0xffa66f17, 11, 2.6, 1, false};
    s[int(K::Trunk)] = {0xfff9ab8a, 0xffb0502c, 12, 3.2, 1, false};
    s[int(K::Motorway)] = {0xffe8899b, 0xffa93a55, 13, 3.8, 1.2, false};
    s[int(K::Place)] = {0xff1a1a1a, 0, 1, 1, 0, false};
    return s;
}();

double widthOn(const Style& s, SheetKind kind)
{
    return kind == SheetKind::Street ? s.street : s.region;
}

bool shownOn(FeatureKind feature, SheetKind kind)
{
    return widthOn(Styles[int(feature)], kind) > 0;
}

// The places named at each scale, and their letters and dots.
bool placeNamed(PlaceRank rank, SheetKind kind)
{
    return kind == SheetKind::Street ? rank >= PlaceRank::Locality : rank >= PlaceRank::Village;
}
int placeLetters(PlaceRank rank, SheetKind kind)
{
    // Indexed by rank. A zero must only stand where placeNamed() turns the rank away, as a font's
    // pixel size has to be above zero.
    const int street[] = {0, 12, 13, 14, 16, 20, 24};
    const int region[] = {0, 0, 0, 0, 11, 14, 18};
    return (kind == SheetKind::Street ? street : region)[int(rank)];
}
double placeDot(PlaceRank rank)
{
    return rank >= PlaceRank::Town ? 5 : rank >= PlaceRank::Village ? 4 : 3;
}

bool morePlace(const Feature& a, const Feature& b)
{
    // Rank decides before population, so a small town comes before a large village.
    return a.rank != b.rank ? a.rank > b.rank : a.population > b.population;
}

QFont letters(int pixels, bool bold)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Draws a single sheet: taken_ and title fill up during draw() and are not reset. The map and the
// sheet are held by reference and must outlive it; sea may be null.
class Drawer {
public:
    Drawer(const MapFeatures& map, const mapwriting::Sheet& sheet, SheetKind kind, const SeaMask* sea)
        : map_(map), sheet_(sheet), kind_(kind), sea_(sea),
          picture_(sheet.width, sheet.height, QImage::Format_RGB32)
    {
        picture_.fill(Land);
    }

    QPointF at(FixedPoint p) const
    {
        const mapwriting::SheetPoint s =
            mapwriting::sheetPixel(sheet_, p.y / FixedPerDegree, p.x / FixedPerDegree);
        return {s.x, s.y};
    }

    QPolygonF line(const Feature& f) const
    {
        QPolygonF polygon;
        visitPoints(
            map_, f, [&](FixedPoint p) { polygon.append(at(p)); }, [] {});
        return polygon;
    }

    QImage draw(const std::vector<std::uint32_t>& indexes)
    {
        // The enum's order is the painting order: a later kind covers an earlier one, and within a
        // kind the given order stays.
        std::vector<std::uint32_t> order(indexes);
        std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
            return map_.features[a].kind < map_.features[b].kind;
        });
        // Without coastlines, the sea of the mask, painted pixel by pixel.
        if (map_.coastlines.empty() && sea_)
            paintSea(picture_, sheet_, *sea_, Styles[int(K::Coastline)].fill);
        // Opened after paintSea(), which works on the image itself, so that whatever is drawn from
        // here on lies over that sea.
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing);
        drawSea(p);
        // Stays at the end when there is no road, which leaves both road loops below with nothing
        // to do.
        auto road = order.end();
        for (auto it = order.begin(); it != order.end(); ++it) {
            const Feature& f = map_.features[*it];
            if (isRoad(f.kind)) {
                road = it;
                break;
            }
            if (!shownOn(f.kind, kind_) || f.kind == K::Place)
                continue;
            if (isArea(f.kind))
                drawArea(p, f);
            else
                stroke(p, f, Styles[int(f.kind)].fill, widthOn(Styles[int(f.kind)], kind_));
        }
        // Casings under all fills, so that crossings and junctions join.
        const auto roadsEnd = std::find_if(
            road, order.end(), [this](std::uint32_t i) { return map_.features[i].kind == K::Place; });
        for (auto it = road; it != roadsEnd; ++it) {
            const Feature& f = map_.features[*it];
            const Style& s = Styles[int(f.kind)];
            // The casing is a wider line under the fill: a Street is stroked 7 + 2 x 1 = 9 pixels
            // wide, then 7 on top, which leaves 1 pixel showing on each side.
            if (shownOn(f.kind, kind_) && s.casing && kind_ == SheetKind::Street)
                stroke(p, f, s.casing, widthOn(s, kind_) + 2 * s.casingWidth);
        }
        for (auto it = road; it != roadsEnd; ++it) {
            const Feature& f = map_.features[*it];
            if (shownOn(f.kind, kind_))
                stroke(p, f, Styles[int(f.kind)].fill, widthOn(Styles[int(f.kind)], kind_));
        }
        label(p, order);
        attribution(p);
        return picture_;
    }

    QString title = {};

private:
    void drawSea(QPainter& p)
    {
        if (map_.coastlines.empty())
            return;
        std::vector<QPolygonF> coast;
        coast.reserve(map_.coastlines.size());
        for (std::uint32_t i : map_.coastlines)
            coast.push_back(line(map_.features[i]));
        const QRectF rect = QRectF(picture_.rect()).adjusted(-SeaMargin, -SeaMargin, SeaMargin, SeaMargin);
        p.fillRect(rect, QColor::fromRgb(Styles[int(K::Coastline)].fill));
        p.fillPath(landWithin(coast, rect), QColor::fromRgb(Land));
    }

    void drawArea(QPainter& p, const Feature& f)
    {
        QPainterPath path;
        // Even-odd, so that a ring within another is a hole whichever way round either runs, and a
        // ring within that hole is filled again.
        path.setFillRule(Qt::OddEvenFill);
        QPolygonF ring;
        visitPoints(
            map_, f, [&](FixedPoint p) { ring.append(at(p)); },
            [&] {
                path.addPolygon(ring);
                path.closeSubpath();
                ring.clear();
            });
        const Style& s = Styles[int(f.kind)];
        if (f.kind == K::Building) {
            p.setPen(QPen(QColor::fromRgb(BuildingEdge), 1));
            p.setBrush(QColor::fromRgb(s.fill));
            p.drawPath(path);
        } else {
            p.fillPath(path, QColor::fromRgb(s.fill));
        }
    }

    void stroke(QPainter& p, const Feature& f, QRgb colour, double width)
    {
        const Style& s = Styles[int(f.kind)];
        QPen pen(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (s.dashed) {
            // Dashes are counted in pen widths: a Path 1.5 pixels wide gets 4.5 on and 3 off.
            // Round caps would add half a width at both ends of each dash and halve the gap.
            pen.setCapStyle(Qt::FlatCap);
            pen.setDashPattern({3, 2});
        }
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(line(f));
    }

    // A label's place unless it overlaps one already placed or leaves the sheet.
    bool free(const QPolygonF& outline)
    {
        // An upright box around the outline, so a slanting name takes up more room than its
        // letters fill.
        const QRectF box = outline.boundingRect();
        if (!QRectF(picture_.rect()).contains(box))
            return false;
        for (const QRectF& taken : taken_)
            if (taken.intersects(box))
                return false;
        // A yes also books the place, so callers ask this last, once nothing else can stop the
        // label.
        taken_.append(box);
        return true;
    }

    void haloText(QPainter& p, const QPointF& origin, double angle, const QString& text, const QFont& font,
                  QRgb colour)
    {
        // The letters become a path so that they can be turned and outlined. The 3 pixel halo is
        // centred on their edge; the fill then covers its inner half and leaves 1.5 pixels
        // outside.
        QPainterPath path;
        path.addText(0, 0, font, text);
        // The call made last works first: the text is turned about its own origin and then moved
        // to its place.
        const QTransform t = QTransform().translate(origin.x(), origin.y()).rotate(angle);
        const QPainterPath placed = t.map(path);
        p.strokePath(placed, QPen(QColor::fromRgb(Halo), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(placed, QColor::fromRgb(colour));
    }

    void label(QPainter& p, const std::vector<std::uint32_t>& order)
    {
        // Places first, the largest first: they matter most.
        std::vector<const Feature*> places;
        for (std::uint32_t i : order)
            if (map_.features[i].kind == K::Place)
                places.push_back(&map_.features[i]);
        std::stable_sort(places.begin(), places.end(),
                         [](const Feature* a, const Feature* b) { return morePlace(*a, *b); });
        const QRectF inside(0, 0, sheet_.width, sheet_.height);
        for (const Feature* f : places) {
            const QPointF dot = at(pointsOf(map_, *f).front());
            if (!inside.contains(dot))
                continue;
            // Taken before the tests for rank and room, so the largest place on the sheet gives
            // the title even if its name isn't drawn there.
            if (title.isEmpty())
                title = nameOf(map_, *f);
            if (!placeNamed(f->rank, kind_))
                continue;
            const QFont font = letters(placeLetters(f->rank, kind_), f->rank >= PlaceRank::Town);
            const QString name = nameOf(map_, *f);
            const QFontMetricsF metrics(font);
            const double r = placeDot(f->rank);
            // To the right of the dot: for a Town, with a radius of 5, the box starts 7 pixels
            // from the centre. It is tested together with the dot's box, so neither is drawn
            // without the other.
            const QRectF text(dot.x() + r + 2, dot.y() - metrics.ascent() / 2 - 1,
                              metrics.horizontalAdvance(name) + 2, metrics.height() + 2);
            const QRectF dotBox(dot.x() - r - 1, dot.y() - r - 1, 2 * r + 2, 2 * r + 2);
            if (!free(QPolygonF(text.united(dotBox))))
                continue;
            p.setPen(QPen(QColor::fromRgb(Halo), 1.5));
            p.setBrush(QColor::fromRgb(Styles[int(K::Place)].fill));
            p.drawEllipse(dot, r, r);
            // Text is placed by its baseline: with an ascent of 12 that lies 5 pixels below the
            // dot's centre, which puts the letters about level with the dot.
            haloText(p, {text.left() + 1, dot.y() + metrics.ascent() / 2 - 1}, 0, name, font, Text);
        }

        // Road numbers in a box on the middle of their road; names along
        // the longest straight piece that holds them, once a road and name.
        QSet<QString> named;
        std::vector<const Feature*> roads;
        for (std::uint32_t i : order)
            if (isRoad(map_.features[i].kind) || map_.features[i].kind == K::River ||
                map_.features[i].kind == K::Canal)
                roads.push_back(&map_.features[i]);
        // Higher kinds first, so a motorway's number or name gets room before a street's.
        std::stable_sort(roads.begin(), roads.end(),
                         [](const Feature* a, const Feature* b) { return a->kind > b->kind; });
        const QFont refFont = letters(kind_ == SheetKind::Street ? 11 : 10, true);
        for (const Feature* f : roads) {
            if (!f->numbered || !shownOn(f->kind, kind_) ||
                (kind_ == SheetKind::Region && f->kind < K::Primary))
                continue;
            const QPolygonF l = line(*f);
            // The middle by count of points, not by length: of 5 points, the one at index 2.
            const QPointF middle = l[l.size() / 2];
            const QString ref = refOf(map_, *f);
            const QFontMetricsF metrics(refFont);
            const QRectF box(middle.x() - metrics.horizontalAdvance(ref) / 2 - 3,
                             middle.y() - metrics.height() / 2 - 1, metrics.horizontalAdvance(ref) + 6,
                             metrics.height() + 2);
            // The # keeps numbers apart from names in the one set, so a number A1 doesn't stop a
            // road named A1. The set is asked first, as free() would book the box.
            if (named.contains(QLatin1Char('#') + ref) || !free(QPolygonF(box)))
                continue;
            // Noted only once there is room, so that another piece of the road can still carry the
            // number if this one fails.
            named.insert(QLatin1Char('#') + ref);
            p.setPen(
                QPen(QColor::fromRgb(Styles[int(f->kind)].casing ? Styles[int(f->kind)].casing : Text), 1));
            p.setBrush(QColor::fromRgb(RefBox));
            p.drawRoundedRect(box, 2, 2);
            p.setPen(QColor::fromRgb(Text));
            p.setFont(refFont);
            p.drawText(box, Qt::AlignCenter, ref);
        }
        if (kind_ != SheetKind::Street)
            return;
        const QFont nameFont = letters(11, false);
        const QFontMetricsF metrics(nameFont);
        for (const Feature* f : roads) {
            const QString name = nameOf(map_, *f);
            if (name.isEmpty() || f->kind < K::Service || named.contains(name))
                continue;
            const QPolygonF l = line(*f);
            // Leaves at least 4 pixels of the piece beyond the name at both ends.
            const double needed = metrics.horizontalAdvance(name) + 8;
            const auto [a0, b0] = straightestPiece(l, needed);
            if (a0 < 0)
                continue;
            QPointF a = l[a0], b = l[b0];
            // With the ends put left to right, the angle stays between -90 and 90 degrees.
            if (b.x() < a.x())
                std::swap(a, b); // upright
            const double angle = std::atan2(b.y() - a.y(), b.x() - a.x()) * 180 / std::numbers::pi;
            const QPointF mid = (a + b) / 2;
            const double advance = metrics.horizontalAdvance(name);
            // The box is laid out around 0, 0, then turned and moved to the middle of the piece.
            // The text's start goes through the same transform, so the letters land in the box
            // that was tested.
            const QTransform t = QTransform().translate(mid.x(), mid.y()).rotate(angle);
            const QPolygonF outline = t.map(QPolygonF(
                QRectF(-advance / 2 - 2, -metrics.ascent() / 2 - 2, advance + 4, metrics.height() + 2)));
            if (!free(outline))
                continue;
            named.insert(name);
            const bool water = f->kind == K::River || f->kind == K::Canal;
            haloText(p, t.map(QPointF(-advance / 2, metrics.ascent() / 2 - 1)), angle, name, nameFont,
                     water ? WaterText : Text);
        }
    }

    // The longest run of a line's points that keeps within a few degrees of
    // one direction and spans at least length pixels, as the indexes of its
    // ends; -1, -1 when there is none.
    static std::pair<int, int> straightestPiece(const QPolygonF& l, double length)
    {
        // Each start a is tried with ends b further and further on, and the pieces between them
        // are compared with the chord from a to b. The work can grow with the cube of the number
        // of points, so long straight lines cost the most.
        constexpr double Bend = 12 * std::numbers::pi / 180;
        std::pair<int, int> best{-1, -1};
        double longest = 0;
        for (int a = 0; a + 1 < l.size(); ++a) {
            for (int b = a + 1; b < l.size(); ++b) {
                const QPointF chord = l[b] - l[a];
                const double span = std::hypot(chord.x(), chord.y());
                bool straight = span > 0;
                for (int k = a; straight && k < b; ++k) {
                    const QPointF piece = l[k + 1] - l[k];
                    // remainder() takes the difference the short way round: 179 and -179 degrees
                    // differ by 2, not 358.
                    const double turn = std::abs(
                        std::remainder(std::atan2(piece.y(), piece.x()) - std::atan2(chord.y(), chord.x()),
                                       2 * std::numbers::pi));
                    // Pieces under 2 pixels may point any way, so a tiny jog doesn't break a
                    // straight run.
                    straight = turn < Bend || std::hypot(piece.x(), piece.y()) < 2;
                }
                // The first end that fails stops the search from a, even if a later one would fit
                // again.
                if (!straight)
                    break;
                if (span >= length && span > longest) {
                    longest = span;
                    best = {a, b};
                }
            }
        }
        return best;
    }

    void attribution(QPainter& p)
    {
        const QString text = QStringLiteral("\u00a9 OpenStreetMap contributors");
        const QFont font = letters(10, false);
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(text);
        // Drawn last and without asking free(), so it lies over any label in the bottom right
        // corner.
        haloText(p, {sheet_.width - w - 4, sheet_.height - metrics.descent() - 3}, 0, text, font, Text);
    }

    const MapFeatures& map_;
    const mapwriting::Sheet& sheet_;
    SheetKind kind_;
    const SeaMask* sea_;
    QImage picture_;
    // The boxes booked by free() so far; places, road numbers and names all share them.
    QList<QRectF> taken_;
};

} // namespace

QList<QRgb> sheetColours()
{
    // A colour may be listed twice, as Coastline and Water share a fill.
    QList<QRgb> colours{Land, Text, Halo, WaterText, BuildingEdge, RefBox};
    for (const Style& s : Styles) {
        colours.append(s.fill);
        if (s.casing)
            colours.append(s.casing);
    }
    return colours;
}

QRgb fillColour(FeatureKind kind)
{
    return Styles[int(kind)].fill;
}

SheetDrawing drawSheet(const MapFeatures& map, const std::vector<std::uint32_t>& features,
                       const mapwriting::Sheet& sheet, SheetKind kind, const SeaMask* sea)
{
    Drawer drawer(map, sheet, kind, sea);
    const QImage rgb = drawer.draw(features);
    return {mapwriting::paletteCopy(rgb, sheetColours()), drawer.title};
}

} // namespace mapsheets
