#pragma once
// The main window's map commands: LAAD with LoadMapBitmap and the corner
// file, GeoToPixel on the position read-outs, the go-to commands XY and
// LaLo, and the mouse press in the map picture. They work on the window's
// state and widgets; the computations are CornerFile, GeoToPixel and the
// map view's.

#include "navigator/map/GeoToPixel.h"

#include <QString>
#include <functional>

namespace platform {
struct Platform;
}
namespace voice {
class WavePlayer;
}
namespace map {
struct MapState;
class MapView;
class PictureClipper;
} // namespace map

namespace shell {

class Form2;
struct MainState;

class MapCommands {
public:
    struct Parts {
        platform::Platform& services;
        Form2& window;
        MainState& main;
        map::MapState& map;
        map::MapView& view;
        map::PictureClipper& clipper;
        voice::WavePlayer& voice;
    };
    explicit MapCommands(Parts parts);

    // The map search of the map database for a position; without one an
    // off-map position beeps even when AutoMapSearch is "1".
    std::function<void(const map::GeoPosition&)> findMapForPosition;
    // Told when a map takes the picture over from the idle radar.
    std::function<void()> mapShown;
    // A DOS folder a map tool has just made maps in: LAAD opens there while
    // no map has been loaded.
    QString madeMapsFolder;

    // LAAD: the user picks a bitmap; it is shown whole with the cross at its
    // centre, its corner file gives the edges and the title, and its spoken
    // name is played. A cancelled dialog or an unreadable bitmap leaves the
    // current map as it was.
    void loadCommand();
    // Puts the bitmap at MapPath into the clipper and shows it whole. False
    // when it could not be read (the warning has been shown; the clipper
    // keeps its bitmap).
    bool loadMapBitmap();
    // The position typed in the read-outs, mended as GeoToPixel reads it and
    // placed; false when it is no position or off the map.
    bool geoToPixel();
    // Places a position: its bitmap pixel becomes the view's MarkerOnMap,
    // Xtext and Ytext show it and, outside route mode, the current route
    // record takes it. True when it lies on the map; off the map
    // " OUT OF RANGE!!", then the map search or a beep.
    bool placePosition(const map::GeoPosition& position);
    void goToPixel();  // XY
    void goToLatLon(); // LaLo
    // The spoken map name: the ".WAV" beside MapPath's bitmap, when it
    // exists and sound is on; MapPath names it afterwards.
    void speakMapName();
    // A real map is about to be shown: the idle radar's circles go and the
    // radar ends for good.
    void endIdleRadar();

private:
    void loadCornerFile();
    void warn(const QString& title, const QStringList& lines);
    // True with a map loaded; else the "load a map first" message is shown.
    bool mapLoadedOrTold();
    QString withExtension(const QString& extension) const;

    Parts p_;
};

} // namespace shell
