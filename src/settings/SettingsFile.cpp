/*
 * Moves the settings record between memory and its file on the install drive. A load starts from
 * the built-in text and a reread from the current record, but both lay the file over it the same
 * way; a save puts the record in front of the file's remaining bytes.
 */
#include "settings/SettingsFile.h"

#include "platform/files/DosFileSystem.h"

namespace settings {

QString settingsFilePath(QChar drive)
{
    return QString(drive) + QStringLiteral(":\\WINDOWS\\QUIMBLE.DLL");
}

std::optional<QChar> findInstallDrive(const platform::DosFileSystem& files)
{
    for (QChar drive : {u'C', u'D'})
        if (files.isFile(settingsFilePath(drive)))
            return drive;
    return std::nullopt;
}

bool loadSettingsRecord(const platform::DosFileSystem& files, QChar drive, SettingsRecord& record)
{
    // Rebuilding first drops earlier values, so after a failed read the record holds its starting
    // text.
    record = SettingsRecord(record.reader());
    return rereadSettingsRecord(files, drive, record);
}

bool rereadSettingsRecord(const platform::DosFileSystem& files, QChar drive, SettingsRecord& record)
{
    const auto bytes = files.read(settingsFilePath(drive), record.length());
    if (!bytes)
        return false;
    record.overlay(*bytes);
    return true;
}

bool saveSettingsRecord(const platform::DosFileSystem& files, QChar drive, const SettingsRecord& record,
                        QString* error)
{
    const QString path = settingsFilePath(drive);
    QByteArray contents = record.bytes();
    if (files.exists(path)) {
        // Bytes past the record belong to whoever wrote them: keep them. A
        // file that exists but cannot be read is not overwritten.
        const auto old = files.read(path);
        if (!old) {
            if (error)
                *error = QStringLiteral("%1 cannot be read").arg(path);
            return false;
        }
        // For a 200-byte file and a 145-byte record, this appends bytes 145 to 199; a file no
        // longer than the record adds nothing.
        contents += old->mid(record.length());
    }
    return files.writeWhole(path, contents, error);
}

} // namespace settings
