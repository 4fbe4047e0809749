/*
 * Loads a map bitmap with its corner file and puts positions on it. Loading runs in a fixed order:
 * the bitmap sets the map's size and shows it whole, then the corner file, read against that size,
 * gives the edges that make the map calibrated. Typed positions come through goToLatLon() and
 * geoToPixel(), GPS fixes straight to placePosition(), which moves the marker in the view state
 * and may renew the current route record. The files of one map differ only in extension, so
 * MapPath serves as their common stem.
 */
#include "navigator/shell/commands/MapCommands.h"

#include "navigator/map/CornerFile.h"
#include "navigator/map/GeoToPixel.h"
#include "navigator/map/MapFolder.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/map/PictureClipper.h"
#include "navigator/map/ZoomGeometry.h"
#include "navigator/route/PlacedRecord.h"
#include "navigator/shell/texts/MapTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/MainState.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "navigator/shell/window/ShapeWidget.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "text/TextRules.h"

#include <QLineEdit>

namespace shell {

using namespace map;

using namespace Qt::StringLiterals;

namespace {

const QString BitmapFilter = u"BitMap files (*.bmp)|*.bmp|All Files (*.*)|*.*"_s;

} // namespace

MapCommands::MapCommands(Parts parts) : p_(parts) {}

// Cuts four characters without looking at them, so MapPath needs a three-letter extension:
// "town.bmp" with ".des" gives "town.des".
QString MapCommands::withExtension(const QString& extension) const
{
    return text::left(p_.map.MapPath, int(p_.map.MapPath.size()) - 4) + extension;
}

// A warning box beeps before it shows.
void MapCommands::warn(const QString& title, const QStringList& lines)
{
    p_.services.dialogs->message(title, lines, platform::Dialogs::Icon::Error);
}

bool MapCommands::mapLoadedOrTold()
{
    if (p_.map.MapLoaded)
        return true;
    const MessageText box = loadMapFirstMessage(p_.main.Settings.Language);
    warn(box.title, box.lines);
    return false;
}

void MapCommands::loadCommand()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    const QString statusBefore = w.status();
    w.setStatus(status::SelectBitmap.in(language));
    // The folder of made maps is offered only while no map path is set; after that the dialog's
    // folder is worked out from the last path.
    const QString folder =
        p_.map.MapPath.isEmpty() && !madeMapsFolder.isEmpty()
            ? madeMapsFolder
            : map::mapDialogFolder(p_.map.MapPath, p_.main.InstallDrive, *p_.services.files);
    const std::optional<QString> chosen =
        p_.services.dialogs->openFile(LoadMapDialogTitle.in(language), BitmapFilter, folder);
    // An empty path counts as a cancelled dialog too.
    if (!chosen || chosen->isEmpty()) {
        w.setStatus(statusBefore); // nothing chosen: the current map stays as it was
        return;
    }

    // loadMapBitmap() reads the path from the map state, so the new one has to be stored before it
    // is known to be usable.
    const QString previousPath = p_.map.MapPath;
    p_.map.MapPath = *chosen;
    if (!loadMapBitmap()) {
        // The shown bitmap is still the previous one: keep its path and edges.
        p_.map.MapPath = previousPath;
        // loadMapBitmap() sets the zoom level to 0 even when it fails, so the old map is shown
        // anew at that level with its marker.
        p_.view.applyZoom();
        p_.view.drawMarker();
        return;
    }
    endIdleRadar();
    p_.view.applyZoom();
    p_.view.drawMarker();
    // Comes last: it needs the new bitmap's width and height, and it ends by changing the
    // extension in MapPath.
    loadCornerFile();
}

void MapCommands::endIdleRadar()
{
    for (ShapeWidget* circle : {p_.window.Shape1, p_.window.Shape2, p_.window.Shape3})
        circle->hide();
    // Set before mapShown is called, so the callback already finds a loaded map. From here on
    // mapLoadedOrTold() lets the go-to commands through.
    p_.map.MapLoaded = true;
    if (mapShown)
        mapShown();
}

