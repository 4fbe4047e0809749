#pragma once
// The map view: shows all or part of the current map in the map picture at
// one of six zoom levels, keeps the marker point centred where the scroll
// range allows, and draws the position cross over the picture.
//
// The marker has its bitmap pixel (MarkerOnMap) and the screen pixel where
// its cross is drawn (Marker); centreOnMarker and placeOnStillMap turn the
// one into the other.

#include "navigator/map/MapState.h"
#include "navigator/map/MarkerPoint.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;
class QScrollBar;
class QSlider;

namespace map {

class MapPicture;
class PictureClipper;

struct MapViewState {
    int ZoomLevel = 0;       // 0..5
    BitmapPoint MarkerOnMap; // the last position placed, or the point the view is centred on
    // Where the last position placed lies between the pixels; it counts
    // while MarkerOnMap is still its pixel.
    std::optional<BitmapPlace> MarkerPlace;
    ScreenPoint Marker;     // where the cross is drawn
    int ZoomedMapWidth = 0; // inside size x 2^ZoomLevel: the whole bitmap in screen pixels
    int ZoomedMapHeight = 0;
    bool ZoomBusy = false; // a zoom step runs; another returns at once
};

class MapView {
public:
    // The widgets the view drives.
    struct Widgets {
        MapPicture& picture;    // Picture1
        QScrollBar& horizontal; // HScroll3
        QScrollBar& vertical;   // VScroll3
        QLineEdit& titleLine;   // Text8, shown at level 0 only
        QLineEdit& zoomText;    // Ztext
        QSlider& crossSize;     // Slider3
    };
    // What the view needs of the rest of the window.
    struct Window {
        std::function<void(const QString&)> setStatus; // the status line
        std::function<bool()> navigationActive;
        std::function<QString()> language;
        // The spoken zoom level: its prompt starts as the level changes, and
        // the step waits for it before it returns.
        std::function<void(int level)> startZoomPrompt;
        std::function<void()> waitZoomPrompt;
    };

    MapView(MapState& map, PictureClipper& clipper, Widgets widgets, Window window);

    MapViewState& state() { return state_; }
    const MapViewState& state() const { return state_; }

    // The view for ZoomLevel around MarkerOnMap (the bitmap's middle at
    // level 0), centred, then shown.
    void applyZoom();
    // Scrolls to centre MarkerOnMap where the range allows, and puts the
    // cross's screen point where that leaves it.
    void centreOnMarker();
    // The cross's screen point for MarkerOnMap on the view as it stands,
    // without scrolling to it.
    void placeOnStillMap();
    // Shows the current clip in the map picture.
    void refreshView();
    // Repaints the picture and draws the cross at the marker (screen pixels).
    void drawMarker();
    // Repaints the picture without a cross: the position is off this map.
    void hideMarker();
    // The cross shows a position that is old (greys) or the position now;
    // it is drawn again at once when that changes.
    void setMarkerOld(bool old);
    bool markerOld() const { return markerOld_; }

    void zoomIn();
    void zoomOut();
    void zoomOutFull();
    // Steps to level target (kept within the levels); only the last level
    // is spoken.
    void zoomToLevel(int target);

private:
    // One level in or out; spoken tells whether its prompt is played.
    void zoomStep(int direction, bool spoken = true);
    void setScroll(QScrollBar& bar, int value);
    void setScrollMaximum(QScrollBar& bar, int maximum);
    void onScrolled();
    // MarkerOnMap as a place on the bitmap: the position's own place when
    // the marker is still its pixel, else the pixel's top-left corner.
    BitmapPlace markerPlace() const;

    MapState& map_;
    PictureClipper& clipper_;
    Widgets w_;
    Window window_;
    MapViewState state_;
    // The cross as drawMarker last drew it, and the drawing's revision then.
    struct DrawnCross {
        QPoint marker;
        int size = 0;
        QSize inside;
        bool old = false;
        quint64 revision = 0;
        bool operator==(const DrawnCross&) const = default;
    };
    std::optional<DrawnCross> drawnCross_;
    bool markerOld_ = false;
};

} // namespace map
