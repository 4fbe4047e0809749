#include "MapImport.h"

#include "OziMapFile.h"
#include "WorldFile.h"

#include "navigator/map/BmpHeader.h"
#include "navigator/map/CornerFile.h"
#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace mapimport {

namespace {

const QString BitmapSuffix = QStringLiteral(".bmp");

// A file of folder by name, exactly or else in another case (the
// calibration may come from a machine that does not tell cases apart).
QString findInFolder(const QDir& folder, const QString& name)
{
    if (name.isEmpty())
        return {};
    if (QFileInfo::exists(folder.filePath(name)))
        return folder.filePath(name);
    for (const QString& entry : folder.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

QString baseNameOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    return dot > 0 ? fileName.left(dot) : fileName;
}

// The first limit bytes of a file; with whole, a longer file is refused.
std::optional<QByteArray> readFile(const QString& path, qint64 limit, bool whole, QString* error)
{
    QFile file(path);
    QString reason;
    if (!platform::openRegularFile(file, &reason)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, reason);
        return std::nullopt;
    }
    QByteArray bytes = file.read(whole ? limit + 1 : limit);
    if (bytes.size() > limit) {
        *error = QStringLiteral("%1 is larger than %2 bytes: not a calibration file").arg(path).arg(limit);
        return std::nullopt;
    }
    return bytes;
}

// What a calibration gives before the bitmap is known.
struct Calibration {
    QString title;
    QStringList bitmapNames;      // where to look beside the calibration, in order
    std::optional<QSize> size;    // the size the pixels were counted in
    std::vector<TiePoint> points; // empty for a world file: they need the bitmap's size
    std::optional<WorldFile> world;
};

std::variant<Calibration, CalibrationError> readCalibration(const QString& path, const QByteArray& bytes)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const QString ownBitmap = QFileInfo(path).completeBaseName() + BitmapSuffix;
    if (suffix == QLatin1String("map")) {
        auto ozi = readOziMap(bytes);
        if (auto* e = std::get_if<CalibrationError>(&ozi))
            return *e;
        auto& m = std::get<OziMap>(ozi);
        return Calibration{m.title,
                           {baseNameOf(m.imageFileName) + BitmapSuffix, ownBitmap},
                           m.imageSize,
                           std::move(m.points),
                           std::nullopt};
    }
    if (suffix == QLatin1String("bpw") || suffix == QLatin1String("bmpw") || suffix == QLatin1String("wld")) {
        auto world = readWorldFile(bytes);
        if (auto* e = std::get_if<CalibrationError>(&world))
            return *e;
        return Calibration{{}, {ownBitmap}, std::nullopt, {}, std::get<WorldFile>(world)};
    }
    return CalibrationError{QStringLiteral("%1 is neither a .map file nor a world file (.bpw, .bmpw, .wld)")
                                .arg(QFileInfo(path).fileName())};
}

} // namespace

