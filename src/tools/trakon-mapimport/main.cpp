// trakon-mapimport: a map calibrated by another moving-map program becomes a
// map of ours. Reads a ".map" calibration (OziExplorer's text format) or a
// world file (".bpw", ".bmpw", ".wld") and writes the corner file (".des")
// beside the bitmap, where LAAD and the map database (AUTO) find it.

#include "MapImport.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {

// Returns the status for wrong use, so that main can print and leave in one statement.
// qPrintable's pointer lasts only to the end of the statement, which is why it is used in place.
int usageError(const QString& text)
{
    std::fprintf(stderr, "trakon-mapimport: %s\n(see trakon-mapimport --help)\n", qPrintable(text));
    return 2;
}

} // namespace

// Only turns the command line into ImportOptions and the ImportResult into text and an exit
// status; importCalibration does the work between.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trakon-mapimport"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Writes the corner file (.des) of a bitmap from the calibration of another moving-map\n"
        "program: a .map file (OziExplorer text: Point01..Point30, datum WGS 84, projection\n"
        "Latitude/Longitude) or a world file (.bpw, .bmpw, .wld, in degrees). The bitmap is\n"
        "the one the calibration names, or the one of the same name, beside it. The corner\n"
        "file's transform (no rotation, each axis linear) is fitted by least squares over\n"
        "all points (a world file: the bitmap's four corners); the largest distance of a\n"
        "point from its fitted place is reported in pixels, and above --max-residual nothing\n"
        "is written. Exit status: 0 written, 1 refused, 2 wrong use."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("calibration"), QStringLiteral("the .map or world file"));
    const QCommandLineOption bitmap(
        QStringLiteral("bitmap"), QStringLiteral("the bitmap (.bmp) it calibrates"), QStringLiteral("FILE"));
    const QCommandLineOption title(QStringLiteral("title"),
                                   QStringLiteral("the map's title (default: the calibration's, else the "
                                                  "bitmap's name)"),
                                   QStringLiteral("TEXT"));
    // The same constant feeds the help text and the default value, so the two agree, and the value
    // parsed below is there even when the option is not given.
    const QCommandLineOption maxResidual(
        QStringLiteral("max-residual"),
        QStringLiteral("largest distance in pixels accepted between a point and the fit (default %1)")
            .arg(mapimport::DefaultMaxResidual),
        QStringLiteral("PIXELS"), QString::number(mapimport::DefaultMaxResidual));
    const QCommandLineOption force(QStringLiteral("force"),
                                   QStringLiteral("replace a corner file that is there"));
    parser.addOptions({bitmap, title, maxResidual, force});
    // Ends the program itself for --help or an unknown option, so the code below sees only options
    // declared above.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    if (args.size() != 1)
        return usageError(QStringLiteral("give one calibration file"));
    mapimport::ImportOptions options;
    options.calibrationPath = args[0];
    // Without --bitmap or --title these are empty strings; the defaults that the help names are
    // not chosen here.
    options.bitmapPath = parser.value(bitmap);
    options.title = parser.value(title);
    options.overwrite = parser.isSet(force);
    bool ok = false;
    // Parsed in the C locale whatever the machine's: "2.5" is taken and "2,5" refused. Zero is
    // accepted, a negative number is not.
    options.maxResidual = parser.value(maxResidual).toDouble(&ok);
    if (!ok || options.maxResidual < 0)
        return usageError(QStringLiteral("--max-residual takes a number of pixels, not \"%1\"")
                              .arg(parser.value(maxResidual)));

    const mapimport::ImportResult r = mapimport::importCalibration(options);
    // An empty error text is the sign of success; the other fields of the result are used only
    // after this test.
    if (!r.error.isEmpty()) {
        std::fprintf(stderr, "trakon-mapimport: %s\n", qPrintable(r.error));
        return 1;
    }
    // The report goes to standard output and errors to standard error, so a script can keep them
    // apart.
    std::printf("%s: %d x %d pixels, %d points, largest residual %.2f pixels (%s)\n",
                qPrintable(r.bitmapPath), r.bitmapSize.width(), r.bitmapSize.height(), r.fit.points,
                r.fit.largestResidual, qPrintable(r.fit.worstPoint));
    std::printf("wrote %s: top %.6f, bottom %.6f, left %.6f, right %.6f\n", qPrintable(r.cornerPath),
                r.edges.top, r.edges.bottom, r.edges.left, r.edges.right);
    // A notice does not change the status: the import still counts as done and returns 0.
    if (!r.notice.isEmpty())
        std::printf("note: %s\n", qPrintable(r.notice));
    return 0;
}
