// trakon-install PREFIX [--drive C|D] [--language nl|en] [--demo] [--bin DIR]
//                       [--reset-settings] [--gmt-offset H] [--cache DIR]
// trakon-install --list-prompts

#include "Installer.h"
#include "PromptSet.h"
#include "StreetDemo.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStandardPaths>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Returns the exit code 2 so that main can report and leave in one statement.
int usageError(const QString& message)
{
    std::fprintf(stderr, "trakon-install: %s\n(see trakon-install --help)\n", qPrintable(message));
    return 2;
}

// The GMT cache lives in the build tree beside the installer when it can be
// written there, else in the user's cache folder.
QString defaultCacheFolder()
{
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("gmt-cache"));
    // mkpath also succeeds when the folder already exists, so the separate write check is needed
    // for a build tree that is read-only to this user. The call leaves the folder behind as a side
    // effect.
    if (QDir().mkpath(beside) && QFileInfo(beside).isWritable())
        return beside;
    // The generic location does not include the application's name, so the path adds its own
    // trakon folder.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("trakon/gmt-cache"));
}

} // namespace

// --window, asked for before the application is made: only then does the
// installer use the display.
bool wantsWindow(int argc, char** argv)
{
    // Reads argv directly because the command line parser runs only after the application exists.
    // Without either display variable the answer is false even when --window is given, and main
    // then goes on without a window.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--window") == 0)
            return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    return false;
}

// A small window that stands while the installation is made (the prompts
// take a few seconds to record), so that a start from the desktop's menu
// shows at once that it is working.
std::unique_ptr<QLabel> workingWindow(install::Language language)
{
    // The label has no parent, so the unique_ptr is its only owner and the window disappears when
    // that pointer is destroyed.
    auto window = std::make_unique<QLabel>(
        language == install::Language::Dutch
            ? QStringLiteral(
                  "Trakon\n\nDe installatie wordt gemaakt: de gesproken teksten worden opgenomen.\n"
                  "Dit duurt een paar seconden; daarna start het programma.")
            : QStringLiteral("Trakon\n\nMaking your installation: recording the spoken prompts.\n"
                             "This takes a few seconds; then the program starts."));
    window->setWindowTitle(QStringLiteral("Trakon"));
    window->setMargin(24);
    window->setAlignment(Qt::AlignCenter);
    // show only asks for the window; the events that lead to painting arrive afterwards, so
    // several rounds of event handling follow.
    window->show();
    // Shown and painted before the work blocks the event loop.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return window;
}

