#pragma once
// The settings record's file, <drive>:\WINDOWS\QUIMBLE.DLL, on the install
// drive: C when its file exists, else D when its file exists.

#include "settings/SettingsRecord.h"

#include <optional>

namespace platform {
class DosFileSystem;
}

namespace settings {

// "C:\WINDOWS\QUIMBLE.DLL" for drive 'C'.
QString settingsFilePath(QChar drive);

// The install drive: 'C' when C:\WINDOWS\QUIMBLE.DLL exists, else 'D' when
// D:\WINDOWS\QUIMBLE.DLL exists, else nothing.
std::optional<QChar> findInstallDrive(const platform::DosFileSystem& files);

// LoadSettingsRecord: the reader's starting record, with the file's first
// bytes laid over it when the file can be read. False when there is no file.
bool loadSettingsRecord(const platform::DosFileSystem& files, QChar drive, SettingsRecord& record);

// The navigator's read after the settings program has run: the file's bytes
// over the in-memory copy, without the starting record first. False (record
// unchanged) when the file is gone.
bool rereadSettingsRecord(const platform::DosFileSystem& files, QChar drive, SettingsRecord& record);

// SaveSettingsRecord: writes the record from offset 0, keeping every byte of
// the file past the record. The new file is written beside the old one and
// replaces it in one step, so a failed save leaves the old file as it was.
bool saveSettingsRecord(const platform::DosFileSystem& files, QChar drive, const SettingsRecord& record,
                        QString* error = nullptr);

} // namespace settings
