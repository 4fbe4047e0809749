#include "navigator/map/MapPicture.h"

#include <QMouseEvent>
#include <QPainter>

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
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), picture_->drawing_, event->rect());
    }

private:
    MapPicture* picture_;
};

MapPicture::MapPicture(QWidget* parent) : QWidget(parent), layer_(new DrawingLayer(this))
{
    setAutoFillBackground(true);
}

QSize MapPicture::insideSize() const
{
    return {std::max(0, width() - 2 * Border), std::max(0, height() - 2 * Border)};
}

void MapPicture::placeInside(QWidget* child, const QRect& insideRect)
{
    child->setGeometry(insideRect.translated(Border, Border));
    layer_->raise();
}

void MapPicture::showPicture(const QImage& picture)
{
    picture_ = picture;
    // Showing a picture repaints it, which erases what was drawn over the
    // old one (a cross at a place that now holds another part of the map).
    repaintPicture();
}

QImage& MapPicture::drawing()
{
    fitDrawing();
    return drawing_;
}

void MapPicture::fitDrawing()
{
    const QSize inside = insideSize();
    layer_->setGeometry(QRect(QPoint(Border, Border), inside));
    if (drawing_.size() == inside)
        return;
    // A new size keeps what was drawn at its place.
    QImage drawing(inside, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    if (!drawing_.isNull()) {
        QPainter painter(&drawing);
        painter.drawImage(0, 0, drawing_);
    }
    drawing_ = drawing;
}

void MapPicture::drawingChanged(const QRect& insideRect)
{
    layer_->update(insideRect);
}

void MapPicture::eraseDrawing(const QRect& insideRect)
{
    fitDrawing();
    if (drawing_.isNull())
        return;
    QPainter painter(&drawing_);
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    painter.fillRect(insideRect, Qt::transparent);
    layer_->update(insideRect);
}

void MapPicture::repaintPicture()
{
    fitDrawing();
    drawing_.fill(Qt::transparent);
    update();
    layer_->update();
}

void MapPicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A sunken 2-pixel border, as the picture control draws it.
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
    if (!picture_.isNull()) {
        painter.setClipRect(QRect(QPoint(Border, Border), insideSize()));
        painter.drawImage(QPoint(Border, Border), picture_);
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