bool MapCommands::loadMapBitmap()
{
    MapView& view = p_.view;
    // Back to zoom level 0 before the load, so that no zoom of the old map carries over to the new
    // one.
    view.state().ZoomLevel = 0;
    view.applyZoom();
    const std::optional<QString> host = p_.services.files->toHost(p_.map.MapPath);
    const bool found = host && p_.services.files->isFile(p_.map.MapPath);
    // Without a file the load stays a default value; it is looked at only together with found, so
    // a missing file and an unusable one get different messages.
    const PictureLoad load = found ? p_.clipper.loadFile(*host) : PictureLoad{};
    const bool loaded = found && load;
    if (!found) {
        const MessageText box = bitmapMissingMessage(p_.main.Settings.Language);
        warn(box.title, box.lines);
    } else if (!load) {
        // The file is there: say what is wrong with it.
        const MessageText box = unusableBitmapMessage(p_.map.MapPath, *load.fault, p_.main.Settings.Language);
        warn(box.title, box.lines);
    }
    // Taken from the clipper after a failure as well, so the sizes go with the picture it still
    // holds.
    p_.map.MapWidth = p_.clipper.width();
    p_.map.MapHeight = p_.clipper.height();
    // The clip becomes the whole bitmap: one of 1000 x 800 pixels gives a clip of 1000 x 800 from
    // (0, 0), stretched over the inside of the picture box.
    p_.clipper.clipWidth = p_.map.MapWidth;
    p_.clipper.clipHeight = p_.map.MapHeight;
    p_.clipper.clipX = 0;
    p_.clipper.clipY = 0;
    const QSize inside = p_.window.Picture1->insideSize();
    p_.clipper.stretchX = inside.width();
    p_.clipper.stretchY = inside.height();
    // If the very first load fails, there is no picture to show.
    if (p_.clipper.hasPicture())
        p_.window.Picture1->showClip(p_.clipper);
    return loaded;
}

void MapCommands::loadCornerFile()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    // The ".dbm" file wins when both exist; ".des" is tried only without it.
    QString cornerPath = withExtension(u".dbm"_s);
    if (!p_.services.files->isFile(cornerPath))
        cornerPath = withExtension(u".des"_s);
    // Until its corner file gives this bitmap a frame, no position is placed
    // on it: the edges and labels of the previous map belong to another one.
    MapState& m = p_.map;
    m.MapCalibrated = false;
    m.MapTop = m.MapBottom = m.MapLeft = m.MapRight = 0;
    for (QLineEdit* corner : {w.TextLO, w.TextLB, w.TextRO, w.TextRB})
        corner->clear();
    // The bitmap stays shown but uncalibrated, with its corner labels blank.
    if (!p_.services.files->isFile(cornerPath)) {
        const MessageText box = noCornerFileMessage(language);
        warn(box.title, box.lines);
        return;
    }
    const std::optional<QByteArray> bytes = p_.services.files->read(cornerPath, CornerFileReadLimit);
    // A file that cannot be read goes in as empty bytes, so the reading below still has a value to
    // work with.
    const CornerReading r = readCornerFile(bytes.value_or(QByteArray()), m.MapWidth, m.MapHeight);
    // Edges, labels and letters are taken together or not at all; an incomplete file leaves the
    // map uncalibrated as reset above.
    if (r.complete) {
        m.MapTop = r.edges.top;
        m.MapBottom = r.edges.bottom;
        m.MapLeft = r.edges.left;
        m.MapRight = r.edges.right;
        m.MapCalibrated = true;
        w.TextLO->setText(r.labels.bottomLeft);
        w.TextLB->setText(r.labels.topLeft);
        w.TextRO->setText(r.labels.bottomRight);
        w.TextRB->setText(r.labels.topRight);
        w.NSText->setText(r.nsText);
        w.EWText->setText(r.ewText);
    } else {
        // After a failed read no fault of the contents is passed on: the one in r would describe
        // the empty bytes, not the file.
        const MessageText box =
            unusableCornerFileMessage(cornerPath, bytes ? r.fault : std::nullopt, language);
        warn(box.title, box.lines);
    }
    w.Text8->setText(u" MAP:  "_s + r.title + u" ;  "_s + QString::number(m.MapWidth) + u" x "_s +
                     QString::number(m.MapHeight) + u" pixels"_s);
    w.setStatus(u" MAP: "_s + r.title);
    speakMapName();
}

