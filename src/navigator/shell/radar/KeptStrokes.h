#pragma once
// The idle radar's strokes kept as the pixels they set. A group of thin
// lines and circles in plain colours, drawn without smoothing, sets the same
// pixels to the same values whatever lies beneath them: drawn once on a
// clear picture, the group gives those pixels and values, and laying them
// on the drawing after that is what drawing the group there does, for a
// fraction of the cost. Laying keeps the cells it writes as they were, so
// that only those that end up changed are shown again (a spoke crossing a
// ring and the ring laid again change nothing).

#include "navigator/shell/radar/RadarFigure.h"

#include <QImage>
#include <QRegion>

#include <unordered_map>
#include <vector>

namespace shell {

class KeptStrokes {
public:
    // Changed pixels are told in square cells of this side.
    static constexpr int Cell = 16;

    // For drawings of this size.
    explicit KeptStrokes(QSize drawingSize);

    // Lays strokes on the drawing (32 bits a pixel, premultiplied: the
    // direct drawing's format), in their order; the circles only with
    // withCircles.
    void lay(QImage& drawing, const std::vector<RadarStroke>& strokes, bool withCircles = true);

    // The cells of drawing that differ from what they held at the last take
    // (or when laying began): what the screen must show again.
    QRegion takeChanged(const QImage& drawing);

private:
    struct Pixel {
        quint16 x;
        quint16 y;
        quint32 value;
    };
    struct Group {
        std::vector<RadarStroke> strokes;
        std::vector<Pixel> pixels; // where the group leaves something, what it leaves
    };

    using Strokes = std::vector<RadarStroke>::const_iterator;
    // The group of the strokes from first to last, drawn once when new: a
    // group found again is not copied to be looked up.
    const Group& kept(Strokes first, Strokes last);
    // Keeps the pixels of a cell as they were before it is first written.
    void keepBefore(const QImage& drawing, int cell);
    QRect cellRect(int cell) const;

    QSize size_;
    QImage scratch_;                                // clear between uses
    std::unordered_multimap<size_t, Group> groups_; // by the hash of their strokes
    int columns_;
    // The cells written since the last take, with their pixels before.
    std::vector<unsigned char> written_; // a flag per cell, row by row
    std::vector<int> writtenCells_;      // in the order first written
    std::vector<quint32> before_;        // their pixels, cell after cell
};

} // namespace shell
