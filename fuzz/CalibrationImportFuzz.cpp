// trakon-mapimport's readers: another program's ".map" calibration or a
// world file, their tie points fitted for a bitmap of any size, and the
// corner file of the fit written and read back as the import does.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/map/CornerFile.h"
#include "tools/trakon-mapimport/AxisFit.h"
#include "tools/trakon-mapimport/OziMapFile.h"
#include "tools/trakon-mapimport/WorldFile.h"

#include <cmath>

namespace fuzz {

int calibrationImport(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const bool world = in.byte() & 1;
    const QSize bitmap(in.word(), in.word());
    const QByteArray file = in.rest();

    std::vector<mapimport::TiePoint> points;
    if (world) {
        const auto read = mapimport::readWorldFile(file);
        if (const auto* w = std::get_if<mapimport::WorldFile>(&read))
            points = mapimport::cornerPoints(*w, bitmap);
    } else {
        const auto read = mapimport::readOziMap(file);
        if (const auto* m = std::get_if<mapimport::OziMap>(&read))
            points = m->points;
    }
    const auto fitted = mapimport::fitAxes(points, bitmap);
    const auto* fit = std::get_if<mapimport::AxisFit>(&fitted);
    if (!fit)
        return 0;
    require(fit->largestResidual >= 0 || std::isnan(fit->largestResidual), "a negative residual");
    const map::MapEdges& e = fit->edges;
    const std::optional<QByteArray> corner =
        map::writeCornerFile({QStringLiteral("fuzz"),
                              {std::abs(e.top), std::abs(e.bottom), std::abs(e.left), std::abs(e.right)},
                              e.top > 0 ? u'N' : u'S',
                              e.right > 0 ? u'E' : u'W',
                              bitmap.width(),
                              bitmap.height()});
    if (corner)
        map::readCornerFile(*corner, bitmap.width(), bitmap.height());
    return 0;
}

} // namespace fuzz
