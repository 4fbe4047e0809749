#pragma once
// Enlarging a part of a picture pixel for pixel as Qt's painter does it
// (nearest pixel, no smoothing), but by rows: an enlarged clip repeats
// each bitmap row over several picture rows, and a repeated row is copied
// whole instead of stepped through pixel by pixel again. Which bitmap row
// and column each picture row and column shows is asked of Qt itself, by
// drawing a strip of numbered pixels with the same geometry, so the
// pixels stay exactly those Qt would draw.

#include <QImage>
#include <QRect>
#include <QRectF>

#include <vector>

namespace map {

class NearestStretch {
public:
    // Drawing the part source of from (Format_RGB32) at target, as
    // QPainter::drawImage(target, from, source) draws it without smoothing
    // onto a picture of size out, in two steps so that the picture can be
    // drawn a part at a time straight into another one: plan works out
    // which source pixel each pixel of the picture shows (kept while the
    // geometry stays the same); drawPart draws the part of the picture (its
    // coordinates) into into (Format_RGB32, not shared), with the picture's
    // top left at origin. Pixels the painter would leave alone are left
    // alone. source lies inside from and is no larger than target.
    void plan(QSize out, const QRectF& target, const QImage& from, const QRect& source);
    void drawPart(QImage& into, QPoint origin, const QRect& part, const QImage& from) const;
    // Per picture column and row of the plan, the source column and row it
    // shows; -1 where the painter draws nothing.
    const std::vector<int>& pickedColumns() const { return columns_.picked; }
    const std::vector<int>& pickedRows() const { return rows_.picked; }

private:
    // One side: a strip of the source's length along it (a row for the
    // columns, a column for the rows) whose pixel n holds n + 1, drawn as
    // the clip is drawn along that side.
    struct Side {
        Qt::Orientation along;
        QImage numbers;
        QImage drawn;
        // Per picture pixel, the source pixel it shows, or -1 where the
        // painter draws nothing.
        std::vector<int> picked;
        void pick(int count, double targetStart, double targetLength, int sourceLength, int sourceStart,
                  int sourceCount);
    };

    Side columns_{Qt::Horizontal, {}, {}, {}};
    Side rows_{Qt::Vertical, {}, {}, {}};
    // What the picks were worked out for: the same geometry picks the same.
    struct Planned {
        QSize out;
        QRectF target;
        QSize from;
        QRect source;
        // Exactly: QRectF's own comparison is fuzzy.
        bool operator==(const Planned& o) const
        {
            return out == o.out && target.x() == o.target.x() && target.y() == o.target.y() &&
                   target.width() == o.target.width() && target.height() == o.target.height() &&
                   from == o.from && source == o.source;
        }
    };
    Planned planned_;
    mutable std::vector<QRgb> row_; // a picture row being drawn
};

} // namespace map
