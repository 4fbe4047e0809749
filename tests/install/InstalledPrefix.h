#pragma once
// One demo installation shared by the tests of this folder: made once by
// the built trakon-install into the build tree and made again only when the
// installer has been rebuilt. Test processes that start together wait for
// each other on a lock.

#include <QString>

// The prefix of the installation, or an empty text with the reason in error.
QString installedPrefix(QString* error);

// Runs trakon-install with the arguments; its exit code, -1 when it did not
// run. Output goes to output when given.
int runInstaller(const QStringList& arguments, QString* output = nullptr);
