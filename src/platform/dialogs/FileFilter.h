#pragma once
// The filter of the file-open dialog. The programs write it as pairs of
// description and patterns joined by "|" ("BitMap files (*.bmp)|*.bmp|All
// Files (*.*)|*.*", patterns of one pair separated by ";"); Qt's dialogs
// want one "Description (pattern pattern)" entry a pair, joined by ";;".

#include <QString>

namespace platform {

// The Qt form of a filter. A description that already ends in its own
// patterns in brackets gets them replaced by the Qt form; "*.*" becomes
// "*", so that it also shows files without an extension. A description
// without patterns matches everything. "" for an empty filter (all files).
QString toQtFileFilter(const QString& filter);

} // namespace platform
