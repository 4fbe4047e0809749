#pragma once
// Enlarging a bitmap pixel for pixel (nearest pixel, no smoothing) onto a
// part of its zoomed map (ZoomGeometry: the whole bitmap at one scale,
// shown from a whole zoomed pixel on), by rows: an enlarged clip repeats
// each bitmap row over several picture rows, and a repeated row is copied
// whole instead of stepped through pixel by pixel again. Each zoomed pixel
// shows the bitmap pixel under its centre, worked out from the zoomed
// map's origin and not from the picture's, so that two pictures of one
// scale show the same pixel wherever both show one place.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

namespace map {

class NearestStretch {
public:
    // A picture of out pixels from zoomed pixel start on, of a bitmap of
    // bitmap pixels zoomed by stretch / clip along each side, in two steps
    // so that the picture can be drawn a part at a time straight into
    // another one: plan works out which bitmap pixel each pixel of the
    // picture shows (kept while the geometry stays the same); drawPart
    // draws the part of the picture (its coordinates) into into
    // (Format_RGB32, not shared) from the bitmap from (Format_RGB32, with
    // at least the pixels of shown() present), with the picture's top left
    // at origin. Beyond the bitmap the picture is black.
    void plan(QSize out, QPoint start, QSize clip, QSize stretch, QSize bitmap);
    void drawPart(QImage& into, QPoint origin, const QRect& part, const QImage& from) const;
    // The bitmap pixels the planned picture shows; empty when it lies
    // beyond the bitmap.
    QRect shown() const { return shown_; }

private:
    struct Planned {
        QSize out;
        QPoint start;
        QSize clip;
        QSize stretch;
        QSize bitmap;
        bool operator==(const Planned&) const = default;
    };
    Planned planned_;
    // Per picture column and row, the bitmap column and row it shows, or
    // -1 beyond the bitmap.
    std::vector<int> columns_;
    std::vector<int> rows_;
    QRect shown_;
    mutable std::vector<QRgb> row_; // a picture row being drawn
};

} // namespace map
