#pragma once
// Where the local sockets of one installation live (window announcements,
// the hot-key listener). A Unix socket address holds a path of at most
// MaxSocketPathBytes bytes, so an installation whose prefix path is long
// keeps its sockets in a folder of the temporary directory named after the
// prefix instead; every process of that installation computes the same one.

#include <QString>

namespace platform {

inline constexpr int MaxSocketPathBytes = 107;
// Longest prefix path whose sockets stay under the prefix; leaves room for
// "/windows/" and an announcement's name.
inline constexpr int MaxPrefixBytesForSockets = 48;

// The socket folder of an installation: the prefix (made absolute) when it
// is short enough, else <temp>/trakon-<uid>-<hash of the prefix>.
QString localSocketRoot(const QString& prefix);

// <root>/windows: the sockets of announced windows (LocalWindowDirectory).
QString windowSocketFolder(const QString& prefix);
// <root>/active: which window of each process was active last
// (LocalWindowDirectory).
QString activeWindowFolder(const QString& prefix);
// <root>/hotkeys: the socket of the hot-key listener.
QString hotKeySocketPath(const QString& prefix);

// Creates folder (the root or a folder below it) when missing. A root in the
// temporary directory is made for this user only, and refused when another
// user owns it. False, with a warning, when the folder cannot be used.
bool prepareSocketFolder(const QString& prefix, const QString& folder);

// Does the path fit into a socket address?
bool fitsSocketAddress(const QString& path);

} // namespace platform
