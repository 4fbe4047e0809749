#pragma once
// The map database in the main window: AUTO (Command14) builds it from the
// corner files of the current map's directory, ZOEK (Command13) searches
// it for the position in the read-outs, and GeoToPixel runs the same
// search by itself for a position off the current map (it installs itself
// as MapCommands::findMapForPosition).
//
// The automatic search reads the database once per position: a position
// that found no map is not searched again until the database is rebuilt
// (it reports as a search would), and the search's own GeoToPixel on the
// map it found does not search that position again. Nothing else is held
// while a search waits (for the spoken map name): a navigation started
// meanwhile searches for its own fixes as any other.

#include "navigator/map/MapIndexRecord.h"
#include "navigator/shell/commands/MapCommands.h"
#include "navigator/shell/texts/ShellTexts.h"

#include <optional>
#include <utility>

namespace shell {

class MapDatabaseCommands {
public:
    MapDatabaseCommands(MapCommands::Parts parts, MapCommands& commands);

    // AUTO: the database of the current map's directory, written whole.
    void buildCommand();
    // ZOEK: the search, when there is a database of more than 50 bytes.
    void findCommand();

private:
    enum class Trigger { User, Automatic };
    // The position searched for: the fix's, or else the read-outs' as typed.
    bool search(Trigger trigger, std::optional<map::GeoPosition> position);
    std::optional<map::GeoPosition> typedPosition();
    void showFoundMap(const map::MapIndexRecord& record, const map::GeoPosition& position, Trigger trigger);
    void warn(const MessageText& box);

    MapCommands::Parts p_;
    MapCommands& commands_;
    // The last position (signed degrees) whose search found no map.
    std::optional<std::pair<double, double>> lastMiss_;
    // The position the search is placing on the map it found, while its
    // GeoToPixel runs.
    std::optional<std::pair<double, double>> placing_;
};

} // namespace shell