ImportResult importCalibration(const ImportOptions& options)
{
    ImportResult r;
    const auto bytes = readFile(options.calibrationPath, CalibrationReadLimit, true, &r.error);
    if (!bytes)
        return r;
    auto read = readCalibration(options.calibrationPath, *bytes);
    if (auto* e = std::get_if<CalibrationError>(&read)) {
        r.error = QFileInfo(options.calibrationPath).fileName() + QStringLiteral(": ") + e->text;
        return r;
    }
    auto& calibration = std::get<Calibration>(read);

    // The bitmap: named, or beside the calibration.
    const QDir folder = QFileInfo(options.calibrationPath).absoluteDir();
    r.bitmapPath = options.bitmapPath;
    for (const QString& name : calibration.bitmapNames)
        if (r.bitmapPath.isEmpty())
            r.bitmapPath = findInFolder(folder, name);
    if (r.bitmapPath.isEmpty()) {
        r.error = QStringLiteral("no bitmap %1 beside %2 (the navigator shows Windows bitmaps: convert the "
                                 "image to .bmp, or name the bitmap with --bitmap)")
                      .arg(calibration.bitmapNames.join(QStringLiteral(" or ")), options.calibrationPath);
        return r;
    }
    if (!r.bitmapPath.endsWith(BitmapSuffix, Qt::CaseInsensitive)) {
        r.error = QStringLiteral("%1 is not a .bmp file: the navigator shows Windows bitmaps only")
                      .arg(r.bitmapPath);
        return r;
    }
    const auto header = readFile(r.bitmapPath, map::BmpHeaderBytes, false, &r.error);
    if (!header)
        return r;
    const auto size = map::bitmapSize(*header);
    if (!size) {
        r.error = QStringLiteral("%1 is not a Windows bitmap").arg(r.bitmapPath);
        return r;
    }
    r.bitmapSize = *size;
    if (calibration.size && *calibration.size != *size) {
        r.error =
            QStringLiteral("the calibration counts pixels on an image of %1 x %2, the bitmap %3 is %4 x %5")
                .arg(calibration.size->width())
                .arg(calibration.size->height())
                .arg(r.bitmapPath)
                .arg(size->width())
                .arg(size->height());
        return r;
    }
    if (calibration.world)
        calibration.points = cornerPoints(*calibration.world, *size);

    auto fitted = fitAxes(calibration.points, *size);
    if (auto* e = std::get_if<CalibrationError>(&fitted)) {
        r.error = e->text;
        return r;
    }
    r.fit = std::get<AxisFit>(fitted);
    if (r.fit.largestResidual > options.maxResidual) {
        r.error =
            QStringLiteral("the corner file's transform (no rotation, each axis linear) puts %1 %2 pixels "
                           "from where the calibration has it, more than %3: the map is rotated or in "
                           "another projection, or a point is wrong")
                .arg(r.fit.worstPoint)
                .arg(r.fit.largestResidual, 0, 'f', 1)
                .arg(options.maxResidual, 0, 'f', 1);
        return r;
    }

    const map::MapEdges& e = r.fit.edges;
    if (e.bottom < 0 && e.top > 0) {
        r.error =
            QStringLiteral("the map reaches across the equator: a corner file holds one hemisphere letter "
                           "for its latitudes");
        return r;
    }
    if (e.left < 0 && e.right > 0) {
        r.error =
            QStringLiteral("the map reaches across the zero meridian: a corner file holds one hemisphere "
                           "letter for its longitudes");
        return r;
    }
    const bool north = e.top > 0, east = e.right > 0;
    QString title = options.title;
    if (title.isEmpty())
        title = calibration.title;
    if (title.isEmpty())
        title = QFileInfo(r.bitmapPath).completeBaseName();
    const map::CornerFileContent content{
        title,
        {std::abs(e.top), std::abs(e.bottom), std::abs(e.left), std::abs(e.right)},
        north ? u'N' : u'S',
        east ? u'E' : u'W',
        size->width(),
        size->height()};
    const auto corner = map::writeCornerFile(content);
    const auto back =
        corner ? map::readCornerFile(*corner, size->width(), size->height()) : map::CornerReading{};
    if (!back.complete) {
        r.error = QStringLiteral(
                      "the edges (top %1, bottom %2, left %3, right %4) cannot be written in a corner file")
                      .arg(e.top)
                      .arg(e.bottom)
                      .arg(e.left)
                      .arg(e.right);
        return r;
    }
    r.edges = back.edges;

    // The navigator finds the corner file by the bitmap path's last four characters.
    const QString base = r.bitmapPath.left(r.bitmapPath.size() - BitmapSuffix.size());
    r.cornerPath = base + QStringLiteral(".des");
    const QString existing =
        findInFolder(QFileInfo(r.cornerPath).absoluteDir(), QFileInfo(r.cornerPath).fileName());
    if (!existing.isEmpty() && !options.overwrite) {
        r.error = QStringLiteral("%1 is there already; --force replaces it").arg(existing);
        return r;
    }
    if (!existing.isEmpty())
        r.cornerPath = existing;
    QString reason;
    if (!platform::writeWholeFile(r.cornerPath, *corner, &reason)) {
        r.error = QStringLiteral("cannot write %1: %2").arg(r.cornerPath, reason);
        return r;
    }
    const QString dbm = findInFolder(QFileInfo(r.cornerPath).absoluteDir(),
                                     QFileInfo(base).fileName() + QStringLiteral(".dbm"));
    if (!dbm.isEmpty())
        r.notice =
            QStringLiteral("%1 is there too: LAAD reads it before the .des (the map search uses the .des)")
                .arg(dbm);
    return r;
}

} // namespace mapimport
