#pragma once
// The DOS file view. The programs keep paths in DOS form ("C:\TRAKON\ROUTE1.KVL")
// so that their string rules stay literal; this maps them onto host files.
//
// Drive letters are folders of the installation prefix: C: is
// <prefix>/drive_c, D: is <prefix>/drive_d, ..., and Z: is the host root, so
// every host file has a DOS name. Each path component is resolved as Windows
// does: exact name first, then a case-insensitive match in its folder;
// trailing blanks and dots of a name are dropped ("April.WAV " opens
// April.WAV). Both "\" and "/" separate components. A path without a drive
// is taken relative to the DOS current directory (a path starting with "\"
// is relative to the current drive's root).

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

class DosFileSystem {
public:
    // prefix: host folder of the installation ($TRAKON_PREFIX, default ~/.trakon).
    explicit DosFileSystem(QString prefix);

    // $TRAKON_PREFIX or ~/.trakon.
    static QString defaultPrefix();

    const QString& prefix() const { return prefix_; }

    // Host path of a DOS path. Existing components are matched as above;
    // components that do not exist yet keep their given spelling (less
    // trailing blanks and dots), so the result can be created. Nothing for a
    // malformed path (an unknown drive letter, a ".." above the root).
    std::optional<QString> toHost(const QString& dosPath) const;

    // DOS form of a host path: under a drive folder of the prefix it takes
    // that drive's letter, anything else Z:. Separators become "\".
    QString toDos(const QString& hostPath) const;

    bool exists(const QString& dosPath) const; // file or folder
    bool isFile(const QString& dosPath) const;
    bool isDirectory(const QString& dosPath) const;
    // Size in bytes of a file; nothing when it is no readable file.
    std::optional<qint64> fileSize(const QString& dosPath) const;

    // Up to maxBytes bytes from the start of a file (all when maxBytes < 0);
    // nothing when it cannot be read.
    std::optional<QByteArray> read(const QString& dosPath, qint64 maxBytes = -1) const;

    // None of the writers below writes through a symbolic link: a file
    // that is a link is refused with a reason (see WholeFile.h).
    //
    // Writes a whole file in one step: the bytes go to a new file beside it
    // that then replaces the old one, so a failure (disk full, no right)
    // leaves the old file as it was. Folders are not created.
    bool writeWhole(const QString& dosPath, const QByteArray& bytes, QString* error = nullptr) const;

    // Writes a scratch file that is rewritten again and again (the sentence
    // file): written beside it and then put in its place, so a reader never
    // finds it half-written, but without waiting for the disk, which takes
    // milliseconds. A reader may find no file for a moment; after a failed
    // write or a system crash it may be gone.
    bool replaceScratch(const QString& dosPath, const QByteArray& bytes, QString* error = nullptr) const;

    // Appends bytes at the end; on a failed write the file is cut back to its
    // old length, so it never holds a part of them.
    bool appendWhole(const QString& dosPath, const QByteArray& bytes, QString* error = nullptr) const;

    // Cuts a file back to its first size bytes (a record cut off at the end).
    bool cutBack(const QString& dosPath, qint64 size, QString* error = nullptr) const;

    // The names (not paths) of the files in a DOS folder, in case-insensitive
    // name order; nothing when the folder cannot be read.
    std::optional<QStringList> listFiles(const QString& dosFolder) const;

    // The DOS current directory, "C:\" until set. Setting it fails (false)
    // when the folder does not exist.
    QString currentDirectory() const { return currentDirectory_; }
    bool setCurrentDirectory(const QString& dosPath);

    // The absolute DOS form of a path: drive and current directory applied,
    // "." and ".." resolved; spelling kept.
    std::optional<QString> absolute(const QString& dosPath) const;

private:
    // The host path of a file that may be written: nothing (and the reason)
    // for a malformed path, a symbolic link or something that is no plain file.
    std::optional<QString> writableFile(const QString& dosPath, QString* error) const;

    QString prefix_;
    QString currentDirectory_ = QStringLiteral("C:\\");
};

} // namespace platform
