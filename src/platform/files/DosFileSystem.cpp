#include "platform/files/DosFileSystem.h"

#include "platform/files/RegularFile.h"
#include "platform/files/WholeFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace platform {

namespace {

// The drive whose folder is the host root instead of a folder of the prefix.
constexpr char16_t HostRootDrive = u'Z';

// An absolute DOS path taken apart: the drive letter (upper case) and the
// names below its root, spelled as given.
struct DosPath {
    QChar drive;
    QStringList names;
};

bool isSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

bool isDriveLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Windows drops trailing blanks and dots of a name when it opens a file.
QString withoutTrailingBlanksAndDots(const QString& name)
{
    qsizetype end = name.size();
    while (end > 0 && (name[end - 1] == u' ' || name[end - 1] == u'.'))
        --end;
    return name.left(end);
}

QString format(const DosPath& path)
{
    return QString(path.drive) + QStringLiteral(":\\") + path.names.join(u'\\');
}

// Resolves a DOS path against the current directory (itself absolute, so
// that it resolves without one). Nothing for a malformed path.
std::optional<DosPath> parse(const QString& text, const DosPath* current)
{
    if (text.isEmpty() || text.contains(QChar(0)))
        return std::nullopt;
    DosPath result;
    QString rest = text;
    bool driveGiven = false;
    if (text.size() >= 2 && text[1] == u':') {
        if (!isDriveLetter(text[0]))
            return std::nullopt;
        result.drive = text[0].toUpper();
        rest = text.mid(2);
        driveGiven = true;
    }
    if (!rest.isEmpty() && isSeparator(rest[0])) {
        // "\\server\share" names a network share, which has no host folder.
        if (!driveGiven && rest.size() >= 2 && isSeparator(rest[1]))
            return std::nullopt;
        if (!driveGiven) {
            if (!current)
                return std::nullopt;
            result.drive = current->drive;
        }
    } else {
        if (!current)
            return std::nullopt;
        // "C:NAME" is relative to the current directory only on the current drive.
        if (!driveGiven || result.drive == current->drive) {
            result.drive = current->drive;
            result.names = current->names;
        }
    }
    for (const QString& piece : rest.replace(u'/', u'\\').split(u'\\', Qt::SkipEmptyParts)) {
        if (piece == u"..") {
            if (result.names.isEmpty())
                return std::nullopt;
            result.names.removeLast();
        } else if (withoutTrailingBlanksAndDots(piece).isEmpty()) {
            continue; // ".", and names of only dots and blanks, stand for the folder itself
        } else if (piece.contains(u':')) {
            return std::nullopt;
        } else {
            result.names.append(piece);
        }
    }
    return result;
}

std::optional<DosPath> parseCurrent(const QString& currentDirectory)
{
    return parse(currentDirectory, nullptr);
}

// The entry of folder that Windows would open for name: the exact name,
// else the first (in name order) that is equal but for case. Nothing when
// there is none.
std::optional<QString> matchName(const QString& folder, const QString& name)
{
    const QFileInfo exact(folder + u'/' + name);
    if (exact.exists() || exact.isSymLink())
        return name;
    std::optional<QString> found;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        entries.next();
        const QString entry = entries.fileName();
        if (entry.compare(name, Qt::CaseInsensitive) == 0 && (!found || entry < *found))
            found = entry;
    }
    return found;
}

// A host path below the folder of drive letter: "<prefix>/drive_c/A/B" gives
// "C:\A\B". Nothing when the path lies elsewhere.
std::optional<QString> dosFormUnder(const QString& prefix, const QString& hostPath)
{
    const QString drives = (prefix == u"/" ? QString() : prefix) + QStringLiteral("/drive_");
    if (!hostPath.startsWith(drives) || hostPath.size() < drives.size() + 1)
        return std::nullopt;
    const QChar letter = hostPath[drives.size()];
    // Only the lower-case folders are drives, and Z: is the host root, not drive_z.
    if (letter < u'a' || letter > u'y')
        return std::nullopt;
    const QString below = hostPath.mid(drives.size() + 1);
    if (!below.isEmpty() && below[0] != u'/')
        return std::nullopt;
    DosPath dos{letter.toUpper(), below.split(u'/', Qt::SkipEmptyParts)};
    return format(dos);
}

bool fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
    return false;
}

QString absoluteHostPath(const QString& hostPath)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(hostPath));
}

} // namespace

DosFileSystem::DosFileSystem(QString prefix) : prefix_(absoluteHostPath(prefix)) {}

QString DosFileSystem::defaultPrefix()
{
    const QString fromEnvironment = qEnvironmentVariable("TRAKON_PREFIX");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QDir::homePath() + QStringLiteral("/.trakon");
}

std::optional<QString> DosFileSystem::absolute(const QString& dosPath) const
{
    const auto current = parseCurrent(currentDirectory_);
    const auto path = parse(dosPath, current ? &*current : nullptr);
    if (!path)
        return std::nullopt;
    return format(*path);
}

std::optional<QString> DosFileSystem::toHost(const QString& dosPath) const
{
    const auto current = parseCurrent(currentDirectory_);
    const auto path = parse(dosPath, current ? &*current : nullptr);
    if (!path)
        return std::nullopt;
    QString host = path->drive == HostRootDrive ? QString()
                                                : prefix_ + QStringLiteral("/drive_") + path->drive.toLower();
    bool matching = true; // below a missing folder nothing can match
    for (const QString& given : path->names) {
        const QString name = withoutTrailingBlanksAndDots(given);
        const auto found =
            matching ? matchName(host.isEmpty() ? QStringLiteral("/") : host, name) : std::nullopt;
        matching = found.has_value();
        host += u'/' + found.value_or(name);
    }
    return host.isEmpty() ? QStringLiteral("/") : host;
}

