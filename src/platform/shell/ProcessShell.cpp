/*
 * Turns a bare DOS program name into a host file, launches it detached with an environment derived
 * from ours, and hands documents to the desktop. startProgram calls findProgram first, then
 * childEnvironment for the file found, and journals a start only once the launch has succeeded.
 * openDocument resolves its path in its own copy of the file view, since the shared one is held as
 * const. createShell reads the automation socket path once, and whether that string is empty
 * steers both childEnvironment and openDocument.
 */
#include "platform/shell/ProcessShell.h"

#include "platform/clock/SystemClock.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QProcess>
#include <QUrl>

#include <utility>

namespace platform {

namespace {

bool isProgram(const QString& hostPath)
{
    // The isFile test is needed because folders normally carry the execute permission too.
    const QFileInfo info(hostPath);
    return info.isFile() && info.isExecutable();
}

// Names to try for a program: as given, then without ".EXE".
QStringList candidateNames(const QString& bareName)
{
    QStringList names{bareName};
    // The length check keeps a bare ".exe" from yielding an empty second name, which would make
    // the lookup test the folder itself.
    if (bareName.endsWith(QStringLiteral(".exe"), Qt::CaseInsensitive) && bareName.size() > 4)
        names.append(bareName.chopped(4));
    return names;
}

} // namespace

ProcessShell::ProcessShell(const DosFileSystem& files, const Clock& clock, Journal& journal,
                           QString automationSocket)
    : files_(files), clock_(clock), journal_(journal), automationSocket_(std::move(automationSocket))
{
}

std::optional<QString> ProcessShell::findProgram(const QString& bareName) const
{
    if (bareName.isEmpty())
        return std::nullopt;
    // A name with a folder or drive is a path, not looked up.
    const bool isPath = bareName.contains(u'\\') || bareName.contains(u'/') || bareName.contains(u':');
    QStringList folders{files_.currentDirectory()};
    if (!isPath)
        for (const QString& folder : qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts))
            folders.append(files_.toDos(folder));
    // Names form the outer loop, so "Kelvaro.EXE" in the last PATH folder wins over "Kelvaro" in
    // the current directory. For a path, folders holds one entry, so each name is tried once.
    for (const QString& name : candidateNames(bareName)) {
        for (const QString& folder : folders) {
            const auto host = files_.toHost(isPath ? name : folder + u'\\' + name);
            if (host && isProgram(*host))
                return host;
        }
    }
    return std::nullopt;
}

QProcessEnvironment ProcessShell::childEnvironment(const QProcessEnvironment& ours,
                                                   const QString& program) const
{
    QProcessEnvironment child = ours;
    const bool automated = !automationSocket_.isEmpty();
    if (automated) {
        // The program's name keeps the child's socket apart from ours: with "/tmp/a" as our
        // socket, "Kelvaro.EXE" gets "/tmp/a.kelvaro". Variables not set here are inherited
        // unchanged.
        child.insert(QStringLiteral("TRAKON_AUTOMATION"),
                     automationSocket_ + u'.' + QFileInfo(program).completeBaseName().toLower());
        child.insert(QStringLiteral("TRAKON_PREFIX"), files_.prefix());
    }
    // A clock set for a test runs on in the child from our time, so that both agree.
    if (automated || !ours.value(QStringLiteral("TRAKON_CLOCK")).isEmpty())
        child.insert(QStringLiteral("TRAKON_CLOCK"), formatClockSetting(clock_.now()));
    return child;
}

bool ProcessShell::startProgram(const QString& bareName, QString* error)
{
    const auto program = findProgram(bareName);
    if (!program) {
        if (error)
            *error = QStringLiteral("%1 was found neither in %2 nor on the search path.")
                         .arg(bareName, files_.currentDirectory());
        return false;
    }
    QProcess process;
    process.setProgram(*program);
    // When the DOS current directory has no host folder, the program starts in the root folder
    // instead of failing.
    process.setWorkingDirectory(files_.toHost(files_.currentDirectory()).value_or(QDir::rootPath()));
    process.setProcessEnvironment(childEnvironment(QProcessEnvironment::systemEnvironment(), *program));
    if (!process.startDetached()) {
        if (error)
            *error = QStringLiteral("%1 cannot be started: %2").arg(bareName, process.errorString());
        return false;
    }
    journal_.record(QStringLiteral("start"), {{QStringLiteral("program"), bareName},
                                              {QStringLiteral("cwd"), files_.currentDirectory()}});
    return true;
}

bool ProcessShell::openDocument(const QString& dosPath, const QString& workingDir)
{
    // A relative document name is taken in the working folder.
    DosFileSystem inFolder = files_;
    // An empty workingDir leaves the current directory as the base; a folder that cannot be
    // entered ends the call with nothing journalled.
    if (!workingDir.isEmpty() && !inFolder.setCurrentDirectory(workingDir))
        return false;
    const auto path = inFolder.absolute(dosPath);
    if (!path)
        return false;
    // Under automation the path only has to resolve: whether the file exists is not checked, and
    // the call still succeeds.
    if (automationSocket_.isEmpty()) {
        const auto host = inFolder.toHost(*path);
        if (!host || !QFileInfo(*host).isFile() || !QDesktopServices::openUrl(QUrl::fromLocalFile(*host)))
            return false;
    }
    journal_.record(QStringLiteral("open"),
                    {{QStringLiteral("path"), dosPath}, {QStringLiteral("cwd"), workingDir}});
    return true;
}

std::unique_ptr<Shell> createShell(const DosFileSystem& files, const Clock& clock, Journal& journal)
{
    return std::make_unique<ProcessShell>(files, clock, journal, qEnvironmentVariable("TRAKON_AUTOMATION"));
}

} // namespace platform
