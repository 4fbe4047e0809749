#include "navigator/map/MapPicture.h"

#include "navigator/night/NightColours.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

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
    clipper_ = nullptr;
    dayPicture_ = picture;
    picture_ = night_ ? night::nightMapPicture(picture) : picture;
    // Showing a picture repaints it, which erases what was drawn over the
    // old one (a cross at a place that now holds another part of the map).
    clearDrawing();
    update(insideRect());
}

void MapPicture::showClip(const PictureClipper& clipper)
{
    PictureClipper::Frame frame = clipper.frame();
    frame.night = night_;
    const std::optional<QPoint> shift = clipper_ == &clipper && bitmapRevision_ == clipper.bitmapRevision()
                                            ? clipper.shiftBetween(frame_, frame)
                                            : std::nullopt;
    clipper_ = &clipper;
    frame_ = frame;
    bitmapRevision_ = clipper.bitmapRevision();
    picture_ = QImage();
    dayPicture_ = QImage();
    const QRect drawn = clearDrawing().translated(Border, Border);
    // A shrunk picture often stands where it stood (its move rounds to no
    // pixel): only the drawing goes. A picture that moved is painted whole
    // from the tiles of its zoomed map, not moved on the screen: under X a
    // widget's scroll copies the picture within the server's pixmap and
    // that pixmap to the window again at the flush, two copies in the
    // server against the one put of a whole repaint.
    if (shift && shift->isNull())
        update(drawn & insideRect());
    else
        update(insideRect());
    clipper.prepareBeside(frame);
}

void MapPicture::tellFileTrouble(const PictureClipper& clipper)
{
    if (const auto trouble = clipper.newFileTrouble())
        emit bitmapFileTrouble(*trouble);
}

const QImage& MapPicture::picture() const
{
    if (clipper_ && picture_.isNull()) {
        QImage made(frame_.stretchX, frame_.stretchY, QImage::Format_RGB32);
        made.fill(Qt::black); // an empty frame draws nothing
        clipper_->drawPart(frame_, made, QPoint(0, 0), made.rect());
        picture_ = made;
    }
    return picture_;
}

void MapPicture::setNight(bool night)
{
    if (night == night_)
        return;
    night_ = night;
    frame_.night = night;
    if (clipper_)
        picture_ = QImage(); // made again when asked for
    else
        picture_ = night ? night::nightMapPicture(dayPicture_) : dayPicture_;
    update(insideRect());
}

QSize MapPicture::pictureSize() const
{
    return clipper_ ? QSize(frame_.stretchX, frame_.stretchY) : picture_.size();
}

QImage* MapPicture::backingImage(QPainter& painter, QPoint& origin)
{
    QPaintEngine* engine = painter.paintEngine();
    QBackingStore* store = backingStore();
    if (!engine || !store || engine->paintDevice() != store->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    const QTransform& toDevice = painter.deviceTransform();
    if (image->depth() != 32 || image->devicePixelRatio() != 1 || !image->isDetached() ||
        (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied &&
         format != QImage::Format_ARGB32) ||
        toDevice.type() > QTransform::TxTranslate || toDevice.dx() != int(toDevice.dx()) ||
        toDevice.dy() != int(toDevice.dy()) || engine->systemClip().isEmpty())
        return nullptr;
    origin = QPoint(int(toDevice.dx()), int(toDevice.dy()));
    return image;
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
    ++drawingRevision_;
}

void MapPicture::drawingChanged(const QRegion& insideRegion)
{
    drawnBounds_ |= insideRegion.boundingRect();
    ++drawingRevision_;
    updateUnderDrawing(insideRegion);
}

void MapPicture::eraseDrawing(const QRect& area)
{
    fitDrawing();
    const QRect erased = area & drawing_.rect();
    makeTransparent(drawing_, erased);
    ++drawingRevision_;
    updateUnderDrawing(erased);
}

void MapPicture::updateUnderDrawing(const QRegion& insideRegion)
{
    // The picture is repainted there with the layer over it. Asked of the
    // transparent layer itself, Qt would paint the picture twice: once as
    // the opaque widget that changed and again under the layer.
    update(insideRegion.translated(Border, Border));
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
    ++drawingRevision_;
    return drawn;
}

void MapPicture::paintBorder(QPainter& painter, const QRegion& region) const
{
    // The sunken 2-pixel border as four pairs of one-pixel lines, later
    // ones over the corners of earlier ones. Each is filled within each
    // rectangle of the region on its own: against a region of many
    // rectangles the painter would clip its lines span by span, at the
    // cost of a whole picture's copy.
    const int w = width();
    const int h = height();
    const QPalette& colours = palette();
    const struct {
        QRect line;
        QPalette::ColorRole colour;
    } lines[] = {
        {{0, 0, w, 1}, QPalette::Dark},
        {{0, 0, 1, h}, QPalette::Dark},
        {{1, 1, w - 2, 1}, QPalette::Shadow},
        {{1, 1, 1, h - 2}, QPalette::Shadow},
        {{0, h - 1, w, 1}, QPalette::Light},
        {{w - 1, 0, 1, h}, QPalette::Light},
        {{1, h - 2, w - 2, 1}, QPalette::Midlight},
        {{w - 2, 1, 1, h - 2}, QPalette::Midlight},
    };
    for (const auto& [line, colour] : lines) {
        for (const QRect& part : region) {
            const QRect piece = line & part;
            if (piece.isEmpty())
                continue;
            painter.setClipRect(piece);
            painter.fillRect(piece, colours.color(colour));
        }
    }
}

void MapPicture::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect inside = insideRect();
    // A sunken 2-pixel border, as the picture control draws it, where the
    // repaint reaches it.
    if (!inside.contains(event->region().boundingRect()))
        paintBorder(painter, event->region());
    // The picture, then the window colour where it does not reach, each
    // rectangle of the region to repaint on its own: over a region of many
    // rectangles (the corner boxes lie inside) the painter would blend
    // span by span, which Qt hands to its worker threads for every repaint;
    // one rectangle at a time is a plain copy.
    const QRect shown = QRect(inside.topLeft(), pictureSize()) & inside;
    // A clip goes from the tiles of its zoomed map straight into
    // the backing store, within what Qt lets this paint reach: one copy of
    // the view a repaint instead of two.
    QPoint origin;
    QImage* const store = clipper_ ? backingImage(painter, origin) : nullptr;
    const QRegion reachable = store ? painter.paintEngine()->systemClip() : QRegion();
    for (const QRect& part : event->region()) {
        const QRect onPicture = part & shown;
        if (!onPicture.isEmpty()) {
            if (store) {
                const QPoint clipOrigin = origin + inside.topLeft();
                const QRegion reached = reachable.intersected(onPicture.translated(origin));
                for (const QRect& area : reached)
                    clipper_->drawPart(frame_, *store, clipOrigin, area.translated(-clipOrigin));
            } else {
                painter.setClipRect(onPicture);
                painter.drawImage(onPicture.topLeft(), picture(), onPicture.translated(-inside.topLeft()));
            }
        }
        for (const QRect& uncovered : QRegion(part & inside).subtracted(shown)) {
            painter.setClipRect(uncovered);
            painter.fillRect(uncovered, palette().window());
        }
    }
    if (clipper_)
        tellFileTrouble(*clipper_);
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
