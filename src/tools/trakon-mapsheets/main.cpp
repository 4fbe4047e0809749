// trakon-mapsheets: an OpenStreetMap extract becomes the navigator's own map
// sheets: street sheets (about 5 m a pixel) and region sheets (about 50 m a
// pixel), 8-bit bitmaps with exact corner files, that LAAD, AUTO, ZOEK and
// the automatic map search use as they use a scanned map.

#include "MapSheets.h"

#include "platform/files/DosFileSystem.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// Returns 2 so that a caller can print the reason and leave main in one return statement. The
// other failure, an error from makeSheets, ends with 1.
int usageError(const QString& text)
{
    std::fprintf(stderr, "trakon-mapsheets: %s\n(see trakon-mapsheets --help)\n", qPrintable(text));
    return 2;
}

// "[#######.............] 12/40 sheets, 0:23 left" on one line of the terminal.
void showProgress(int done, int all, qint64 elapsedMs)
{
    // The bar's width in characters, marks and dots together.
    constexpr int Bar = 30;
    // Integer division rounds down, so the bar is full when the last sheet is done and not before:
    // 12 of 40 gives 9 marks, 39 of 40 gives 29. With no sheets at all it is full, which also
    // avoids dividing by zero.
    const int filled = all > 0 ? done * Bar / all : Bar;
    // Whole seconds left, if the rest goes at the average pace so far: 12 of 40 sheets in 12000 ms
    // leave 12000 * 28 / 12 / 1000 = 28 s. Before the first sheet is done there is no pace, and 0
    // stands.
    const qint64 left = done > 0 ? elapsedMs * (all - done) / done / 1000 : 0;
    // The carriage return makes each call overwrite the line before it. The text ends in a space,
    // so when the time gets one character shorter (10:00 to 9:59) no letter is left standing. The
    // two QByteArrays live until the call has returned, so their pointers hold.
    std::fprintf(stderr, "\r[%s%s] %d/%d sheets, %lld:%02lld left ", QByteArray(filled, '#').constData(),
                 QByteArray(Bar - filled, '.').constData(), done, all, left / 60, left % 60);
    // The line is ended at the last sheet, so that later messages start on a line of their own.
    if (done == all)
        std::fprintf(stderr, "\n");
    std::fflush(stderr);
}

} // namespace

