#pragma once
// Opening a file that is to be read as a file. A FIFO would hold the open
// until some program writes to it, a device may never end, a folder reads as
// nothing: each gets a reason at once instead. The open itself does not wait,
// and the kind is that of the file opened, not of a look before it.
#include <QFile>
#include <QString>

namespace platform {

// Opens file (its name set) for reading when it is a regular file; false,
// with the reason in *reason ("it is a FIFO, not a file", or the system's
// reason), when it is not or cannot be opened.
bool openRegularFile(QFile& file, QString* reason);

} // namespace platform