QString DosFileSystem::toDos(const QString& hostPath) const
{
    const QString path = absoluteHostPath(hostPath);
    if (auto dos = dosFormUnder(prefix_, path))
        return *dos;
    // A prefix reached through a link: compare the resolved forms as well.
    const QString realPrefix = QFileInfo(prefix_).canonicalFilePath();
    const QString realPath = QFileInfo(path).canonicalFilePath();
    if (!realPrefix.isEmpty() && !realPath.isEmpty())
        if (auto dos = dosFormUnder(realPrefix, realPath))
            return *dos;
    return format({QChar(HostRootDrive), path.split(u'/', Qt::SkipEmptyParts)});
}

bool DosFileSystem::exists(const QString& dosPath) const
{
    const auto host = toHost(dosPath);
    return host && QFileInfo::exists(*host);
}

bool DosFileSystem::isFile(const QString& dosPath) const
{
    const auto host = toHost(dosPath);
    return host && QFileInfo(*host).isFile();
}

bool DosFileSystem::isDirectory(const QString& dosPath) const
{
    const auto host = toHost(dosPath);
    return host && QFileInfo(*host).isDir();
}

std::optional<qint64> DosFileSystem::fileSize(const QString& dosPath) const
{
    const auto host = toHost(dosPath);
    if (!host)
        return std::nullopt;
    const QFileInfo info(*host);
    if (!info.isFile() || !info.isReadable())
        return std::nullopt;
    return info.size();
}

std::optional<QByteArray> DosFileSystem::read(const QString& dosPath, qint64 maxBytes) const
{
    const auto host = toHost(dosPath);
    if (!host)
        return std::nullopt;
    // Only regular files: a pipe or a device under Z: could block or never end.
    QFile file(*host);
    QString reason;
    if (!openRegularFile(file, &reason))
        return std::nullopt;
    const qint64 size = file.size();
    const qint64 wanted = maxBytes < 0 ? size : std::min(maxBytes, size);
    QByteArray bytes = file.read(wanted);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QString> DosFileSystem::writableFile(const QString& dosPath, QString* error) const
{
    const auto host = toHost(dosPath);
    if (!host) {
        fail(error, QStringLiteral("%1 is no valid path").arg(dosPath));
        return std::nullopt;
    }
    QString reason;
    if (!writableWithoutLink(*host, &reason)) {
        fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, reason));
        return std::nullopt;
    }
    // Writing would turn a folder, device or pipe into a plain file.
    const QFileInfo old(*host);
    if (old.exists() && !old.isFile()) {
        fail(error, QStringLiteral("%1 is no file").arg(dosPath));
        return std::nullopt;
    }
    return host;
}

bool DosFileSystem::writeWhole(const QString& dosPath, const QByteArray& bytes, QString* error) const
{
    const auto host = writableFile(dosPath, error);
    if (!host)
        return false;
    QString reason;
    if (!writeWholeFile(*host, bytes, &reason))
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, reason));
    return true;
}

bool DosFileSystem::replaceScratch(const QString& dosPath, const QByteArray& bytes, QString* error) const
{
    const auto host = writableFile(dosPath, error);
    if (!host)
        return false;
    const QFileInfo target(*host);
    QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                        QStringLiteral(".XXXXXX"));
    file.setAutoRemove(true);
    if (!file.open())
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, file.errorString()));
    if (!writeAll(file, bytes) || !file.flush())
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, file.errorString()));
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    // The old file goes first: renaming over it would make the file system
    // flush the new one to the disk first. A reader finds the old file, no
    // file, or the whole new one.
    QFile::remove(*host);
    if (std::rename(QFile::encodeName(file.fileName()).constData(), QFile::encodeName(*host).constData()) !=
        0)
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, qt_error_string(errno)));
    file.setAutoRemove(false);
    return true;
}

bool DosFileSystem::appendWhole(const QString& dosPath, const QByteArray& bytes, QString* error) const
{
    const auto host = writableFile(dosPath, error);
    if (!host)
        return false;
    const bool existed = QFileInfo::exists(*host);
    QFile file(*host);
    // Unbuffered, so that a failing write shows at once and not at close.
    QString reason;
    if (!openAppend(file, &reason))
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, reason));
    const qint64 oldSize = file.size();
    if (!writeAll(file, bytes)) {
        reason = file.errorString();
        if (existed)
            file.resize(oldSize);
        file.close();
        if (!existed)
            QFile::remove(*host);
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, reason));
    }
    return true;
}

bool DosFileSystem::cutBack(const QString& dosPath, qint64 size, QString* error) const
{
    const auto host = writableFile(dosPath, error);
    if (!host)
        return false;
    QString reason;
    if (!cutFile(*host, size, &reason))
        return fail(error, QStringLiteral("%1 cannot be written: %2").arg(dosPath, reason));
    return true;
}

std::optional<QStringList> DosFileSystem::listFiles(const QString& dosFolder) const
{
    const auto host = toHost(dosFolder);
    if (!host)
        return std::nullopt;
    const QFileInfo folder(*host);
    if (!folder.isDir() || !folder.isReadable())
        return std::nullopt;
    QStringList names = QDir(*host).entryList(QDir::Files, QDir::Unsorted);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int byName = a.compare(b, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a < b;
    });
    return names;
}

bool DosFileSystem::setCurrentDirectory(const QString& dosPath)
{
    const auto path = absolute(dosPath);
    if (!path || !isDirectory(*path))
        return false;
    currentDirectory_ = *path;
    return true;
}

} // namespace platform
