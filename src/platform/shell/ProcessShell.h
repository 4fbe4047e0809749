#pragma once
// The real shell: programs start as detached processes, documents open with
// the desktop's handler (QDesktopServices). Under automation a document is
// only journalled, and a started program is put under automation too: it
// gets its own socket beside ours and our prefix, audio and clock.
// Journal: `start` (program as asked, cwd: the DOS current directory) and
// `open` (path as asked, cwd: the working folder).

#include "platform/automation/Journal.h"
#include "platform/clock/Clock.h"
#include "platform/files/DosFileSystem.h"
#include "platform/shell/Shell.h"

#include <QProcessEnvironment>
#include <memory>
#include <optional>

namespace platform {

class ProcessShell : public Shell {
public:
    // automationSocket: our TRAKON_AUTOMATION path, empty when not under
    // automation. files gives the DOS current directory and the prefix; all
    // three must outlive the shell.
    ProcessShell(const DosFileSystem& files, const Clock& clock, Journal& journal, QString automationSocket);

    bool startProgram(const QString& bareName, QString* error) override;
    bool openDocument(const QString& dosPath, const QString& workingDir) override;

    // The host file startProgram would run for bareName: a file of that name
    // (any case) in the DOS current directory, else in a folder of PATH;
    // where no such file exists, the same without a ".EXE" ending, as
    // programs here carry none. A name with a folder or drive in it is taken
    // as a DOS path instead. Nothing when none is an executable file.
    std::optional<QString> findProgram(const QString& bareName) const;

    // The environment of a started program (program: its host file).
    QProcessEnvironment childEnvironment(const QProcessEnvironment& ours, const QString& program) const;

private:
    const DosFileSystem& files_;
    const Clock& clock_;
    Journal& journal_;
    QString automationSocket_;
};

// The shell for a program, configured from TRAKON_AUTOMATION.
std::unique_ptr<Shell> createShell(const DosFileSystem& files, const Clock& clock, Journal& journal);

} // namespace platform
