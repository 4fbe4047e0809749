// trakon-route: the route log (ROUTE1.KVL) as GPX 1.1, as CSV, or in a few
// lines. Reads the log from beginning to end with memory of one block.

#include "RouteLogReader.h"
#include "RouteSummary.h"
#include "TrackPoint.h"
#include "TrackWriter.h"

#include "navigator/route/RouteJournal.h"
#include "navigator/route/RouteLog.h"
#include "platform/files/DosFileSystem.h"
#include "platform/files/WholeFile.h"
#include "settings/SettingsFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <memory>

namespace {

// Ends with 2, for a command line that cannot be used, where failure() ends with 1.
int usageError(const QString& text)
{
    std::fprintf(stderr, "trakon-route: %s\n(see trakon-route --help)\n", qPrintable(text));
    return 2;
}

// For what goes wrong after the command line is accepted: no log found, or one that cannot be read
// or written out. It returns the exit status, so main can leave with it directly.
int failure(const QString& text)
{
    std::fprintf(stderr, "trakon-route: %s\n", qPrintable(text));
    return 1;
}

// The log of the installation the navigator would use.
std::optional<QString> installedLog()
{
    const platform::DosFileSystem files(platform::DosFileSystem::defaultPrefix());
    // The drive is looked up through the settings; when none is found the caller asks for a log by
    // name instead.
    const auto drive = settings::findInstallDrive(files);
    if (!drive)
        return std::nullopt;
    // Joins the drive and the log's path within it, then turns that DOS path into one of the host.
    return files.toHost(*drive + route::RouteLogPath);
}

} // namespace

