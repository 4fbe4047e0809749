#pragma once
// The map picture (Picture1): a picture with a 2-pixel border that shows the
// stretched clip of the map, and over it the direct drawing of the idle
// radar and the position cross. Direct drawing lies above the picture and
// the shapes inside it, as drawing on the screen does, and a repaint of the
// picture erases it. Coordinates are pixels of the inside (the border
// excluded); children are placed in inside coordinates with placeInside.

#include "navigator/map/PictureClipper.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

namespace map {

class MapPicture : public QWidget {
    Q_OBJECT
public:
    static constexpr int Border = 2;

    explicit MapPicture(QWidget* parent = nullptr);

    QSize insideSize() const;
    // Puts a child at a rectangle of the inside.
    void placeInside(QWidget* child, const QRect& area);

    // Shows a picture (the stretched clip) from the inside's top left; a
    // null picture leaves the window background. Like every repaint of the
    // picture it erases the direct drawing.
    void showPicture(const QImage& picture);
    // Shows the clipper's current clip. It is drawn from the tiles of its
    // zoomed map, in the colours shown, straight into the window's backing store
    // when it is painted, without a stretched clip in between; the clipper
    // must stay alive while it is shown. A clip of the scale of the
    // clipper's last one that stands where it stood repaints only where
    // the direct drawing lay.
    void showClip(const PictureClipper& clipper);
    // What is shown (a clip shown by showClip is made when asked for).
    const QImage& picture() const;
    // The map in night colours (NightColours) or as it is. The pictures
    // handed in stay as they are: day is shown again exactly.
    void setNight(bool night);
    bool night() const { return night_; }

    // The direct drawing. Paint on drawing() with a QPainter, then tell
    // which inside rectangles changed.
    QImage& drawing();
    void drawingChanged(const QRegion& insideRegion);
    // Erases the direct drawing within an area of the inside (a control
    // repainted there); repaintPicture erases all of it.
    void eraseDrawing(const QRect& area);
    void repaintPicture();
    // Changes with every change of the direct drawing (drawn, erased,
    // cleared by a repaint or a new size): a drawing made at one revision
    // is still all there is while it stands.
    quint64 drawingRevision() const { return drawingRevision_; }

signals:
    void pressed(Qt::MouseButton button);
    // The file of the bitmap shown by parts was cut or written to since it
    // came in (once a kind and load; found as a clip of it is drawn).
    void bitmapFileTrouble(map::BitmapFileTrouble trouble);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    class DrawingLayer;
    // Says (bitmapFileTrouble) what became of the file of the bitmap just drawn from.
    void tellFileTrouble(const PictureClipper& clipper);
    // Brings the drawing and its layer to the inside size.
    void fitDrawing();
    // The inside, where the picture lies, in the widget's coordinates.
    QRect insideRect() const;
    // Makes the direct drawing transparent again; returns the inside
    // rectangle it covered.
    QRect clearDrawing();
    // Repaints the picture where the drawing changed (inside coordinates).
    void updateUnderDrawing(const QRegion& insideRegion);
    void paintBorder(QPainter& painter, const QRegion& region) const;
    QSize pictureSize() const;
    // The window's backing store when painter draws straight into it (a
    // plain 32-bit picture), with where this widget's origin lies in it.
    QImage* backingImage(QPainter& painter, QPoint& origin);

    // Either a picture, or a clip to draw from clipper_ (picture_ then
    // made only when asked for).
    mutable QImage picture_;
    QImage dayPicture_; // the picture handed to showPicture
    bool night_ = false;
    const PictureClipper* clipper_ = nullptr;
    PictureClipper::Frame frame_;
    quint64 bitmapRevision_ = 0; // of the clipper's bitmap in frame_
    QImage drawing_;
    QRect drawnBounds_; // all of the drawing that is not transparent lies inside
    DrawingLayer* layer_;
    quint64 drawingRevision_ = 0;
};

} // namespace map