// Checks the whole command line before the installation starts, so a usage error returns before
// anything is made in PREFIX. After that the result of runInstallation is the exit code.
int main(int argc, char** argv)
{
    // Text is drawn onto the demo maps; no display is needed for that.
    const bool window = wantsWindow(argc, argv);
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // QT_QPA_PLATFORM set by the user is left as it is.
    if (!window && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trakon-install"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes an installation of the navigator and its settings program in PREFIX: the drive\n"
        "folders, TRAKON with the program links, the user guide, the prompt sets in Dutch\n"
        "(GELUID) and English (SOUND), a first settings record and, with --demo, demo maps."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("PREFIX"), QStringLiteral("host folder of the installation"));
    const QCommandLineOption drive(QStringLiteral("drive"), QStringLiteral("install drive, C (default) or D"),
                                   QStringLiteral("C|D"), QStringLiteral("C"));
    const QCommandLineOption language(QStringLiteral("language"),
                                      QStringLiteral("language of the first settings, nl (default) or en"),
                                      QStringLiteral("nl|en"), QStringLiteral("nl"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("add the demo maps in <drive>:\\KAARTEN"));
    const QCommandLineOption bin(QStringLiteral("bin"),
                                 QStringLiteral("folder of the built programs orbelin and kelvaro "
                                                "(default: beside trakon-install)"),
                                 QStringLiteral("DIR"));
    const QCommandLineOption reset(
        QStringLiteral("reset-settings"),
        QStringLiteral("replace an existing settings record by the first settings"));
    // Has no default value in the parser: isSet below decides between the given hours and the
    // computer's own offset.
    const QCommandLineOption gmtOffset(QStringLiteral("gmt-offset"),
                                       QStringLiteral("hours added to GPS time in the first settings "
                                                      "(default: this computer's offset from GMT now)"),
                                       QStringLiteral("H"));
    const QCommandLineOption cache(QStringLiteral("cache"),
                                   QStringLiteral("folder that keeps the map data between runs"),
                                   QStringLiteral("DIR"));
    const QCommandLineOption osm(
        QStringLiteral("osm"),
        QStringLiteral("with --demo: the OpenStreetMap extract drawn into street and region "
                       "sheets (default: the Liechtenstein one shipped in share/trakon/osm)"),
        QStringLiteral("FILE"));
    const QCommandLineOption listPrompts(
        QStringLiteral("list-prompts"),
        QStringLiteral("print the prompt set (file, Dutch, English) and stop"));
    const QCommandLineOption windowOption(
        QStringLiteral("window"),
        QStringLiteral("show a small window while the installation is made (where there is a display)"));
    parser.addOptions({drive, language, demo, bin, reset, gmtOffset, cache, osm, listPrompts, windowOption});
    // Ends the program itself on --help and on an unknown option, so the code below sees only
    // options declared above.
    parser.process(app);

    // Handled before the PREFIX check, because listing needs no installation folder. Each prompt
    // is one line of three fields separated by tabs, the two texts in UTF-8.
    if (parser.isSet(listPrompts)) {
        for (const auto& p : install::promptSet())
            std::printf("%s\t%s\t%s\n", qPrintable(p.file), p.dutch.toUtf8().constData(),
                        p.english.toUtf8().constData());
        return 0;
    }

    const QStringList positional = parser.positionalArguments();
    // Refuses a missing folder as well as a second one, such as the halves of an unquoted path
    // with a space in it.
    if (positional.size() != 1)
        return usageError(QStringLiteral("give one PREFIX folder"));
    install::InstallOptions o;
    o.prefix = QDir(positional.front()).absolutePath();
    // A path that does not exist yet is accepted; only something that exists and is no folder is
    // refused.
    if (QFileInfo(o.prefix).exists() && !QFileInfo(o.prefix).isDir())
        return usageError(QStringLiteral("%1 is not a folder").arg(o.prefix));

    // Upper case first, so "d" works as well as "D". The message shows the text as it was typed.
    const QString driveText = parser.value(drive).toUpper();
    if (driveText != u"C" && driveText != u"D")
        return usageError(QStringLiteral("the install drive is C or D, not %1").arg(parser.value(drive)));
    // front() needs a text that is not empty, which the comparison above ensures: an empty --drive
    // value has already been refused.
    o.drive = driveText.front();

    const QString languageText = parser.value(language).toLower();
    if (languageText != u"nl" && languageText != u"en")
        return usageError(QStringLiteral("the language is nl or en, not %1").arg(parser.value(language)));
    o.language = languageText == u"nl" ? install::Language::Dutch : install::Language::English;

    // Whole hours, cut towards zero: 19800 seconds (five and a half hours) gives 5, and -12600
    // gives -3. The offset is the one in force now, so summer time counts.
    o.hoursAfterGmt = QDateTime::currentDateTime().offsetFromUtc() / 3600;
    if (parser.isSet(gmtOffset)) {
        bool ok = false;
        // toInt clears ok for text that is not a whole number, such as "1.5" or an empty value, so
        // the 0 it then returns is not mistaken for an offset.
        o.hoursAfterGmt = parser.value(gmtOffset).toInt(&ok);
        if (!ok || o.hoursAfterGmt < -23 || o.hoursAfterGmt > 23)
            return usageError(QStringLiteral("--gmt-offset takes whole hours from -23 to 23"));
    }
    o.demo = parser.isSet(demo);
    o.resetSettings = parser.isSet(reset);
    // A --bin folder is made absolute, so it no longer depends on the working folder; otherwise
    // the programs are looked for beside this one.
    o.programFolder =
        parser.isSet(bin) ? QDir(parser.value(bin)).absolutePath() : QCoreApplication::applicationDirPath();
    // Without --demo the --osm option has no effect. A file named with --osm is passed on as
    // typed, without a check that it exists, while the shipped extract is used only when it is
    // there; failing both, the path is empty.
    if (o.demo) {
        const QString shipped = install::shippedExtract(QCoreApplication::applicationDirPath());
        o.streetExtract = parser.isSet(osm)            ? parser.value(osm)
                          : QFileInfo::exists(shipped) ? shipped
                                                       : QString();
    }
    // defaultCacheFolder is called only without --cache, since calling it can create a folder.
    o.cacheFolder = parser.isSet(cache) ? QDir(parser.value(cache)).absolutePath() : defaultCacheFolder();
    // Held in a variable to the end of main, so the window stands during the whole installation.
    // It is declared after app and therefore destroyed before it, as a widget must be.
    const auto shown = window ? workingWindow(o.language) : nullptr;
    return install::runInstallation(o);
}
