#include "navigator/map/MapView.h"

#include "navigator/map/MapPicture.h"
#include "navigator/map/MarkerCross.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"
#include "platform/EventPump.h"
#include "text/TextRules.h"
#include "text/Wording.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

namespace map {

using namespace Qt::StringLiterals;

namespace {

const text::Wording ZoomingIn{u" ZOOM IN (1 NIVEAU)"_s, u" ZOOM IN (1 LEVEL)"_s};
const text::Wording ZoomingOut{u" ZOOM UIT (1 NIVEAU)"_s, u" ZOOM OUT (1 LEVEL)"_s};
const text::Wording ZoomingOutFull{u"ZOOM MAXIMAAL UIT"_s, u" ZOOM OUT (MAXIMUM)"_s};
const text::Wording NewPosition{u" NIEUWE POSITIE"_s, u" NEW POSITION"_s};

// Sets the cross's pixels into the picture's drawing.
void drawCross(MapPicture& picture, const std::vector<CrossPixel>& pixels, bool old)
{
    if (pixels.empty())
        return;
    QImage& drawing = picture.drawing();
    // Screen pixels to the picture's inside; a twin left of or above the
    // inside falls on the border and is not drawn. The cross's colours are
    // opaque and go into the drawing's bits as they are: QImage's call a
    // pixel made the cross a tenth of a fix's work.
    const QPoint origin(PictureInsideOrigin.x, PictureInsideOrigin.y);
    const QRect inside = drawing.rect();
    uchar* const bits = drawing.bits();
    const qsizetype rowBytes = drawing.bytesPerLine();
    QPoint changedFrom(inside.width(), inside.height());
    QPoint changedTo(-1, -1);
    const auto put = [&](QPoint screen, QRgb colour) {
        const QPoint p = screen - origin;
        if (!inside.contains(p))
            return;
        reinterpret_cast<QRgb*>(bits + p.y() * rowBytes)[p.x()] = colour;
        changedFrom = {std::min(changedFrom.x(), p.x()), std::min(changedFrom.y(), p.y())};
        changedTo = {std::max(changedTo.x(), p.x()), std::max(changedTo.y(), p.y())};
    };
    const QRgb crossRgb = (old ? OldCrossColour : CrossColour).rgba();
    const QRgb twinRgb = (old ? OldCrossTwinColour : CrossTwinColour).rgba();
    for (const CrossPixel& pixel : pixels) {
        put(pixel.at, crossRgb);
        put(pixel.twin, twinRgb);
    }
    picture.drawingChanged(QRect(changedFrom, changedTo));
}

} // namespace

MapView::MapView(MapState& map, PictureClipper& clipper, Widgets widgets, Window window)
    : map_(map), clipper_(clipper), w_(widgets), window_(std::move(window))
{
    for (QScrollBar* bar : {&w_.horizontal, &w_.vertical}) {
        bar->setPageStep(10);
        QObject::connect(bar, &QScrollBar::valueChanged, bar, [this] { onScrolled(); });
    }
}

// The program's own changes of the scroll bars raise no change handling.
void MapView::setScroll(QScrollBar& bar, int value)
{
    // Only signals are held back. The bar still limits the value to its range and still gets its
    // sliderChange, so it repaints as usual.
    const QSignalBlocker quiet(bar);
    bar.setValue(value);
}

void MapView::setScrollMaximum(QScrollBar& bar, int maximum)
{
    // A smaller range can pull the value down with it, which would otherwise raise valueChanged.
    const QSignalBlocker quiet(bar);
    bar.setRange(0, maximum);
}

void MapView::onScrolled()
{
    // The user moved the map under the cross, which keeps its screen place.
    refreshView();
    // refreshView has just erased the cross along with the old picture, so it is drawn again at
    // the unchanged Marker.
    drawMarker();
}

void MapView::applyZoom()
{
    w_.zoomText.setText(u"Zoom="_s + QString::number(state_.ZoomLevel));
    const bool zoomed = state_.ZoomLevel != 0;
    w_.horizontal.setVisible(zoomed);
    w_.vertical.setVisible(zoomed);
    w_.titleLine.setVisible(!zoomed);
    if (!zoomed) // the bitmap's middle; its row counts from 1
        state_.MarkerOnMap = {nearestPixel(map_.MapWidth / 2.0), nearestPixel(map_.MapHeight / 2.0) + 1};
    setScroll(w_.horizontal, 0);
    setScroll(w_.vertical, 0);

    const ZoomClip clip = zoomClip(state_.ZoomLevel, map_.MapWidth, map_.MapHeight);
    clipper_.clipWidth = clip.clipWidth;
    clipper_.clipHeight = clip.clipHeight;
    setScrollMaximum(w_.horizontal, clip.horizontalMaximum);
    setScrollMaximum(w_.vertical, clip.verticalMaximum);
    const QSize inside = w_.picture.insideSize();
    const int f = zoomFactor(state_.ZoomLevel);
    state_.ZoomedMapWidth = inside.width() * f;
    state_.ZoomedMapHeight = inside.height() * f;

    centreOnMarker();
    refreshView();
}

void MapView::centreOnMarker()
{
    const int level = state_.ZoomLevel;
    const BitmapPoint at = state_.MarkerOnMap;
    const QPoint scrolledFrom(w_.horizontal.value(), w_.vertical.value());
    setScroll(w_.horizontal, centredScroll(at.x, map_.MapWidth, level, w_.horizontal.maximum()));
    setScroll(w_.vertical, centredScroll(at.y, map_.MapHeight, level, w_.vertical.maximum()));
    // The map follows the marker: our own scrolling raises no change
    // handling, so the new clip is shown here.
    if (QPoint(w_.horizontal.value(), w_.vertical.value()) != scrolledFrom)
        refreshView();

    placeOnStillMap();

    if (window_.navigationActive()) {
        window_.setStatus(NewPosition.in(window_.language()));
        platform::pumpEvents();
    }
}

BitmapPlace MapView::markerPlace() const
{
    const BitmapPoint at = state_.MarkerOnMap;
    if (const auto& place = state_.MarkerPlace;
        place && nearestPixel(place->x) == at.x && nearestPixel(place->y + 1) == at.y)
        return *place;
    return {double(at.x), at.y - 1.0}; // the row counts from 1
}

void MapView::placeOnStillMap()
{
    // The clip as the picture shows it: the scroll values are its origin.
    const BitmapPlace place = markerPlace();
    const QSize inside = w_.picture.insideSize();
    const ZoomClip clip = zoomClip(state_.ZoomLevel, map_.MapWidth, map_.MapHeight);
    state_.Marker = {
        markerOnScreen(place.x, w_.horizontal.value(), clip.clipWidth, inside.width(), PictureInsideOrigin.x),
        markerOnScreen(place.y, w_.vertical.value(), clip.clipHeight, inside.height(),
                       PictureInsideOrigin.y)};
}

void MapView::refreshView()
{
    clipper_.clipX = w_.horizontal.value();
    clipper_.clipY = w_.vertical.value();
    const QSize inside = w_.picture.insideSize();
    clipper_.stretchX = inside.width();
    clipper_.stretchY = inside.height();
    if (clipper_.hasPicture())
        w_.picture.showClip(clipper_);
}

void MapView::drawMarker()
{
    const QPoint marker(state_.Marker.x, state_.Marker.y);
    DrawnCross wanted{marker, w_.crossSize.value(), w_.picture.insideSize(), markerOld_,
                      w_.picture.drawingRevision()};
    // The drawing holds this very cross and nothing else since it was
    // drawn: the screen shows what a repaint would. At ten fixes a second
    // most fixes leave the cross on its pixel.
    if (drawnCross_ == wanted)
        return;
    w_.picture.repaintPicture();
    drawCross(w_.picture, crossPixels(marker, wanted.size, wanted.inside), markerOld_);
    wanted.revision = w_.picture.drawingRevision();
    drawnCross_ = wanted;
}

void MapView::hideMarker()
{
    w_.picture.repaintPicture();
    drawnCross_.reset();
}

void MapView::setMarkerOld(bool old)
{
    if (old == markerOld_)
        return;
    markerOld_ = old;
    // Only a cross that is still on the picture is drawn again in its new colours.
    if (drawnCross_ && drawnCross_->revision == w_.picture.drawingRevision())
        drawMarker();
}

void MapView::zoomStep(int direction, bool spoken)
{
    if (state_.ZoomBusy)
        return;
    state_.ZoomBusy = true;
    const QString language = window_.language();
    window_.setStatus((direction > 0 ? ZoomingIn : ZoomingOut).in(language));
    const int level = state_.ZoomLevel + direction;
    if (level >= 0 && level <= MaxZoomLevel) {
        // The bitmap point now in the middle of the view stays there.
        const int centreX = w_.horizontal.value() + clipper_.clipWidth / 2;
        const int centreY = w_.vertical.value() + clipper_.clipHeight / 2;
        state_.ZoomLevel = level;
        if (spoken)
            window_.startZoomPrompt(level);
        state_.MarkerOnMap = {centreX, centreY};
        applyZoom();
        drawMarker();
    }
    window_.setStatus(QString());
    state_.ZoomBusy = false;
    if (spoken)
        window_.waitZoomPrompt();
}

void MapView::zoomIn()
{
    zoomStep(+1);
}

void MapView::zoomOut()
{
    zoomStep(-1);
}

void MapView::zoomOutFull()
{
    if (state_.ZoomBusy)
        return;
    window_.startZoomPrompt(0);
    state_.ZoomBusy = true;
    window_.setStatus(ZoomingOutFull.in(window_.language()));
    state_.ZoomLevel = 0;
    window_.setStatus(QString());
    applyZoom();
    state_.ZoomBusy = false;
    window_.waitZoomPrompt();
}

void MapView::zoomToLevel(int target)
{
    if (state_.ZoomBusy)
        return;
    target = std::clamp(target, 0, MaxZoomLevel);
    while (state_.ZoomLevel != target) {
        const int before = state_.ZoomLevel;
        // Only the last level is spoken.
        zoomStep(target < before ? -1 : +1, std::abs(target - before) == 1);
        if (state_.ZoomLevel == before)
            break; // a step that could not run (re-entered) ends the walk
    }
}

} // namespace map
