#pragma once
// A georeferenced raster opened through GDAL, with the transform between
// its pixels and WGS 84 latitude/longitude (the datum of the receiver's
// positions). Pixels count from the raster's top-left border (a pixel's
// centre is at +0.5); degrees are signed decimal, north and east positive.
//
// Opening refuses, with a message a user can act on: a path that is not a
// regular file (a FIFO or a device would block or never end), an empty
// file, what GDAL does not read, a raster without a georeference (neither
// a geotransform nor tie points), without a coordinate system, or in one
// that cannot be transformed to latitude/longitude. A geotransform without
// a coordinate system whose numbers can only be degrees (a world file of a
// map in latitude/longitude) is taken as WGS 84, and said so.

#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

typedef void* GDALDatasetH;

namespace mapimport {

// GDAL's messages while a scope is open, instead of on the terminal; the
// failures are what an import reports when a step fails.
class GdalMessages {
public:
    GdalMessages();
    ~GdalMessages();
    GdalMessages(const GdalMessages&) = delete;
    GdalMessages& operator=(const GdalMessages&) = delete;
    // The failures so far, joined; empty when there were none.
    QString failures() const { return failures_.join(QStringLiteral("; ")); }
    bool failed() const { return !failures_.isEmpty(); }
    void clear() { failures_.clear(); }

    void add(const QString& failure) { failures_ << failure; }

private:
    QStringList failures_;
};

// A georeference given instead of the source's own: tie points between
// its pixels (from the top-left border) and x, y of a coordinate system
// (longitude and latitude for one in degrees).
struct TiePointReference {
    struct Point {
        double column = 0, row = 0, x = 0, y = 0;
    };
    std::vector<Point> points;
    QString wkt;
};

// The well-known text of the ".prj" file beside a picture (same name);
// empty when there is none or GDAL does not read it.
QString coordinateSystemBeside(const QString& path);

// The well-known text of WGS 84 latitude/longitude, the maps' system.
QString wgs84Wkt();

class GdalSource {
public:
    struct Refusal {
        QString text;
    };
    // path is a file, or (with isDescription) a raster description GDAL
    // opens from its text (the tile cache's); with a reference, that is its
    // georeference.
    static std::variant<std::unique_ptr<GdalSource>, Refusal>
    open(const QString& path, bool isDescription = false, const TiePointReference* reference = nullptr);
    ~GdalSource();

    GDALDatasetH dataset() const { return dataset_; }
    QSize size() const { return size_; }
    QString name() const { return name_; }
    // The coordinate system's name ("SIRGAS 2000 / UTM zone 25S").
    QString coordinateSystem() const { return crsName_; }
    bool byTiePoints() const { return byTiePoints_; }
    // The source's own rows and columns run north-south and west-east in
    // latitude/longitude already (a plain geotransform in degrees).
    bool isNorthUpLatLon() const { return northUpLatLon_; }

    // A pixel of the source to WGS 84 (x longitude, y latitude), and back.
    std::optional<QPointF> toGeo(QPointF pixel) const { return transformed(pixel, false); }
    std::optional<QPointF> toPixel(QPointF geo) const { return transformed(geo, true); }
    // The source's border on the globe, for largestCoveredBox.
    std::vector<QPointF> outline() const;
    // Metres on the ground of a source pixel at a position (the square root
    // of its area); nothing where the transform fails.
    std::optional<double> groundResolution(QPointF geo) const;
    // A position's source pixel lies on the raster.
    bool covers(QPointF geo) const;

    // Options for GDAL's transformer between this source and WGS 84.
    QStringList transformerOptions() const { return transformerOptions_; }
    // What the user should know about how the source was read.
    QStringList notes() const { return notes_; }

private:
    GdalSource() = default;
    bool takeTiePoints(const TiePointReference& reference);
    std::optional<QPointF> transformed(QPointF point, bool toPixel) const;
    GDALDatasetH dataset_ = nullptr;
    GDALDatasetH original_ = nullptr; // under a copy that carries tie points
    void* transformer_ = nullptr;
    QSize size_;
    QString name_, crsName_;
    QStringList transformerOptions_, notes_;
    bool byTiePoints_ = false, northUpLatLon_ = false;
};

} // namespace mapimport
