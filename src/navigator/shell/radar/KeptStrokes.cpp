/*
 * Paints each run of radar strokes once, then lays it again by copying its pixels, and works out
 * which cells of the drawing really look different. The lay method gets the pixels of a run from
 * kept and writes those that differ; before the first write into a cell, keepBefore saves what the
 * cell held. The takeChanged method compares these copies with the drawing and starts a new round,
 * so both calls need the same drawing, with 32 bits a pixel.
 */
#include "navigator/shell/radar/KeptStrokes.h"

#include <QPainter>

#include <algorithm>
#include <functional>
#include <ranges>

namespace shell {

namespace {

// The hash only narrows the search: kept still compares the strokes themselves, so two runs with
// the same hash do not get mixed up.
size_t hashOf(std::vector<RadarStroke>::const_iterator first, std::vector<RadarStroke>::const_iterator last)
{
    size_t hash = size_t(last - first);
    const auto mix = [&hash](int value) { hash = hash * 1000003u ^ std::hash<int>()(value); };
    for (const auto& stroke : std::ranges::subrange(first, last)) {
        if (const auto* line = std::get_if<RadarLine>(&stroke)) {
            for (int value : {line->from.x(), line->from.y(), line->to.x(), line->to.y()})
                mix(value);
            mix(int(line->colour.rgba()));
        } else {
            const auto& circle = std::get<RadarCircle>(stroke);
            for (int value : {circle.centre.x(), circle.centre.y(), circle.radius})
                mix(value);
            mix(int(circle.colour.rgba()));
        }
    }
    return hash;
}

// Where a stroke can set pixels: a thin stroke stays within a pixel of its
// figure.
QRect reachOf(const RadarStroke& stroke)
{
    if (const auto* line = std::get_if<RadarLine>(&stroke))
        return QRect(line->from, line->to).normalized().adjusted(-1, -1, 1, 1);
    const auto& circle = std::get<RadarCircle>(stroke);
    const int r = circle.radius + 1;
    return QRect(circle.centre - QPoint(r, r), circle.centre + QPoint(r, r));
}

} // namespace

// Columns and rows are rounded up: a drawing one pixel wider than a whole number of cells gets one
// more column, for the cut cells at its edge.
KeptStrokes::KeptStrokes(QSize drawingSize)
    : size_(drawingSize), columns_((drawingSize.width() + Cell - 1) / Cell),
      written_(size_t(columns_) * ((drawingSize.height() + Cell - 1) / Cell), 0)
{
}

// A group stays until the drawing changes size, so memory grows with the number of different runs
// laid.
const KeptStrokes::Group& KeptStrokes::kept(Strokes first, Strokes last)
{
    const size_t hash = hashOf(first, last);
    const auto [found, end] = groups_.equal_range(hash);
    for (auto it = found; it != end; ++it)
        if (std::equal(first, last, it->second.strokes.begin(), it->second.strokes.end()))
            return it->second;
    const std::vector<RadarStroke> strokes(first, last);

    // Made at the first run not yet kept. It is fully transparent between calls, so any pixel that
    // is not 0 after painting belongs to the new run.
    if (scratch_.isNull()) {
        scratch_ = QImage(size_, QImage::Format_ARGB32_Premultiplied);
        scratch_.fill(Qt::transparent);
    }
    QRect reach;
    {
        QPainter painter(&scratch_);
        painter.setBrush(Qt::NoBrush);
        for (const auto& stroke : strokes) {
            reach |= reachOf(stroke);
            if (const auto* line = std::get_if<RadarLine>(&stroke)) {
                // Without antialiasing a pixel of an opaque stroke has its full colour, so copying
                // it gives the same result as drawing it.
                painter.setPen(QPen(line->colour, 0));
                painter.drawLine(line->from, line->to);
            } else {
                const auto& circle = std::get<RadarCircle>(stroke);
                painter.setPen(QPen(circle.colour, 0));
                painter.drawEllipse(circle.centre, circle.radius, circle.radius);
            }
        }
    }
    // Strokes may leave the drawing; the cut keeps the loops inside the image, and a run wholly
    // outside gives a group without pixels.
    reach &= scratch_.rect();
    Group group{strokes, {}};
    for (int y = reach.top(); y <= reach.bottom(); ++y) {
        auto* row = reinterpret_cast<quint32*>(scratch_.scanLine(y));
        for (int x = reach.left(); x <= reach.right(); ++x) {
            if (row[x] != 0) {
                // Positions are kept in 16 bits, which limits a drawing to 65536 pixels a side.
                group.pixels.push_back({quint16(x), quint16(y), row[x]});
                row[x] = 0; // clear again for the next group
            }
        }
    }
    return groups_.emplace(hash, std::move(group))->second;
}

void KeptStrokes::lay(QImage& drawing, const std::vector<RadarStroke>& strokes, bool withCircles)
{
    // A drawing of another size (the window was resized) is shown again
    // whole: the groups kept for the old size are of no use.
    if (drawing.size() != size_)
        *this = KeptStrokes(drawing.size());
    // Runs of lines and runs of circles are the groups: within a run the
    // last stroke over a pixel decides it, as drawing the run does.
    const auto isLine = [](const RadarStroke& stroke) { return std::holds_alternative<RadarLine>(stroke); };
    // Taken once, as bits() detaches a shared image; keepBefore reads through constScanLine, which
    // does not detach, so the pointer stays good.
    uchar* bits = drawing.bits();
    const qsizetype bytesPerLine = drawing.bytesPerLine();
    // For example line, line, circle, line makes three runs; without circles the middle one is
    // passed over and the other two are laid.
    for (auto start = strokes.begin(); start != strokes.end();) {
        const bool lines = isLine(*start);
        const auto end =
            std::find_if(start, strokes.end(), [&](const RadarStroke& s) { return isLine(s) != lines; });
        if (lines || withCircles) {
            const Group& group = kept(start, end);
            for (const Pixel& pixel : group.pixels) {
                auto& target = reinterpret_cast<quint32*>(bits + pixel.y * bytesPerLine)[pixel.x];
                if (target == pixel.value)
                    continue;
                // Cells are numbered row by row: with 20 columns, the cell in row 2, column 3
                // (both from 0) is 43.
                const int cell = pixel.y / Cell * columns_ + pixel.x / Cell;
                if (!written_[size_t(cell)])
                    keepBefore(drawing, cell);
                target = pixel.value;
            }
        }
        start = end;
    }
}

QRect KeptStrokes::cellRect(int cell) const
{
    return QRect((cell % columns_) * Cell, (cell / columns_) * Cell, Cell, Cell) & QRect(QPoint(), size_);
}

void KeptStrokes::keepBefore(const QImage& drawing, int cell)
{
    // The order of this list is the only record of where a cell's pixels lie in before_, so both
    // must grow together.
    writtenCells_.push_back(cell);
    written_[size_t(cell)] = 1;
    const QRect area = cellRect(cell);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* row = reinterpret_cast<const quint32*>(drawing.constScanLine(y)) + area.left();
        before_.insert(before_.end(), row, row + area.width());
    }
}

