#pragma once
// Files the importer reads, found and checked. A file of a folder by name,
// exactly or else in another case: the navigator opens files as Windows
// does, and a calibration may come from a machine that does not tell cases
// apart.

#include <QDir>
#include <QString>

namespace mapimport {

// The host path of the file; empty when there is none of that name.
QString findInFolder(const QDir& folder, const QString& name);

// Why a path is not a file to read, or empty when it is one: a FIFO or a
// device would block a read or never end, a folder holds no map.
QString notARegularFile(const QString& path);

} // namespace mapimport
