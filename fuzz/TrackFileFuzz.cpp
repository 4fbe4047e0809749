// GPS track files as the track display reads them: line by line in either
// layout, every n-th line examined, each point made into read-out texts.
#include "FuzzInput.h"
#include "FuzzTargets.h"

#include "navigator/route/TrackFile.h"

namespace fuzz {

int trackFile(const std::uint8_t* data, std::size_t size)
{
    FuzzInput in(data, size);
    const int interval = in.byte() % 12; // the display's interval slider
    const QByteArray file = in.rest();
    for (const route::TrackLayout layout : {route::TrackLayout::Pcx5, route::TrackLayout::DecimalDegrees}) {
        route::TrackLines lines(file);
        route::PointInterval every;
        qsizetype consumed = 0;
        while (const std::optional<QByteArrayView> line = lines.next()) {
            require(line->data() >= file.constData() && line->data() + line->size() <= file.constEnd(),
                    "a track line outside the file");
            require(!line->contains('\n') && !line->contains('\r'), "a track line with a line end in it");
            require(++consumed <= file.size() + 1, "more track lines than bytes");
            if (!every.examine(interval))
                continue;
            if (const std::optional<route::TrackPoint> point = route::readTrackPoint(*line, layout))
                require(!point->Latid.isEmpty() && !point->Longi.isEmpty(),
                        "a track point without a position text");
        }
    }
    return 0;
}

} // namespace fuzz