QRegion KeptStrokes::takeChanged(const QImage& drawing)
{
    // Cell by cell in reading order, so that neighbours in a row go into
    // the region together: the region would otherwise merge them one by one.
    std::vector<std::pair<int, const quint32*>> cells; // with their pixels before
    cells.reserve(writtenCells_.size());
    const quint32* before = before_.data();
    for (int cell : writtenCells_) {
        // Walked in the order of writing, as before_ is laid out; only afterwards may the cells be
        // sorted.
        cells.emplace_back(cell, before);
        const QRect area = cellRect(cell);
        before += area.width() * area.height();
        written_[size_t(cell)] = 0;
    }
    // Each cell is listed once, so the numbers alone decide the order and the pointers are not
    // compared.
    std::sort(cells.begin(), cells.end());
    QRegion changed;
    QRect run;
    for (const auto& [cell, pixels] : cells) {
        const QRect area = cellRect(cell);
        // A pixel written over and later set back to its old value counts as unchanged.
        bool differs = false;
        for (int y = 0; y < area.height() && !differs; ++y) {
            const auto* row =
                reinterpret_cast<const quint32*>(drawing.constScanLine(area.top() + y)) + area.left();
            differs = !std::equal(row, row + area.width(), pixels + y * area.width());
        }
        if (!differs)
            continue;
        // Cells side by side in one row grow into one rectangle: 4, 5 and 7 give one for 4 and 5
        // and another for 7.
        if (!run.isNull() && run.top() == area.top() && run.right() + 1 == area.left()) {
            run.setRight(area.right());
            continue;
        }
        if (!run.isNull())
            changed += run;
        run = area;
    }
    if (!run.isNull())
        changed += run;
    writtenCells_.clear();
    before_.clear();
    return changed;
}

} // namespace shell
