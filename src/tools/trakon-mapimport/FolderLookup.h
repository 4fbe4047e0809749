#pragma once
// A file of a folder by name, exactly or else in another case: the
// navigator opens files as Windows does, and a calibration may come from a
// machine that does not tell cases apart.

#include <QDir>
#include <QString>

namespace mapimport {

// The host path of the file; empty when there is none of that name.
QString findInFolder(const QDir& folder, const QString& name);

} // namespace mapimport
