/*
 * Builds the map database from the corner files of a directory and searches it for a map that
 * holds a position. A successful search replaces the edges and path in the shared MapState, loads
 * the bitmap and places the position through MapCommands. That placing can call the installed
 * findMapForPosition and so enter search again, which placing_ catches, while lastMiss_ spares the
 * automatic search a second read after a miss. Both members compare signed degrees exactly, so a
 * position that differs in the last digit counts as a new one.
 */
#include "navigator/shell/commands/MapDatabaseCommands.h"

#include "navigator/map/MapDatabase.h"
#include "navigator/map/MapPicture.h"
#include "navigator/map/MapState.h"
#include "navigator/map/MapView.h"
#include "navigator/map/SheetChange.h"
#include "navigator/shell/texts/MapDatabaseTexts.h"
#include "navigator/shell/texts/MapTexts.h"
#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/LogBox.h"
#include "navigator/shell/window/MainState.h"
#include "navigator/shell/window/ReadoutBoxes.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "text/Hemisphere.h"
#include "text/TextRules.h"

#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace shell {

using namespace map;

using namespace Qt::StringLiterals;

namespace {

// ZOEK takes a database of this many bytes or fewer for none.
constexpr qint64 SmallestDatabase = 50;

// The title field as shown: up to its line end, without the padding.
QString shownTitle(const QByteArray& field)
{
    QByteArray title = field;
    const qsizetype end = title.indexOf('\r');
    // Without a carriage return indexOf gives -1 and the whole field is kept. A field of "TOWN",
    // spaces and then "\r\n" is cut at the "\r" and trimmed to "TOWN".
    if (end >= 0)
        title.truncate(end);
    return QString::fromLatin1(title).trimmed();
}

} // namespace

MapDatabaseCommands::MapDatabaseCommands(MapCommands::Parts parts, MapCommands& commands)
    : p_(parts), commands_(commands)
{
    // The callback holds this object's address, so the object must live as long as commands_ can
    // still call it. The result of search is dropped: the caller learns of a miss only by the beep
    // and the status.
    commands_.findMapForPosition = [this](const GeoPosition& position) {
        search(Trigger::Automatic, position);
    };
}

void MapDatabaseCommands::warn(const MessageText& box)
{
    p_.services.dialogs->message(box.title, box.lines, platform::Dialogs::Icon::Error);
}

void MapDatabaseCommands::buildCommand()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    commands_.endIdleRadar();
    p_.view.state().ZoomLevel = 0;
    p_.view.applyZoom();

    // The path callback pumps events so that the status line repaints during a long build. Other
    // window handlers can therefore run before the build returns.
    const MapDatabaseBuild build =
        buildMapDatabase(*p_.services.files, mapDirectoryOf(p_.map.MapPath),
                         QSize(p_.map.MapWidth, p_.map.MapHeight), [&](const QString& path) {
                             w.setStatus(path);
                             platform::pumpEvents();
                         });
    // The new database replaces the old one in one step, or not at all.
    const QString database = mapDatabasePath(p_.main.InstallDrive);
    QString error;
    // Written before the corner files are counted, so a directory that has none replaces the
    // former database too.
    const bool written = p_.services.files->writeWhole(database, build.records, &error);
    // A miss noted against the old records says nothing about the new ones, so the next automatic
    // search must read the file again.
    lastMiss_.reset();
    if (build.cornerFiles == 0) {
        warn(noCornerFilesMessage(language));
        return;
    }
    // typedPosition reads its hemisphere letters from these same boxes, so a search after a build
    // uses the letters set here unless the user changes them.
    if (build.last) {
        w.NSText->setText(build.last->nsText);
        w.EWText->setText(build.last->ewText);
    }
    if (!build.skipped.empty()) {
        // Why each file found no place, in the log box the user can scroll.
        w.Text1->add(skippedLog(build.skipped, build.cornerFiles, language).join(u"\r\n"_s) + u"\r\n"_s);
    }
    // Tested after the skipped files are logged, so their reasons reach the log box even when the
    // database could not be written.
    if (!written) {
        warn(databaseNotWrittenMessage(database, error, language));
        return;
    }
    w.setStatus(status::DatabaseLoaded.in(language) +
                (build.skipped.empty() ? QString() : skippedStatus(build.skipped, language)));
}

void MapDatabaseCommands::findCommand()
{
    const QString database = mapDatabasePath(p_.main.InstallDrive);
    // A size that cannot be had counts as 0 and gets the same message as a database that is too
    // small: 50 bytes is refused, 51 is searched.
    if (p_.services.files->fileSize(database).value_or(0) <= SmallestDatabase) {
        warn(noDatabaseMessage(p_.main.Settings.Language));
        return;
    }
    search(Trigger::User, std::nullopt);
}