void MapCommands::speakMapName()
{
    // MapPath keeps the ".WAV" ending afterwards, even when no such file exists or the sound is
    // off. withExtension() and cornerFilePath() still work, as they swap the ending, but code that
    // needs the bitmap's own path must take it earlier.
    p_.map.MapPath = withExtension(u".WAV"_s);
    if (!p_.services.files->isFile(p_.map.MapPath) || p_.main.Settings.soundOff())
        return;
    p_.voice.startPrompt(p_.map.MapPath);
    p_.voice.waitPrompt(voice::MapTitlePassLimit);
}

bool MapCommands::geoToPixel()
{
    Form2& w = p_.window;
    const TypedPosition typed = readTypedPosition(
        PositionTexts{w.Latid->text(), w.Longi->text(), w.NSText->text(), w.EWText->text()});
    // The texts as read are written back even when they give no position, so the boxes show what
    // was made of them.
    setTextIfChanged(*w.Latid, typed.texts.latitude);
    setTextIfChanged(*w.Longi, typed.texts.longitude);
    setTextIfChanged(*w.NSText, typed.texts.ns);
    setTextIfChanged(*w.EWText, typed.texts.ew);
    // Without a position nothing is placed: the marker stays, and false comes back with no
    // message.
    return typed.position && placePosition(*typed.position);
}

bool MapCommands::placePosition(const GeoPosition& position)
{
    Form2& w = p_.window;
    MapViewState& view = p_.view.state();
    const GeoPlacement placed = map::geoToPixel(position, p_.map, view.MarkerOnMap);
    view.MarkerOnMap = placed.marker;
    // Cleared first and set again only in range, so an off-map position leaves no place from an
    // earlier one.
    view.MarkerPlace.reset();
    if (placed.outcome == GeoPlacement::Outcome::InRange) {
        view.MarkerPlace = placed.place;
        setTextIfChanged(*w.Xtext, QString::number(placed.marker.x));
        setTextIfChanged(*w.Ytext, QString::number(placed.marker.y));
        // Clicks and keys are handled here, so a stop may arrive in the middle of placing;
        // Navigator::fixSteps() checks for it after the call. Route mode is read after this and
        // sees such a change.
        platform::pumpEvents();
        if (!p_.main.RouteModeActive) {
            // Speed and course are those held in the main state. Navigator::takeFix() stores them
            // before placing, so a fix that lacks one is recorded with the last known value.
            p_.main.CurrentRecord = route::placedRecord(
                position.latitude, position.longitude, position.latitudeLetter, position.longitudeLetter,
                route::FixContext{p_.services.clock->now(), p_.main.CurrentSpeedKnots,
                                  p_.main.Settings.SpeedUnit, p_.main.CurrentCourse});
        }
        return true;
    }
    w.setStatus(status::OutOfRange);
    // The search needs both the setting and a finder to call; otherwise the position is only
    // beeped at. False is returned even after a search, so goToLatLon() then does no centring or
    // drawing of its own.
    if (p_.main.Settings.autoMapSearch() && findMapForPosition)
        findMapForPosition(position);
    else
        p_.services.dialogs->beep();
    return false;
}

void MapCommands::goToPixel()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    // A loaded bitmap is enough here: pixels need no corner file, unlike latitude and longitude.
    if (!mapLoadedOrTold())
        return;
    w.setStatus(status::ShowPlaceXY.in(language));
    const std::optional<double> x = text::toNumber(w.Xtext->text());
    const std::optional<double> y = text::toNumber(w.Ytext->text());
    if (!x || !y) {
        const MessageText box = noXYMessage(language);
        warn(box.title, box.lines);
        return;
    }
    p_.view.state().MarkerOnMap = {nearestPixel(*x), nearestPixel(*y)};
    p_.view.centreOnMarker();
    p_.view.drawMarker();
}

void MapCommands::goToLatLon()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    if (!mapLoadedOrTold())
        return;
    w.setStatus(status::ShowPlaceLatLon.in(language));
    // Checked before geoToPixel(), which would turn down unreadable texts without telling the user
    // why.
    if (!text::isNumber(w.Latid->text()) || !text::isNumber(w.Longi->text())) {
        const MessageText box = noLatLonMessage(language);
        warn(box.title, box.lines);
        return;
    }
    // When this fails, the view is left as it stands; an off-map position has already been
    // reported by placePosition().
    if (geoToPixel()) {
        p_.view.centreOnMarker();
        p_.view.drawMarker();
    }
}

} // namespace shell
