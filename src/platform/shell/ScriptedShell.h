#pragma once
// A shell for tests: it starts and opens nothing, records what was asked and
// journals it as the real shell does; the test decides whether a start
// succeeds.

#include "platform/automation/Journal.h"
#include "platform/shell/Shell.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace platform {

class ScriptedShell : public Shell {
public:
    // currentDirectory: the DOS folder journalled as `cwd` of a start.
    ScriptedShell(Journal& journal, QString currentDirectory = QStringLiteral("C:\\"));

    bool startProgram(const QString& bareName, QString* error) override;
    bool openDocument(const QString& dosPath, const QString& workingDir) override;

    // Starts fail with this reason from now on; empty lets them succeed.
    void refuseStart(const QString& reason) { refusal_ = reason; }
    // Whether documents open (they do unless told otherwise).
    void setDocumentsOpen(bool open) { documentsOpen_ = open; }

    // What was asked, oldest first, successful or not.
    const QStringList& startRequests() const { return starts_; }
    // (document, working folder) pairs.
    const std::vector<std::pair<QString, QString>>& openRequests() const { return opens_; }

private:
    Journal& journal_;
    QString currentDirectory_;
    QString refusal_;
    bool documentsOpen_ = true;
    QStringList starts_;
    std::vector<std::pair<QString, QString>> opens_;
};

} // namespace platform
