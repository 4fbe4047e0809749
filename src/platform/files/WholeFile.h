#pragma once
// Files written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the old file only once every byte is written.
//
// No writer writes through a symbolic link. A file that is itself a link (a
// dangling one too) is refused with a reason, whole writes and appends alike:
// a link planted in a map archive or a shared folder would otherwise turn a
// write into one of any file the user (or root) may change, and replacing the
// link instead would silently undo what its owner arranged. Links among the
// folders above the file are followed: a drive folder on another disk is the
// owner's arrangement, not an attack on one file.
#include <QByteArray>
#include <QFile>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace platform {

// True when path is no symbolic link, so that writing it writes that file;
// false, with the reason in *reason, when it is one.
bool writableWithoutLink(const QString& path, QString* reason);

// Opens a save file (its name set) in mode, refusing a link; false, with the
// reason in *reason, when it cannot be opened.
bool openWhole(QSaveFile& file, QIODevice::OpenMode mode, QString* reason);

// Opens a file (its name set) for appending unbuffered, created when
// missing; a link is refused by the system at the open itself, so one put
// in place after a look is refused too. False, with the reason, when not.
bool openAppend(QFile& file, QString* reason);

// Cuts the file at path back to size bytes, refusing a link as the open for
// appending does; false, with the reason, when not.
bool cutFile(const QString& path, qint64 size, QString* reason);

// Writes bytes whole into an open file; false when they do not all go (the
// file's error string then says why).
bool writeAll(QFileDevice& file, const QByteArray& bytes);

// Makes what was written to an open file safe on the disk (a power cut
// keeps it); false when the disk did not take it.
bool syncToDisk(QFileDevice& file);

// Gives a save file its name once everything written to it is on the disk;
// false, with the reason in *reason, and the file dropped when not.
bool commitWhole(QSaveFile& file, QString* reason);

// Replaces the host file at path by bytes. False, with the system's reason
// in *reason, when that failed; the old file is then as it was.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* reason);

} // namespace platform
