#include "navigator/map/MapPicture.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace map {

// The layer of direct drawing: a transparent child above every other child
// of the picture that lets the mouse through.
class MapPicture::DrawingLayer : public QWidget {
public:
    explicit DrawingLayer(MapPicture* picture) : QWidget(picture), picture_(picture)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Outside what was drawn the layer is transparent: nothing to blend.
        // Each rectangle of the region is laid on its own, so that a few
        // scattered changes do not blend all that lies between them, and
        // within a clip of that one rectangle: within the region's many the
        // painter would blend span by span and hand the spans to Qt's
        // worker threads.
        QPainter painter(this);
        for (const QRect& part : event->region()) {
            const QRect drawn = part & picture_->drawnBounds_;
            if (drawn.isEmpty())
                continue;
            painter.setClipRect(drawn);
            painter.drawImage(drawn.topLeft(), picture_->drawing_, drawn);
        }
    }

private:
    MapPicture* picture_;
};

namespace {

// Transparent is all bits zero in the drawing's premultiplied format: the
// rows are cleared directly, without a painter set up for a few pixels.
void makeTransparent(QImage& drawing, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(drawing.scanLine(y));
        std::fill(row + area.left(), row + area.right() + 1, QRgb(0));
    }
}

} // namespace

MapPicture::MapPicture(QWidget* parent) : QWidget(parent), layer_(new DrawingLayer(this))
{
    // The paint event fills what the picture leaves uncovered itself, so
    // that the picture's pixels are not filled first and then covered.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize MapPicture::insideSize() const
{
    return {std::max(0, width() - 2 * Border), std::max(0, height() - 2 * Border)};
}

QRect MapPicture::insideRect() const
{
    return {QPoint(Border, Border), insideSize()};
}

void MapPicture::placeInside(QWidget* child, const QRect& area)
{
    child->setGeometry(area.translated(Border, Border));
    layer_->raise();
}

void MapPicture::showPicture(const QImage& picture)
{
    picture_ = picture;
    // Showing a picture repaints it, which erases what was drawn over the
    // old one (a cross at a place that now holds another part of the map).
    clearDrawing();
    update(insideRect());
}

QImage& MapPicture::drawing()
{
    fitDrawing();
    return drawing_;
}

void MapPicture::fitDrawing()
{
    const QRect inside = insideRect();
    // Set only when it differs: even an unchanged geometry has Qt gather
    // the opaque children again at the next repaint.
    if (layer_->geometry() != inside)
        layer_->setGeometry(inside);
    if (drawing_.size() == inside.size())
        return;
    // A new size keeps what was drawn at its place.
    QImage drawing(inside.size(), QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    if (!drawing_.isNull()) {
        QPainter painter(&drawing);
        painter.drawImage(0, 0, drawing_);
    }
    drawing_ = drawing;
}

void MapPicture::drawingChanged(const QRegion& insideRegion)
{
    drawnBounds_ |= insideRegion.boundingRect();
    layer_->update(insideRegion);
}

void MapPicture::eraseDrawing(const QRect& area)
{
    fitDrawing();
    const QRect erased = area & drawing_.rect();
    makeTransparent(drawing_, erased);
    layer_->update(erased);
}

void MapPicture::repaintPicture()
{
    // The picture itself is as it was painted: only where the drawing lay
    // does the screen change.
    update(clearDrawing().translated(Border, Border));
}

QRect MapPicture::clearDrawing()
{
    fitDrawing();
    const QRect drawn = drawnBounds_ & drawing_.rect();
    makeTransparent(drawing_, drawn);
    drawnBounds_ = {};
    return drawn;
}

void MapPicture::paintBorder(QPainter& painter) const
{
    const QRect outer = rect();
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawLine(outer.topLeft(), outer.topRight());
    painter.drawLine(outer.topLeft(), outer.bottomLeft());
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawLine(outer.topLeft() + QPoint(1, 1), outer.topRight() + QPoint(-1, 1));
    painter.drawLine(outer.topLeft() + QPoint(1, 1), outer.bottomLeft() + QPoint(1, -1));
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(outer.bottomLeft(), outer.bottomRight());
    painter.drawLine(outer.topRight(), outer.bottomRight());
    painter.setPen(palette().color(QPalette::Midlight));
    painter.drawLine(outer.bottomLeft() + QPoint(1, -1), outer.bottomRight() + QPoint(-1, -1));
    painter.drawLine(outer.topRight() + QPoint(-1, 1), outer.bottomRight() + QPoint(-1, -1));
}

void MapPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inside = insideRect();
    // A sunken 2-pixel border, as the picture control draws it; drawn only
    // when the repaint reaches it: its lines against a region of many
    // rectangles cost more than the whole picture's copy.
    if (!inside.contains(event->region().boundingRect()))
        paintBorder(painter);
    // The picture, then the window colour where it does not reach, each
    // rectangle of the region to repaint on its own: over a region of many
    // rectangles (the corner boxes lie inside) the painter would blend
    // span by span, which Qt hands to its worker threads for every repaint;
    // one rectangle at a time is a plain copy.
    const QRect shown = QRect(inside.topLeft(), picture_.size()) & inside;
    for (const QRect& part : event->region()) {
        const QRect onPicture = part & shown;
        if (!onPicture.isEmpty()) {
            painter.setClipRect(onPicture);
            painter.drawImage(onPicture.topLeft(), picture_, onPicture.translated(-inside.topLeft()));
        }
        for (const QRect& uncovered : QRegion(part & inside).subtracted(shown)) {
            painter.setClipRect(uncovered);
            painter.fillRect(uncovered, palette().window());
        }
    }
}

void MapPicture::resizeEvent(QResizeEvent*)
{
    fitDrawing();
}

void MapPicture::mousePressEvent(QMouseEvent* event)
{
    emit pressed(event->button());
}

} // namespace map
