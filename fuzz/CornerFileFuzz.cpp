// Corner files as LAAD reads them, for a bitmap of any size; and the
// writer's round trip: what calibration writes for any frame, the reader
// reads back to the same edges, to the format's hundredth of a minute.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/map/CornerFile.h"

#include <cmath>

namespace fuzz {

namespace {

// The writer truncates to hundredths of a minute.
constexpr double Resolution = 1.0 / 6000 + 1e-9;

void readBack(const map::CornerFileContent& content)
{
    // Calibration measures a clip of at least one pixel.
    if (content.width <= 0 || content.height <= 0)
        return;
    const std::optional<QByteArray> written = map::writeCornerFile(content);
    if (!written)
        return;
    const map::CornerReading reading = map::readCornerFile(*written, content.width, content.height);
    require(reading.latitudeA == *map::latitudeText(content.magnitudes.bottom) + content.ns &&
                reading.longitudeA == *map::longitudeText(content.magnitudes.left) + content.ew &&
                reading.latitudeB == *map::latitudeText(content.magnitudes.top) + content.ns &&
                reading.longitudeB == *map::longitudeText(content.magnitudes.right) + content.ew,
            "the reader does not read back the coordinates the writer wrote");
    require(reading.xA == 0 && reading.yA == content.height && reading.xB == content.width && reading.yB == 0,
            "the reader does not read back the reference pixels the writer wrote");
    if (!reading.complete)
        return;
    const double ns = content.ns == u'N' ? 1 : -1;
    const double ew = content.ew == u'E' ? 1 : -1;
    const map::MapEdges& m = content.magnitudes;
    const map::MapEdges& e = reading.edges;
    require(std::abs(e.top - ns * m.top) <= Resolution && std::abs(e.bottom - ns * m.bottom) <= Resolution &&
                std::abs(e.left - ew * m.left) <= Resolution &&
                std::abs(e.right - ew * m.right) <= Resolution,
            "a written corner file reads back to other edges");
}

} // namespace

int cornerFile(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int width = in.word() - 100;
    const int height = in.word() - 100;
    const QByteArray file = in.rest();
    const map::CornerReading reading = map::readCornerFile(file, width, height);
    require(reading.complete != reading.fault.has_value(),
            "a reading both complete and at fault, or neither");
    if (reading.complete) {
        const map::MapEdges& e = reading.edges;
        require(e.top > e.bottom && e.right > e.left && std::abs(e.top) <= 90 && std::abs(e.bottom) <= 90 &&
                    std::abs(e.left) <= 180 && std::abs(e.right) <= 180,
                "a complete reading with edges that are no frame on the globe");
        // The frame LAAD read, written again by calibration.
        readBack({reading.title,
                  {std::abs(e.top), std::abs(e.bottom), std::abs(e.left), std::abs(e.right)},
                  e.top > 0 ? u'N' : u'S',
                  e.right > 0 ? u'E' : u'W',
                  width,
                  height});
    }
    // Any frame, from the input's own numbers.
    FuzzInput values(data, size);
    const QString title = QString::fromLatin1(values.bytes(values.byte() % 40));
    const map::MapEdges magnitudes{values.number(), values.number(), values.number(), values.number()};
    const std::uint8_t letters = values.byte();
    readBack({title, magnitudes, letters & 1 ? u'S' : u'N', letters & 2 ? u'W' : u'E', values.word(),
              values.word()});
    return 0;
}

} // namespace fuzz