// Settles the options, the log and the output first, then passes each record from the reader
// through TrackPoints to one writer. Text reaches its destination in two steps, the writer's flush
// and, for a file, the commit; both have to succeed for status 0.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trakon-route"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the navigator's route log as GPX 1.1 (default), as CSV, or as a summary. Without LOG\n"
        "it reads ROUTE1.KVL of the installation ($TRAKON_PREFIX, default ~/.trakon). The log keeps\n"
        "local time; it is written as UTC with --utc-offset, or else with the machine's time zone\n"
        "at each record's date (set TZ for another zone). One GPX track segment a run: a block of\n"
        "the log (what follows a zero record), split where the time goes back, pauses for more\n"
        "than 10 s, or the position jumps further than 360 km/h drives. Empty and repeated records\n"
        "are left out, and so are damaged ones (an impossible position, time, speed or course:\n"
        "how many is said) and a part record at the end.\n"
        "GPX points carry speed (m/s, from the whole knots recorded) and course (whole degrees)\n"
        "as TrackPointExtension v2 elements. CSV columns: block,time,latitude,longitude,\n"
        "speed_knots,course. The summary gives the first and last time, the points and the\n"
        "distance along them."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("log"), QStringLiteral("the route log"),
                                 QStringLiteral("[LOG]"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("write CSV"));
    const QCommandLineOption summary(QStringLiteral("summary"), QStringLiteral("print a summary"));
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")},
                                    QStringLiteral("write to FILE (default: standard output)"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption offset(QStringLiteral("utc-offset"),
                                    QStringLiteral("the zone the log was recorded in, hours east of UTC: "
                                                   "+01:00, -5, +0530, 5.5 (default: the machine's zone)"),
                                    QStringLiteral("HOURS"));
    parser.addOptions({csv, summary, output, offset});
    // Ends the program itself for --help and for an unknown option.
    parser.process(app);

    // Refused because one run makes one kind of output; with neither option it is GPX.
    if (parser.isSet(csv) && parser.isSet(summary))
        return usageError(QStringLiteral("--csv and --summary exclude each other"));
    const QStringList args = parser.positionalArguments();
    // No argument at all is allowed and means the installation's log.
    if (args.size() > 1)
        return usageError(QStringLiteral("give one route log"));
    // The machine's zone holds unless --utc-offset replaces the whole clock below.
    auto clock = routetool::UtcClock::machineZone();
    if (parser.isSet(offset)) {
        const auto seconds = routetool::parseUtcOffset(parser.value(offset));
        // An offset that cannot be read is refused rather than passed over, since every time
        // written would otherwise be shifted without a word.
        if (!seconds)
            return usageError(QStringLiteral("--utc-offset takes hours such as +01:00 or -5, not \"%1\"")
                                  .arg(parser.value(offset)));
        clock = routetool::UtcClock::fixedOffset(*seconds);
    }
    QString logPath;
    // A log named on the command line comes first, and the installation is then not searched for.
    if (!args.isEmpty()) {
        logPath = args[0];
    } else if (const auto installed = installedLog()) {
        logPath = *installed;
    } else {
        return failure(QStringLiteral("no installation in %1: name the route log")
                           .arg(platform::DosFileSystem::defaultPrefix()));
    }

    // A drive whose navigator did not end cleanly left its last block in the
    // log's journal: it is taken in as the navigator's next start would.
    if (const auto taken = route::takeJournalIntoLog(logPath); taken && !taken->error.isEmpty())
        std::fprintf(stderr, "trakon-route: the unfinished block in %s stays there: %s\n",
                     qPrintable(route::journalPathOf(logPath)), qPrintable(taken->error));

    // Opened after the journal has been dealt with, because the reader fixes the log's length at
    // opening and would not see a block added later.
    routetool::RouteLogReader reader;
    QString error;
    // Tried before the output is opened, so a log that cannot be read leaves an output file
    // untouched.
    if (!reader.open(logPath, &error))
        return failure(error);

    // A file is written whole or not at all; standard output as it goes.
    std::unique_ptr<QIODevice> out;
    if (parser.isSet(output)) {
        // QSaveFile writes to a temporary file and replaces the target at the commit. Every return
        // before that leaves a file already there as it was.
        auto file = std::make_unique<QSaveFile>(parser.value(output));
        if (!platform::openWhole(*file, QIODevice::WriteOnly, &error))
            return failure(QStringLiteral("cannot write %1: %2").arg(file->fileName(), error));
        out = std::move(file);
    } else {
        auto file = std::make_unique<QFile>();
        if (!file->open(stdout, QIODevice::WriteOnly))
            return failure(QStringLiteral("cannot write to standard output"));
        out = std::move(file);
    }

    // Declared after out, which it refers to, so that it is destroyed first.
    std::unique_ptr<routetool::TrackWriter> writer;
    if (parser.isSet(summary))
        writer = std::make_unique<routetool::RouteSummary>(*out);
    else if (parser.isSet(csv))
        writer = std::make_unique<routetool::CsvWriter>(*out);
    else
        writer = std::make_unique<routetool::GpxWriter>(*out, QFileInfo(logPath).fileName());

    // Takes its own copy of the clock, so the offset has to be settled by now.
    routetool::TrackPoints points(clock);
    writer->begin();
    // One record at a time, so memory does not grow with the log. A record left out gives no point
    // and is counted in points. The loop ends at the last whole record and also on a read error,
    // which is looked at further down.
    while (const auto logged = reader.next())
        if (const auto p = points.take(*logged))
            writer->point(*p);
    writer->end();
    // The counts are complete only after the loop, so the summary is written here and not in
    // end(). For GPX and CSV the damaged records are told on the error stream, to keep them out of
    // the output.
    if (auto* s = dynamic_cast<routetool::RouteSummary*>(writer.get()))
        s->write(logPath, points.empty(), points.repeats(), points.unreadable(), reader.partBytes());
    else if (points.unreadable() > 0)
        std::fprintf(stderr, "trakon-route: %s: %lld damaged records left out\n", qPrintable(logPath),
                     static_cast<long long>(points.unreadable()));
    // After a read error the program ends before the commit, so a shortened track does not replace
    // an output file. On standard output, what the buffer has already passed on stays written.
    if (!reader.error().isEmpty())
        return failure(logPath + QStringLiteral(": ") + reader.error());
    // The rest of the buffer has to reach the device before the commit, or the file would lack its
    // end. A write that failed earlier, during the loop, shows up here too.
    if (!writer->flush())
        return failure(QStringLiteral("cannot write: %1").arg(out->errorString()));
    QString reason;
    // The cast gives null for standard output, which has nothing to commit.
    if (auto* file = dynamic_cast<QSaveFile*>(out.get()); file && !platform::commitWhole(*file, &reason))
        return failure(QStringLiteral("cannot write %1: %2").arg(file->fileName(), reason));
    return 0;
}
