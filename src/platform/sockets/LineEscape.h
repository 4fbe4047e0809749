#pragma once
// One text on one line of a local socket: "\n", "\r", "\t" and "\\" stand for
// line feed, carriage return, tab and backslash, so any text travels as a
// single LF-terminated line.

#include <QString>

namespace platform {

QString escapeLine(const QString& text);
// The inverse of escapeLine. A backslash before any other character, or at
// the very end, stands for itself.
QString unescapeLine(const QString& line);

} // namespace platform
