/*
 * Starts the gmt program, blocks until it ends and gives back its standard output. gmtLandMask
 * makes two such runs: the first leaves a grid in a temporary file, the second prints that file as
 * bytes. If either fails, nothing is returned and *error has the reason; it is written unchecked,
 * so callers must pass a string.
 */
#include "mapwriting/GmtProgram.h"

#include <QProcess>
#include <QTemporaryDir>

namespace mapwriting {

QString gmtRegion(const GeoBox& b)
{
    return QStringLiteral("-R%1/%2/%3/%4").arg(b.west).arg(b.east).arg(b.south).arg(b.north);
}

std::optional<QByteArray> runGmt(const QStringList& arguments, QString* error)
{
    // GMT keeps a history file in its working folder: give it one of its own.
    QTemporaryDir work;
    QProcess gmt;
    if (work.isValid())
        gmt.setWorkingDirectory(work.path());
    gmt.start(QStringLiteral("gmt"), arguments);
    if (!gmt.waitForStarted()) {
        *error =
            QStringLiteral("gmt cannot be started (%1); install the Debian packages gmt and gmt-gshhg-high")
                .arg(gmt.errorString());
        return std::nullopt;
    }
    // Ends gmt's standard input, so a module that reads it sees end of file instead of waiting.
    gmt.closeWriteChannel();
    // -1 lifts QProcess's default limit of 30 seconds, so a slow run is waited out.
    gmt.waitForFinished(-1);
    if (gmt.exitStatus() != QProcess::NormalExit || gmt.exitCode() != 0) {
        *error = QStringLiteral("gmt %1 failed: %2")
                     .arg(arguments.join(u' '), QString::fromLocal8Bit(gmt.readAllStandardError()).trimmed());
        return std::nullopt;
    }
    return gmt.readAllStandardOutput();
}

std::optional<QByteArray> gmtLandMask(const GeoBox& box, double cell, const QString& levels, QString* error)
{
    // GMT writes grids to files only: the grid goes through one.
    QTemporaryDir work;
    const QString nc = work.filePath(QStringLiteral("land.nc"));
    if (!runGmt({QStringLiteral("grdlandmask"), gmtRegion(box), QStringLiteral("-I%1").arg(cell),
                 QStringLiteral("-r"), GshhgResolution, QStringLiteral("-N%1").arg(levels),
                 QStringLiteral("-G%1=nb").arg(nc)},
                error))
        return std::nullopt;
    return runGmt({QStringLiteral("grd2xyz"), nc, QStringLiteral("-ZTLc")}, error);
}

} // namespace mapwriting