// True only when a map was found and handed to showFoundMap. A position that cannot be read, one
// being placed right now and a miss all give false, and the last two also beep.
bool MapDatabaseCommands::search(Trigger trigger, std::optional<GeoPosition> position)
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    commands_.endIdleRadar();
    w.setStatus(status::SearchingMap.in(language));
    platform::pumpEvents();

    const QString database = mapDatabasePath(p_.main.InstallDrive);
    if (!p_.services.files->exists(database))
        p_.services.files->writeWhole(database, {}); // an empty database: nothing is found

    if (!position)
        position = typedPosition();
    if (!position)
        return false;
    const std::pair searched{position->latitude, position->longitude};
    // An empty placing_ equals no pair, so this test can hold only while showFoundMap is inside
    // placePosition. Without it, a found map that does not take the position would be found and
    // loaded over and over.
    if (placing_ == searched) {
        // The search's own placing of the found map: this position was just searched.
        p_.services.dialogs->beep();
        return false;
    }

    std::optional<MapIndexRecord> found;
    // The user's own search reads the file every time; the automatic one skips it for the last
    // missed pair. After a miss at (52.1, 5.3), the same fix leaves found empty and reports below
    // without opening the file, while (52.1, 5.4) reads it.
    if (trigger == Trigger::User || lastMiss_ != searched) {
        // A path that has no host form becomes an empty name, which QFile cannot open. That, like
        // a file that fails to open, is treated as a miss.
        QFile file(p_.services.files->toHost(database).value_or(QString()));
        if (file.open(QIODevice::ReadOnly))
            found = findMapRecord(file, position->latitude, position->longitude);
    }
    if (!found) {
        lastMiss_ = searched;
        p_.services.dialogs->beep();
        w.setStatus(status::NoMapFound.in(language));
        platform::pumpEvents();
        return false;
    }
    lastMiss_.reset();
    showFoundMap(*found, *position, trigger);
    return true;
}

// Gives a position only when both numbers can be read; otherwise the message is shown and the
// search stops. The letters are put in upper case, with N and E for empty boxes, and written back
// so that the window shows what was searched.
std::optional<GeoPosition> MapDatabaseCommands::typedPosition()
{
    Form2& w = p_.window;
    const QString& language = p_.main.Settings.Language;
    const std::optional<double> typedLatitude = text::toNumber(w.Latid->text());
    const std::optional<double> typedLongitude = text::toNumber(w.Longi->text());
    if (!typedLatitude || !typedLongitude) {
        const MessageText box = noLatLonMessage(language);
        warn(box);
        return std::nullopt;
    }
    QString ns = w.NSText->text().toUpper();
    QString ew = w.EWText->text().toUpper();
    if (ns.isEmpty())
        ns = u"N"_s;
    if (ew.isEmpty())
        ew = u"E"_s;
    setTextIfChanged(*w.NSText, ns);
    setTextIfChanged(*w.EWText, ew);
    // Taking the first character relies on the defaults above, since at(0) needs a string that is
    // not empty.
    return GeoPosition{text::signedLatitude(*typedLatitude, ns), text::signedLongitude(*typedLongitude, ew),
                       ns.at(0), ew.at(0)};
}

void MapDatabaseCommands::showFoundMap(const MapIndexRecord& record, const GeoPosition& position,
                                       Trigger trigger)
{
    Form2& w = p_.window;
    MapState& m = p_.map;
    // Driving onto a neighbouring sheet of the same scale keeps the zoom
    // level (and so the moving map); any other map is shown whole.
    const MapEdges shown{m.MapTop, m.MapBottom, m.MapLeft, m.MapRight};
    // The edges of an uncalibrated map mean nothing, so the invalid QSize() goes to the comparison
    // in place of its real size.
    const QSize shownSize = m.MapCalibrated ? QSize(m.MapWidth, m.MapHeight) : QSize();
    // Read before the load, because loadMapBitmap shows the new map whole and the former level
    // would be lost.
    const int zoom = p_.view.state().ZoomLevel;
    m.MapPath = record.bitmapPath();
    const MapEdges edges = record.signedEdges();
    m.MapTop = edges.top;
    m.MapBottom = edges.bottom;
    m.MapLeft = edges.left;
    m.MapRight = edges.right;
    m.MapCalibrated = true;

    // MapPath has to be set by now, as it names the bitmap to load. The width and height used
    // further down are read after this call, so they go with the new map.
    commands_.loadMapBitmap();
    p_.view.applyZoom();
    {
        // The rollback puts the earlier value back when the block ends, however it is left, so the
        // guard in search covers this one placing and no later fix.
        const QScopedValueRollback placing(placing_,
                                           std::optional{std::pair{position.latitude, position.longitude}});
        commands_.placePosition(position);
    }
    // With level 2 on the old sheet, a fix that crosses onto a continuing sheet gets level 2 back.
    // A search by the user, or a start from level 0, stays at the whole map.
    if (trigger == Trigger::Automatic && zoom > 0 &&
        continuesMap(shown, shownSize, edges, QSize(m.MapWidth, m.MapHeight))) {
        p_.view.state().ZoomLevel = zoom;
        p_.view.applyZoom();
    }
    // During navigation the fix's own steps put the cross on the screen.
    if (!p_.main.NavigationActive) {
        p_.view.centreOnMarker();
        p_.view.drawMarker();
    }

    // The corners in the one form the loader shows too, to the hundredth of a minute.
    const CornerLabels labels = edgeCornerLabels(
        {record.magnitudes, QChar::fromLatin1(record.topLetter), QChar::fromLatin1(record.bottomLetter),
         QChar::fromLatin1(record.leftLetter), QChar::fromLatin1(record.rightLetter)});
    // The boxes ending in O take the bottom corners, those ending in B the top ones.
    w.TextLO->setText(labels.bottomLeft);
    w.TextRO->setText(labels.bottomRight);
    w.TextLB->setText(labels.topLeft);
    w.TextRB->setText(labels.topRight);
    w.Text8->setText(u" MAP: "_s + m.MapPath + u" ;  "_s + QString::number(m.MapWidth) + u" x "_s +
                     QString::number(m.MapHeight) + u" pixels"_s);
    w.setStatus(u" MAP:  "_s + shownTitle(record.line1).toUpper());
    // Kept last because it can leave MapPath naming the sound file, while the text in Text8 needs
    // the bitmap's path.
    commands_.speakMapName();
}

} // namespace shell
