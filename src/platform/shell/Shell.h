#pragma once
// The shell: start a program by its bare name, open a document with the
// desktop's handler. Both are journalled (`start`, `open`).

#include <QString>

namespace platform {

class Shell {
public:
    virtual ~Shell() = default;

    // Starts a program given by bare file name ("Kelvaro.EXE"), looked up
    // case-insensitively in the DOS current directory, then in the folders of
    // the search path. It runs detached, in a normal window that does not
    // take the focus. False with the reason in words when it cannot start.
    virtual bool startProgram(const QString& bareName, QString* error) = 0;
    // Opens a document (DOS path) with the desktop's handler for its type,
    // working folder workingDir (DOS); false when nothing could open it.
    virtual bool openDocument(const QString& dosPath, const QString& workingDir) = 0;
};

} // namespace platform
