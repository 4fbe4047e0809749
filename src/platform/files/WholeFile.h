#pragma once
// Files written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the old file only once every byte is written.
#include <QByteArray>
#include <QFileDevice>
#include <QSaveFile>
#include <QString>

namespace platform {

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