// Checks the command line into one SheetsOptions, hands it to a single makeSheets call and reports
// what that returns. Wrong use is found before the drawing starts, so a refused option leaves no
// half-made set of sheets.
int main(int argc, char** argv)
{
    // Letters are drawn with Qt's fonts, which need a GUI application; the
    // tool draws off the screen and needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen in this constructor, so the variable has to be set before it. A value
    // the user has set is kept.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trakon-mapsheets"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Draws the navigator's map sheets from an OpenStreetMap extract (.osm.pbf, .osm, .osm.gz,\n"
        ".osm.bz2): street sheets of about 5 m a pixel into FOLDER/STRAAT and region sheets of about\n"
        "50 m a pixel into FOLDER/REGIO, each an 8-bit bitmap (RLE8 where smaller) with its corner\n"
        "file (.des). Neighbouring sheets overlap by 400 pixels. Press AUTO in the navigator's\n"
        "calibration panel on a sheet of one folder to index it; the map search then changes sheets\n"
        "as the car drives. Exit status: 0 written, 1 refused, 2 wrong use."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("extract"), QStringLiteral("the OpenStreetMap extract"));
    const QCommandLineOption bbox(QStringLiteral("bbox"),
                                  QStringLiteral("the region, west,south,east,north in degrees (default: the "
                                                 "extract's bounds)"),
                                  QStringLiteral("W,S,E,N"));
    const QCommandLineOption out(
        QStringLiteral("out"),
        QStringLiteral("the folder of the sheets' folders (default: KAARTEN\\OSM on drive "
                       "C: of the installation)"),
        QStringLiteral("FOLDER"));
    const QCommandLineOption prefix(
        QStringLiteral("prefix"), QStringLiteral("installation folder (default $TRAKON_PREFIX or ~/.trakon)"),
        QStringLiteral("DIR"));
    const QCommandLineOption scales(QStringLiteral("scales"),
                                    QStringLiteral("street, region or street,region (the default)"),
                                    QStringLiteral("LIST"), QStringLiteral("street,region"));
    const QCommandLineOption jobs(QStringLiteral("jobs"),
                                  QStringLiteral("sheets drawn at once (default: the processors, at most 8)"),
                                  QStringLiteral("N"));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("replace sheets that are there, and remove the "
                                                  "ones of an earlier run this run does not make"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("no progress bar"));
    parser.addOptions({bbox, out, prefix, scales, jobs, force, quiet});
    // Ends the program itself for --help and for an unknown option, so the options must all be
    // added by now.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return usageError(QStringLiteral("give one extract"));
    mapsheets::SheetsOptions options;
    options.extract = args[0];
    // Without --bbox the region stays unset, which is how makeSheets learns that none was asked
    // for.
    if (parser.isSet(bbox)) {
        options.region = mapsheets::parseBox(parser.value(bbox));
        if (!options.region)
            return usageError(QStringLiteral("--bbox takes west,south,east,north in degrees, not \"%1\"")
                                  .arg(parser.value(bbox)));
    }
    // Settled before the output folder, whose default is built from it. With --out the prefix is
    // still passed on.
    options.prefix = parser.isSet(prefix) ? parser.value(prefix) : platform::DosFileSystem::defaultPrefix();
    options.out = parser.isSet(out) ? parser.value(out)
                                    : QDir(options.prefix).filePath(QStringLiteral("drive_c/KAARTEN/OSM"));
    // Both start off because the list names what is wanted. Without --scales the parser gives the
    // option's default, "street,region", and the loop turns both on.
    options.street = options.regional = false;
    // Empty parts are dropped, so "street,,region" is accepted. Names must match exactly, capitals
    // and spaces included: "street, region" is refused for its " region".
    for (const QString& scale : parser.value(scales).split(u',', Qt::SkipEmptyParts)) {
        if (scale == QLatin1String("street"))
            options.street = true;
        else if (scale == QLatin1String("region"))
            options.regional = true;
        else
            return usageError(QStringLiteral("--scales takes street and region, not \"%1\"").arg(scale));
    }
    // Reached by a list of nothing but commas, such as "--scales ,", which gives the loop no part
    // to refuse.
    if (!options.street && !options.regional)
        return usageError(QStringLiteral("--scales names no scale"));
    options.force = parser.isSet(force);
    // hardware_concurrency may return 0 when the count is not known, and the clamp makes that 1
    // job; 16 processors give 8. The limit of 8 holds for this default alone, as --jobs may go up
    // to 64.
    options.jobs = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    if (parser.isSet(jobs)) {
        bool ok = false;
        options.jobs = parser.value(jobs).toInt(&ok);
        // toInt gives 0 for text that is no number, so ok tells the two apart for the reader; both
        // are refused here, as are negative numbers.
        if (!ok || options.jobs < 1 || options.jobs > 64)
            return usageError(
                QStringLiteral("--jobs takes a number from 1 to 64, not \"%1\"").arg(parser.value(jobs)));
    }
    // Started once the options are accepted; it serves both the progress line and the time in the
    // final report.
    QElapsedTimer clock;
    clock.start();
    // Progress is left unset when the error stream is not a terminal, so that a log file does not
    // fill with carriage returns. The function keeps a reference to clock, which lives until main
    // ends and so outlasts the makeSheets call.
    if (!parser.isSet(quiet) && isatty(STDERR_FILENO))
        options.progress = [&clock](int done, int all) { showProgress(done, all, clock.elapsed()); };

    const mapsheets::SheetsResult r = mapsheets::makeSheets(options);
    // Looked at before the rest of the result: after an error no notes or counts are printed.
    if (!r.error.isEmpty()) {
        std::fprintf(stderr, "trakon-mapsheets: %s\n", qPrintable(r.error));
        return 1;
    }
    // Notes go to the error stream and the report to standard output, so the report can be
    // redirected by itself.
    for (const QString& note : r.notes)
        std::fprintf(stderr, "trakon-mapsheets: note: %s\n", qPrintable(note));
    std::printf("%s: %lld nodes, %lld features drawn, in %.1f s\n", qPrintable(options.extract), r.nodes,
                r.features, clock.elapsed() / 1000.0);
    for (const auto& s : r.scales)
        std::printf("wrote %d %s sheets (%lld bytes) to %s, %s for the navigator\n", s.sheets,
                    s.kind == mapsheets::SheetKind::Street ? "street" : "region", s.bytes,
                    qPrintable(s.folder), qPrintable(s.dosFolder));
    // A loop of its own, so that the removals follow the lines on what was written. A scale with
    // nothing removed gets no line.
    for (const auto& s : r.scales)
        if (s.removed > 0)
            std::printf("removed %d sheets of an earlier run from %s\n", s.removed, qPrintable(s.folder));
    std::printf("note: in the navigator press AUTO on a sheet of one folder to index it\n");
    return 0;
}
