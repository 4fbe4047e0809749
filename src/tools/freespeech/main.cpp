// freespeech, the dictation program beside the settings program: shows its
// state in its window caption, catches Ctrl+Shift+D and Ctrl+Shift+O, and
// types what it hears into the focused widget of the active program.

#include "tools/freespeech/DictationProgram.h"

#include "tools/freespeech/CommandGrammar.h"

#include "platform/files/DosFileSystem.h"
#include "platform/windows/LocalWindowDirectory.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSocketNotifier>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// The text passes through QString::arg, so a percent sign followed by a digit is a placeholder; it
// is read as Latin-1, so keep it to plain ASCII.
const char* const Help = R"(Usage: freespeech [options]

The dictation program of the TRAKON settings program (kelvaro). Start it
beside kelvaro; kelvaro finds its window by caption and switches it with its
hot keys:

  "FreeSpeech - Microfoon uit"   the microphone is off
  "FreeSpeech - Dicteermodus"    dictation mode, microphone on: what is heard
                                 is typed into the focused widget of the
                                 active program
  "FreeSpeech - Opdrachtmodus"   command mode, microphone on: nothing is typed

  Ctrl+Shift+D  dictation mode        Ctrl+Shift+O  microphone on or off

It starts in dictation mode with the microphone off. It recognises the Dutch
commands of the settings program (algemeen, poorten, kaart, geluid, diversen,
veranderen, ja, nee, tijd, datum, stop, ...) offline with pocketsphinx and
the US English acoustic model (Debian packages libpocketsphinx-dev and
pocketsphinx-en-us) adapted to the commands as espeak-ng's Dutch voices speak
them (the build makes the adapted model; without it, Debian's own is used),
after taking steady background noise out of each utterance; speech that is no
command is rejected and types nothing.

What it hears:
  - the microphone (16 kHz mono through Qt Multimedia) while it is on;
  - WAV files: --wav FILE is heard once the program is in dictation mode with
    the microphone on; --wav FOLDER is watched, and each WAV file that appears
    in it is heard in turn, as if spoken then (move finished files in);
  - typed phrases: a line on standard input, or the window's text box and its
    button, is typed as if it had been recognised.
Waiting speech is heard one item at a time, 1.5 s after the microphone came
on, so the program dictated to is ready for it. At most 160 items wait; beyond
that the oldest is dropped, and a note says so.

The window shows the state, the last phrase heard and the recogniser's
confidence (0 is a perfect fit; lower is worse). Standard output gets one
line per event: "state CAPTION", "heard PHRASE [CONFIDENCE]", "rejected
PHRASE CONFIDENCE", "typed PHRASE", "note TEXT".

Options:
  --wav PATH         a WAV file, or a folder to watch for WAV files
  --threshold VALUE  rejection threshold of the confidence (default %1 with the
                     adapted model, %3 with Debian's); lower accepts more
                     commands and more words that are none
  --model FOLDER     the acoustic model folder (default %2)
  --no-microphone    do not capture from the microphone
  --phrases          print the phrases the recogniser knows, one a line, and end
  --dictionary       print the recogniser's pronunciation dictionary (each
                     word in the phones of the acoustic model) and end
  --recognise FILE.. recognise each WAV file, print a line per file
                     "FILE<tab>PHRASE<tab>CONFIDENCE<tab>CPU-MS<tab>accepted|rejected"
                     and end (no window)
  -h, --help         this text

The installation is $TRAKON_PREFIX (default ~/.trakon), as for kelvaro.
)";

