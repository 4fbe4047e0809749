/*
 * Opens a raster through GDAL, settles which georeference and coordinate system apply, and builds
 * one transformer that the later position queries go through. The order in open matters: the
 * caller's tie points are attached first, then the kind of georeference is chosen, then the
 * system, and last the transformer is tried at the raster's centre. A source that is handed out
 * therefore converts at least its centre both ways, while other positions may still fail and give
 * nothing. The object owns its datasets and its transformer and releases them in order of
 * dependence.
 */
#include "GdalSource.h"

#include "FolderLookup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <cpl_string.h>
#include <gdal.h>
#include <gdal_alg.h>
#include <ogr_srs_api.h>

#include <cmath>
#include <filesystem>
#include <mutex>
#include <numbers>

namespace mapimport {

namespace {

// GDAL's cache of source blocks: what an import holds of the source,
// whatever the source's size.
constexpr GIntBig BlockCacheBytes = GIntBig(256) << 20;
// Samples along each side of the source for its outline on the globe.
constexpr int OutlineSamplesASide = 256;
// Length of a degree of arc on a sphere: used as it is for latitude, and scaled by the cosine of
// the latitude for longitude.
constexpr double MetresPerDegree = 111195.08;
constexpr double DegreesToRadians = std::numbers::pi / 180;
// A position this close outside the source's border (in its pixels) is on it.
constexpr double BorderTolerance = 1e-6;

// Warnings are dropped. The user data is the GdalMessages object that its constructor pushed
// together with this handler.
void CPL_STDCALL collectMessage(CPLErr errorClass, CPLErrorNum, const char* message)
{
    if (errorClass >= CE_Failure)
        static_cast<GdalMessages*>(CPLGetErrorHandlerUserData())->add(QString::fromUtf8(message));
}

void registerGdal()
{
    // The option and the cache size hold for the whole process, so they are set once, however many
    // sources are opened.
    static std::once_flag once;
    std::call_once(once, [] {
        // Nothing is written beside a source (GDAL keeps what it learns of
        // a raster in a ".aux.xml" file otherwise).
        CPLSetConfigOption("GDAL_PAM_ENABLED", "NO");
        GDALAllRegister();
        GDALSetCacheMax64(BlockCacheBytes);
    });
}

// Frees a reference this code created. The references a dataset hands out belong to the dataset
// and must not be put in here.
struct SpatialRef {
    OGRSpatialReferenceH h = nullptr;
    ~SpatialRef()
    {
        if (h)
            OSRDestroySpatialReference(h);
    }
};

// A geotransform whose numbers can be nothing but degrees: the whole
// raster within the globe, a pixel of less than a degree.
bool inDegrees(const double gt[6], QSize size)
{
    constexpr double LargestStep = 1;
    // Two opposite corners are tested, the origin and the far end. An origin of 10 with 0.001 a
    // pixel over 5000 columns gives 10 and 15, which pass; an easting of 300000 fails at once.
    for (const double x : {gt[0], gt[0] + gt[1] * size.width() + gt[2] * size.height()})
        if (std::abs(x) > 180)
            return false;
    for (const double y : {gt[3], gt[3] + gt[4] * size.width() + gt[5] * size.height()})
        if (std::abs(y) > 90)
            return false;
    return std::abs(gt[1]) < LargestStep && std::abs(gt[2]) < LargestStep && std::abs(gt[4]) < LargestStep &&
           std::abs(gt[5]) < LargestStep;
}

QString wktOf(OGRSpatialReferenceH crs)
{
    // GDAL allocates the text, so it is copied into a QString and then freed with GDAL's own
    // function.
    char* wkt = nullptr;
    OSRExportToWkt(crs, &wkt);
    const QString text = QString::fromUtf8(wkt);
    CPLFree(wkt);
    return text;
}

// The coordinate system of a picture with a world file: the ".prj" file of
// the same name beside it (GDAL reads it only for some kinds of picture).
// Read as text: a name in it is never taken for a file or an address.
OGRSpatialReferenceH prjBeside(const QString& path, QString* unreadable = nullptr)
{
    constexpr qint64 PrjReadLimit = 1 << 16;
    const QFileInfo picture(path);
    for (const char* suffix : {".prj", ".PRJ"}) {
        // Only the last suffix is replaced: "a.b.png" looks for "a.b.prj".
        const QString prj = picture.dir().filePath(picture.completeBaseName() + QLatin1String(suffix));
        std::error_code error;
        // Tested before opening, because opening a FIFO would wait for a writer. With the error
        // code passed in, a missing file is a plain false and no exception.
        if (!std::filesystem::is_regular_file(prj.toStdString(), error))
            continue;
        QFile file(prj);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        QByteArray text = file.read(PrjReadLimit).trimmed();
        // The import moves this pointer along the text, so it gets a pointer of its own; the
        // buffer stays with the byte array.
        char* wkt = text.data();
        OGRSpatialReferenceH crs = OSRNewSpatialReference(nullptr);
        // The caller takes ownership of the returned reference.
        if (OSRImportFromWkt(crs, &wkt) == OGRERR_NONE)
            return crs;
        OSRDestroySpatialReference(crs);
        // The search goes on with the other spelling. A file that reads there still wins, and open
        // looks at this name only when no system was found.
        if (unreadable)
            *unreadable = prj;
    }
    return nullptr;
}

// Owns a GDAL string list. Adding a string may move the list, so the result of each addition has
// to be stored back.
struct CslList {
    char** list = nullptr;
    ~CslList() { CSLDestroy(list); }
};

} // namespace

QString wgs84Wkt()
{
    SpatialRef wgs84{OSRNewSpatialReference(nullptr)};
    OSRImportFromEPSG(wgs84.h, 4326);
    return wktOf(wgs84.h);
}

QString coordinateSystemBeside(const QString& path)
{
    SpatialRef crs{prjBeside(path)};
    return crs.h ? wktOf(crs.h) : QString();
}

GdalMessages::GdalMessages()
{
    // Handlers form a stack, so objects of this class must end in the reverse order of their
    // creation, as nested scopes do.
    CPLPushErrorHandlerEx(collectMessage, this);
}

GdalMessages::~GdalMessages()
{
    CPLPopErrorHandler();
}

std::variant<std::unique_ptr<GdalSource>, GdalSource::Refusal>
GdalSource::open(const QString& path, bool isDescription, const TiePointReference* reference)
{
    registerGdal();
    // A description is a whole text and not a path, so messages name it by what it is.
    const QString shown = isDescription ? QStringLiteral("the tile cache") : path;
    if (!isDescription) {
        if (const QString refusal = notARegularFile(path); !refusal.isEmpty())
            return Refusal{refusal};
        if (QFileInfo(path).size() == 0)
            return Refusal{QStringLiteral("%1 is empty (0 bytes)").arg(path)};
    }
    // Declared before the source, so it outlives it on each return: messages from closing the
    // raster are collected too, and the refusals below can quote the failures.
    GdalMessages messages;
    std::unique_ptr<GdalSource> s(new GdalSource);
    s->name_ = isDescription ? QStringLiteral("tiles") : QFileInfo(path).completeBaseName();
    s->dataset_ =
        GDALOpenEx(path.toUtf8().constData(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    if (!s->dataset_)
        return Refusal{
            QStringLiteral("%1 is not a raster GDAL reads%2")
                .arg(shown, messages.failed() ? QStringLiteral(": ") + messages.failures() : QString())};
    s->size_ = QSize(GDALGetRasterXSize(s->dataset_), GDALGetRasterYSize(s->dataset_));
    if (GDALGetRasterCount(s->dataset_) < 1 || s->size_.isEmpty())
        return Refusal{QStringLiteral("%1 holds no picture (no bands or no pixels)").arg(shown)};

    // Must come before the georeference is read, since it replaces dataset_ with a copy that
    // carries the points.
    if (reference && !s->takeTiePoints(*reference))
        return Refusal{QStringLiteral("%1: GDAL does not take the calibration's points (%2)")
                           .arg(shown, messages.failures())};
    double gt[6];
    // With a reference the raster's own geotransform is not even asked for. gt is then not filled
    // in, so each later use of it has to stay behind byTransform.
    const bool byTransform = !reference && GDALGetGeoTransform(s->dataset_, gt) == CE_None;
    s->byTiePoints_ = !byTransform && GDALGetGCPCount(s->dataset_) > 0;
    if (!byTransform && !s->byTiePoints_)
        return Refusal{QStringLiteral("%1 has no georeference: neither a geotransform (GeoTIFF tags, a world "
                                      "file beside it) nor tie points")
                           .arg(shown)};
    // Borrowed from the dataset, or null; it is not freed here.
    OGRSpatialReferenceH crs =
        byTransform ? GDALGetSpatialRef(s->dataset_) : GDALGetGCPSpatialRef(s->dataset_);
    // Tie points of a calibration by hand are fitted as one affine map:
    // a polynomial of a higher order bends the map between the points.
    s->transformerOptions_ = {QStringLiteral("DST_SRS=") + wgs84Wkt(), QStringLiteral("MAX_GCP_ORDER=1")};
    // Names the method outright, so that GDAL does not choose another georeference for the source.
    if (reference)
        s->transformerOptions_ << QStringLiteral("SRC_METHOD=GCP_POLYNOMIAL");
    SpatialRef beside;
    QString unreadablePrj;
    // beside owns the reference and crs only points to it, so it is freed on each way out of this
    // function.
    if (!crs && byTransform && !isDescription)
        crs = beside.h = prjBeside(path, &unreadablePrj);
    // An unreadable .prj ends the import here, so it cannot fall through to the assumption below
    // that small numbers are WGS 84 degrees.
    if (!crs && !unreadablePrj.isEmpty())
        return Refusal{
            QStringLiteral("%1 names no coordinate system GDAL knows (well-known text)").arg(unreadablePrj)};
    if (crs) {
        s->crsName_ = QString::fromUtf8(OSRGetName(crs));
        // The dataset knows nothing of the .prj beside it, so the transformer has to be told the
        // system.
        if (beside.h)
            s->transformerOptions_ << QStringLiteral("SRC_SRS=") + wktOf(beside.h);
    } else if (byTransform && inDegrees(gt, s->size_)) {
        s->crsName_ = QStringLiteral("WGS 84");
        s->transformerOptions_ << QStringLiteral("SRC_SRS=") + wgs84Wkt();
        s->notes_ << QStringLiteral("%1 names no coordinate system; its numbers are degrees: taken as WGS 84 "
                                    "latitude/longitude")
                         .arg(shown);
    } else {
        return Refusal{
            QStringLiteral("%1 has no coordinate system (a .prj file beside it names one)").arg(shown)};
    }
    // No rotation terms, columns running east and rows running south. When crs is null here, the
    // numbers have passed inDegrees.
    s->northUpLatLon_ =
        byTransform && gt[2] == 0 && gt[4] == 0 && gt[1] > 0 && gt[5] < 0 && (!crs || OSRIsGeographic(crs));

    CslList options;
    for (const QString& option : s->transformerOptions_)
        options.list = CSLAddString(options.list, option.toUtf8().constData());
    s->transformer_ = GDALCreateGenImgProjTransformer2(s->dataset_, nullptr, options.list);
    // A transformer can be created and still fail on points, so the centre is sent to WGS 84 and
    // back before the source is accepted.
    const auto centre =
        s->transformer_ ? s->toGeo(QPointF(s->size_.width() / 2.0, s->size_.height() / 2.0)) : std::nullopt;
    if (!centre || !s->toPixel(*centre))
        return Refusal{
            QStringLiteral("%1: its coordinate system \"%2\" cannot be transformed to WGS 84 "
                           "latitude/longitude%3")
                .arg(shown, s->crsName_,
                     messages.failed() ? QStringLiteral(" (") + messages.failures() + u')' : QString())};
    return s;
}

bool GdalSource::takeTiePoints(const TiePointReference& reference)
{
    // A virtual copy of the raster carries the points: the file stays as it is.
    GDALDatasetH copy =
        GDALCreateCopy(GDALGetDriverByName("VRT"), "", dataset_, FALSE, nullptr, nullptr, nullptr);
    if (!copy)
        return false;
    // The copy reads through the raster's own dataset: that stays open.
    original_ = dataset_;
    dataset_ = copy;
    std::vector<GDAL_GCP> gcps(reference.points.size());
    // This allocates strings in each point, so both ways out below have to release them.
    GDALInitGCPs(int(gcps.size()), gcps.data());
    for (std::size_t i = 0; i < gcps.size(); ++i) {
        gcps[i].dfGCPPixel = reference.points[i].column;
        gcps[i].dfGCPLine = reference.points[i].row;
        gcps[i].dfGCPX = reference.points[i].x;
        gcps[i].dfGCPY = reference.points[i].y;
    }
    SpatialRef crs{OSRNewSpatialReference(nullptr)};
    // Kept in a variable because the import reads through a pointer into it.
    QByteArray wkt = reference.wkt.toUtf8();
    char* text = wkt.data();
    if (OSRImportFromWkt(crs.h, &text) != OGRERR_NONE) {
        GDALDeinitGCPs(int(gcps.size()), gcps.data());
        return false;
    }
    // x is the longitude, y the latitude, whatever order the system's authority gives.
    OSRSetAxisMappingStrategy(crs.h, OAMS_TRADITIONAL_GIS_ORDER);
    const bool ok = GDALSetGCPs2(dataset_, int(gcps.size()), gcps.data(), crs.h) == CE_None;
    GDALDeinitGCPs(int(gcps.size()), gcps.data());
    return ok;
}

GdalSource::~GdalSource()
{
    // From the top down: the transformer uses the dataset, and a copy with tie points reads
    // through the original, so each is closed before what it rests on.
    if (transformer_)
        GDALDestroyGenImgProjTransformer(transformer_);
    if (dataset_)
        GDALClose(dataset_);
    if (original_)
        GDALClose(original_);
}

std::optional<QPointF> GdalSource::transformed(QPointF point, bool toPixel) const
{
    double x = point.x(), y = point.y(), z = 0;
    int ok = 0;
    // The transform overwrites x, y and z in place. The call as a whole, the single point and the
    // finiteness of the result are checked separately, as a point can fail on its own.
    if (!GDALGenImgProjTransform(transformer_, toPixel, 1, &x, &y, &z, &ok) || !ok || !std::isfinite(x) ||
        !std::isfinite(y))
        return std::nullopt;
    return QPointF(x, y);
}

std::vector<QPointF> GdalSource::outline() const
{
    const double w = size_.width(), h = size_.height();
    // Clockwise on the picture from the top-left corner. Each side adds its first corner but not
    // its last, so the 4 * 256 = 1024 points hold no corner twice and the ring closes from the
    // last point to the first.
    const QPointF corners[] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    std::vector<QPointF> ring;
    for (int side = 0; side < 4; ++side) {
        const QPointF from = corners[side], to = corners[(side + 1) % 4];
        for (int i = 0; i < OutlineSamplesASide; ++i) {
            const auto geo = toGeo(from + (to - from) * (double(i) / OutlineSamplesASide));
            // One failed point empties the ring, since a gap would be bridged by a straight line;
            // largestCoveredBox gives nothing for an empty ring.
            if (!geo)
                return {};
            ring.push_back(*geo);
        }
    }
    return ring;
}

std::optional<double> GdalSource::groundResolution(QPointF geo) const
{
    const auto pixel = toPixel(geo);
    if (!pixel)
        return std::nullopt;
    // The neighbours one pixel to the right and one down span the pixel's outline on the ground.
    const auto at = toGeo(*pixel), right = toGeo(*pixel + QPointF(1, 0)),
               down = toGeo(*pixel + QPointF(0, 1));
    if (!at || !right || !down)
        return std::nullopt;
    // At latitude 60 the cosine is 0.5, so a degree of longitude counts as about 55598 metres.
    const double east = std::cos(at->y() * DegreesToRadians) * MetresPerDegree;
    const double ax = (right->x() - at->x()) * east, ay = (right->y() - at->y()) * MetresPerDegree;
    const double bx = (down->x() - at->x()) * east, by = (down->y() - at->y()) * MetresPerDegree;
    // The cross product gives the area even for a rotated or skewed pixel: sides of (10, 0) and
    // (0, -10) metres give 100, and so a resolution of 10.
    const double area = std::abs(ax * by - ay * bx);
    if (!(area > 0))
        return std::nullopt;
    return std::sqrt(area);
}

bool GdalSource::covers(QPointF geo) const
{
    const auto p = toPixel(geo);
    // Positions count from the raster's border, so both 0 and the full width or height lie on it.
    return p && p->x() >= -BorderTolerance && p->y() >= -BorderTolerance &&
           p->x() <= size_.width() + BorderTolerance && p->y() <= size_.height() + BorderTolerance;
}

} // namespace mapimport
