/*
 * Notes each request in a list before deciding its outcome, so refused requests appear in the
 * lists while the journal holds only the successful ones.
 */
#include "platform/shell/ScriptedShell.h"

#include <QJsonObject>

namespace platform {

ScriptedShell::ScriptedShell(Journal& journal, QString currentDirectory)
    : journal_(journal), currentDirectory_(std::move(currentDirectory))
{
}

bool ScriptedShell::startProgram(const QString& bareName, QString* error)
{
    starts_.append(bareName);
    // A non-empty reason is itself the refusal switch; the caller may pass a null error and still
    // gets false.
    if (!refusal_.isEmpty()) {
        if (error)
            *error = refusal_;
        return false;
    }
    journal_.record(QStringLiteral("start"),
                    {{QStringLiteral("program"), bareName}, {QStringLiteral("cwd"), currentDirectory_}});
    return true;
}

bool ScriptedShell::openDocument(const QString& dosPath, const QString& workingDir)
{
    opens_.emplace_back(dosPath, workingDir);
    if (!documentsOpen_)
        return false;
    journal_.record(QStringLiteral("open"),
                    {{QStringLiteral("path"), dosPath}, {QStringLiteral("cwd"), workingDir}});
    return true;
}

} // namespace platform