// --recognise: each file through the recogniser, a line each.
int recogniseFiles(const QStringList& files, const freespeech::DictationProgram::Options& options)
{
    QString error;
    // One recogniser serves all the files, so the model is loaded once.
    const auto recogniser =
        freespeech::SphinxRecogniser::create(freespeech::grammarPhrases(), &error, options.modelFolder);
    if (!recogniser) {
        std::fprintf(stderr, "freespeech: %s\n", qPrintable(error));
        return 1;
    }
    int failed = 0;
    for (const QString& path : files) {
        auto sound = freespeech::readWave(path, &error);
        if (!sound) {
            std::fprintf(stderr, "freespeech: %s: %s\n", qPrintable(path), qPrintable(error));
            // A file that cannot be read gets a message on standard error and no line on standard
            // output; the remaining files are still tried, and the exit code becomes 1. A rejected
            // phrase is a normal result and does not count as a failure.
            ++failed;
            continue;
        }
        const auto r = recogniser->recognise(std::move(*sound), options.threshold);
        // When no phrase was found, the phrase column is empty, the confidence reads 0.000 and the
        // verdict is rejected, so the line keeps its five columns.
        std::printf("%s\t%s\t%.3f\t%.1f\t%s\n", qPrintable(path), qPrintable(r.phrase), r.confidence, r.cpuMs,
                    r.accepted ? "accepted" : "rejected");
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

} // namespace

// Works through the options in a fixed order: the ones that print something and end, then the
// settings, then --recognise, and last the program with its window. Returns 2 for a wrong command
// line, 1 when something could not be started or a file could not be read, and otherwise 0 or the
// event loop's own code.
int main(int argc, char* argv[])
{
    // Recognising files and the help need no display.
    bool windowless = false;
    // The raw arguments are searched because the kind of application must be chosen before it is
    // constructed, while the parser below takes its arguments from the application.
    for (int i = 1; i < argc; ++i)
        for (const char* option : {"--recognise", "--phrases", "--dictionary", "--help", "-h"})
            windowless = windowless || std::strcmp(argv[i], option) == 0;
    // Held by the base class, whose virtual destructor ends either kind properly. It is declared
    // before the objects that rely on it, so it is destroyed after them.
    const std::unique_ptr<QCoreApplication> application(windowless ? new QCoreApplication(argc, argv)
                                                                   : new QApplication(argc, argv));
    QCoreApplication& app = *application;
    QCommandLineParser parser;
    // An ordinary option instead of the parser's built-in help, so that the text above is printed
    // and not one that Qt generates.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("help"));
    const QCommandLineOption wav(QStringLiteral("wav"), QStringLiteral("path"), QStringLiteral("PATH"));
    const QCommandLineOption threshold(QStringLiteral("threshold"), QStringLiteral("threshold"),
                                       QStringLiteral("VALUE"));
    const QCommandLineOption model(QStringLiteral("model"), QStringLiteral("model"),
                                   QStringLiteral("FOLDER"));
    const QCommandLineOption noMicrophone(QStringLiteral("no-microphone"), QStringLiteral("no microphone"));
    const QCommandLineOption recognise(QStringLiteral("recognise"), QStringLiteral("recognise files"));
    const QCommandLineOption phrases(QStringLiteral("phrases"), QStringLiteral("phrases"));
    const QCommandLineOption dictionary(QStringLiteral("dictionary"), QStringLiteral("dictionary"));
    parser.addOptions({help, wav, threshold, model, noMicrophone, recognise, phrases, dictionary});
    freespeech::DictationProgram::Options options;
    // Each arg call fills the lowest number still left, so the calls follow the numbers and not
    // the places in the text, where %3 comes before %2. The folder is taken before --model can
    // change it and so shows the default.
    const QString helpText = QString::fromLatin1(Help)
                                 .arg(freespeech::AdaptedModelThreshold)
                                 .arg(options.modelFolder)
                                 .arg(freespeech::DebianModelThreshold);
    // The comparison catches both misuses: --recognise without files (true == true) and files
    // without --recognise (false == false). parse is used rather than process, which would print
    // its own message and end the program itself.
    if (!parser.parse(app.arguments()) || parser.positionalArguments().isEmpty() == parser.isSet(recognise)) {
        // The parser has no error text when it accepted the options and just the check on the file
        // arguments failed.
        std::fprintf(stderr, "freespeech: %s\n%s",
                     qPrintable(parser.errorText().isEmpty() ? QStringLiteral("unexpected arguments")
                                                             : parser.errorText()),
                     qPrintable(helpText));
        return 2;
    }
    // This and the next two options return before the settings are read, so a malformed
    // --threshold beside them goes unnoticed.
    if (parser.isSet(phrases)) {
        for (const QString& phrase : freespeech::grammarPhrases())
            std::printf("%s\n", qPrintable(phrase));
        return 0;
    }
    if (parser.isSet(dictionary)) {
        std::fputs(qPrintable(freespeech::dictionaryText(freespeech::grammarPhrases())), stdout);
        return 0;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(helpText), stdout);
        return 0;
    }
    options.wavPath = parser.value(wav);
    options.microphone = !parser.isSet(noMicrophone);
    // Must come before --threshold is handled: a model brings its own default threshold, and a
    // value given by the user has to replace that, in whichever order the two were typed.
    if (parser.isSet(model)) {
        options.modelFolder = parser.value(model);
        options.threshold = freespeech::defaultThreshold(options.modelFolder);
    }
    if (parser.isSet(threshold)) {
        bool ok = false;
        options.threshold = parser.value(threshold).toDouble(&ok);
        if (!ok) {
            std::fprintf(stderr, "freespeech: the threshold is no number: %s\n",
                         qPrintable(parser.value(threshold)));
            return 2;
        }
    }
    // Placed after the model and threshold, which it uses, and before anything that needs a
    // window, since with this option the application is a plain QCoreApplication.
    if (parser.isSet(recognise))
        return recogniseFiles(parser.positionalArguments(), options);

    const QString prefix = platform::DosFileSystem::defaultPrefix();
    // Declared before the program that is given it, so that it is destroyed after it.
    platform::LocalWindowDirectory windows(prefix);
    freespeech::DictationProgram program(windows, prefix, options);
    QString error;
    if (!program.start(&error)) {
        std::fprintf(stderr, "freespeech: %s\n", qPrintable(error));
        return 1;
    }

    // Typed phrases, a line each; the end of the input leaves the program
    // running.
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // Keeps the bytes of an unfinished line from one read to the next. Reads of "ja\nne" and "e\n"
    // give the phrases ja and nee.
    QByteArray line;
    // The lambda refers to locals of main; they stay alive for as long as exec runs below.
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[4096];
        // One read per activation, which takes what is there without waiting for a full buffer; if
        // more is left, the notifier fires again.
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            // At the end of the input the descriptor stays readable, so an enabled notifier would
            // fire without pause and keep the processor busy.
            input.setEnabled(false);
            return;
        }
        line.append(buffer, n);
        // The line is removed in the loop's last step, after the body has used it. Decoding waits
        // for the line's end, so a UTF-8 character split between two reads comes out whole.
        for (qsizetype end; (end = line.indexOf('\n')) >= 0; line.remove(0, end + 1))
            program.addPhrase(QString::fromUtf8(line.left(end)));
        // A line without an end that grows past any phrase is dropped.
        if (line.size() > 4096)
            line.clear();
    });
    return app.exec();
}
