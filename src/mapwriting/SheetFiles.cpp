/*
 * Builds a sheet's corner file and manages the bitmap and corner file that share a sheet's name in
 * a folder. Looking up and writing both go through fileInFolder, so a file whose name differs only
 * in case counts as the same one. Writing settles both paths before it changes either file, and
 * clearing out sheets leaves links alone.
 */
#include "mapwriting/SheetFiles.h"

#include "platform/files/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace mapwriting {

namespace {

const QString BitmapSuffix = QStringLiteral(".bmp");
const QString CornerSuffix = QStringLiteral(".des");

// A file of folder by name, exactly or in another case; empty when none.
// A dangling link counts: something is in the name's place.
QString fileInFolder(const QString& folder, const QString& name)
{
    const QString exact = QDir(folder).filePath(name);
    const QFileInfo info(exact);
    // exists() follows a link and is false for a dangling one, hence the second test.
    if (info.exists() || info.isSymLink())
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(entry);
    return {};
}

} // namespace

std::optional<QByteArray> sheetCornerFile(const Sheet& sheet, const QString& title)
{
    const map::MapEdges& e = sheet.edges;
    // The file has one letter for both latitudes and one for both longitudes, so a sheet may touch
    // the equator or the zero meridian but not cross it. Bottom -34 and top -33 give S with 34 and
    // 33; bottom -1 and top 1 give nothing.
    const bool north = e.bottom >= 0, east = e.left >= 0;
    if ((north && e.top < 0) || (!north && e.top > 0) || (east && e.right < 0) || (!east && e.right > 0))
        return std::nullopt;
    return map::writeCornerFile({title,
                                 {std::abs(e.top), std::abs(e.bottom), std::abs(e.left), std::abs(e.right)},
                                 north ? u'N' : u'S',
                                 east ? u'E' : u'W',
                                 sheet.width,
                                 sheet.height});
}

QString existingSheetFile(const QString& folder, const QString& name)
{
    for (const QString& suffix : {BitmapSuffix, CornerSuffix})
        if (QString path = fileInFolder(folder, name + suffix); !path.isEmpty())
            return path;
    return {};
}

bool writeSheetFiles(const QString& folder, const QString& name, const QByteArray& bitmap,
                     const QByteArray& corners, bool replace, QString* error)
{
    struct Target {
        QString path;
        bool there = false;
    };
    Target targets[2];
    const QString suffixes[2] = {BitmapSuffix, CornerSuffix};
    for (int k = 0; k < 2; ++k) {
        const QString found = fileInFolder(folder, name + suffixes[k]);
        // An existing file keeps its own spelling, so replacing does not leave a second file
        // beside it that differs only in case.
        targets[k] = {found.isEmpty() ? QDir(folder).filePath(name + suffixes[k]) : found, !found.isEmpty()};
        // Tested before replace is looked at, so replace does not override it.
        if (QFileInfo(targets[k].path).isSymLink()) {
            *error = QStringLiteral("%1 is a symbolic link: a sheet is not written through a link")
                         .arg(targets[k].path);
            return false;
        }
        if (targets[k].there && !replace) {
            *error = QStringLiteral("%1 is there already; --force replaces it").arg(targets[k].path);
            return false;
        }
    }
    QString reason;
    if (!platform::writeWholeFile(targets[0].path, bitmap, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(targets[0].path, reason);
        return false;
    }
    if (!platform::writeWholeFile(targets[1].path, corners, &reason)) {
        *error = QStringLiteral("cannot write %1: %2").arg(targets[1].path, reason);
        // Only a bitmap new in this call is taken back, so that it does not stay without its
        // corner file.
        if (!targets[0].there)
            QFile::remove(targets[0].path);
        return false;
    }
    return true;
}

int removeOtherSheets(const QString& folder, QChar letter, const QSet<QString>& keep, QString* error)
{
    // With letter A, a1234.BMP and A123456.des match, A12345.bmp does not.
    const QRegularExpression own(
        QStringLiteral("^(%1(?:\\d{4}|\\d{6}))\\.(?:bmp|des)$").arg(QRegularExpression::escape(letter)),
        QRegularExpression::CaseInsensitiveOption);
    QSet<QString> keepUpper;
    for (const QString& name : keep)
        keepUpper.insert(name.toUpper());
    QSet<QString> removed;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name)) {
        const QRegularExpressionMatch m = own.match(entry);
        if (!m.hasMatch())
            continue;
        const QString name = m.captured(1).toUpper();
        const QFileInfo info(dir.filePath(entry));
        if (keepUpper.contains(name) || info.isSymLink() || !info.isFile())
            continue;
        // The set holds names, so a bitmap and corner file removed together count as one sheet. A
        // failure does not stop the loop, and *error keeps the first reason only.
        if (QFile::remove(info.filePath()))
            removed.insert(name);
        else if (error && error->isEmpty())
            *error = QStringLiteral("cannot remove %1 of an earlier run").arg(info.filePath());
    }
    return int(removed.size());
}

} // namespace mapwriting
