/*
 * Builds an installation under a prefix folder: folders, settings, program links, user guide and
 * recorded prompts, then on request demo maps and street sheets. Each step is a method of
 * Installation that reports its own failure on standard error and returns false, and
 * runInstallation chains them so that the first failure ends the run. The order matters: the
 * folders come first because later steps write into them, and recordings comes before
 * demoMapFolder because it leaves the maps' spoken names in mapNames_. Nothing is rolled back
 * after a failure.
 */
#include "Installer.h"

#include "DemoMaps.h"
#include "PromptSet.h"
#include "SpeechRecorder.h"
#include "StreetDemo.h"
#include "UserGuide.h"

#include "navigator/voice/PromptWave.h"
#include "platform/files/DosFileSystem.h"
#include "platform/files/WholeFile.h"
#include "settings/ProgramContract.h"
#include "settings/SettingsFile.h"

#include <QDir>
#include <QElapsedTimer>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace install {

namespace {

void say(const QString& line)
{
    std::printf("%s\n", qPrintable(line));
    // Standard output is usually buffered in blocks when it goes to a pipe or file; the flush lets
    // each step show as soon as it is done.
    std::fflush(stdout);
}

void warn(const QString& line)
{
    std::fprintf(stderr, "trakon-install: %s\n", qPrintable(line));
}

// Returns false so that a step can report and give up in a single return statement.
bool fail(const QString& line)
{
    warn(line);
    return false;
}

bool saveFile(const QString& path, const QByteArray& bytes)
{
    QString reason;
    if (platform::writeWholeFile(path, bytes, &reason))
        return true;
    return fail(QStringLiteral("cannot write %1: %2").arg(path, reason));
}

bool makeFolder(const QString& path)
{
    if (QDir().mkpath(path))
        return true;
    return fail(QStringLiteral("cannot make the folder %1").arg(path));
}

class Installation {
public:
    // Keeps a reference, so the options must outlive this object. Drive "C" with prefix P gives
    // P/drive_c and P/drive_c/TRAKON. trakon_ is computed from drive_, which works because drive_
    // is declared before it.
    explicit Installation(const InstallOptions& o)
        : o_(o), drive_(QDir(o.prefix).filePath(QStringLiteral("drive_") + o.drive.toLower())),
          trakon_(QDir(drive_).filePath(QStringLiteral("TRAKON")))
    {
    }

    bool folders()
    {
        // mkpath also succeeds for a folder that exists already, so this step can run again over
        // an earlier installation.
        for (const QString& f :
             {QDir(drive_).filePath(QStringLiteral("WINDOWS")), trakon_, promptFolder(Language::Dutch),
              promptFolder(Language::English), QDir(o_.prefix).filePath(QStringLiteral("dosdevices"))})
            if (!makeFolder(f))
                return false;
        return true;
    }

    // The user's settings are never replaced unless asked; a reset keeps the
    // bytes past the record, which belong to whoever wrote them.
    bool settingsRecord()
    {
        const platform::DosFileSystem files(o_.prefix);
        const QString path = settings::settingsFilePath(o_.drive);
        // An existing record without resetSettings counts as success, so the steps after this one
        // still run. The language and time offset in the options then have no effect on the
        // record.
        if (files.exists(path) && !o_.resetSettings) {
            say(QStringLiteral("settings: keeping the existing %1 (--reset-settings replaces it)").arg(path));
            return true;
        }
        QString error;
        if (!settings::saveSettingsRecord(files, o_.drive, firstSettings(o_.language, o_.hoursAfterGmt),
                                          &error))
            return fail(QStringLiteral("cannot write the settings record %1: %2").arg(path, error));
        say(QStringLiteral("settings: %1").arg(path));
        return true;
    }

    // The programs are links to the built ones; a program not built yet is
    // linked all the same, so the installation is ready once it is.
    bool programLinks()
    {
        const struct {
            const char* link;
            const char* program;
        } links[] = {{"Orbelin.exe", "orbelin"}, {"Kelvaro.EXE", "kelvaro"}};
        for (const auto& l : links) {
            // Made absolute because a relative link target is resolved from the folder that holds
            // the link, not from the folder the installer was started in.
            const std::filesystem::path target = std::filesystem::absolute(
                QDir(o_.programFolder).filePath(QLatin1String(l.program)).toStdString());
            const std::filesystem::path link = QDir(trakon_).filePath(QLatin1String(l.link)).toStdString();
            std::error_code ec;
            // create_symlink fails when the name is taken, so a link from an earlier run has to go
            // first; remove takes the link itself and leaves its target alone. The outcome of
            // remove is not looked at: if something still stands in the way, the next call
            // overwrites ec with its own error, and that is reported.
            std::filesystem::remove(link, ec);
            std::filesystem::create_symlink(target, link, ec);
            if (ec)
                return fail(QStringLiteral("cannot link %1 to %2: %3")
                                .arg(QString::fromStdString(link.string()),
                                     QString::fromStdString(target.string()),
                                     QString::fromStdString(ec.message())));
            // Tests the program, not the link, and a missing one only gives a warning; the step
            // still succeeds.
            if (!std::filesystem::exists(target))
                warn(QStringLiteral("%1 is not built yet: %2 links to %3 all the same")
                         .arg(QLatin1String(l.program), QLatin1String(l.link),
                              QString::fromStdString(target.string())));
        }
        return true;
    }

    bool userGuide()
    {
        return saveFile(QDir(trakon_).filePath(QStringLiteral("USERNav5.HTM")), userGuideHtml());
    }

    // Both prompt sets and the demo maps' spoken names, recorded in one go.
    bool recordings()
    {
        QElapsedTimer clock;
        clock.start();
        // The order of this list is the only tie between a text and its sound: Dutch and English
        // in turn for each prompt, then the map names. With two prompts, 0 to 3 are nl, en, nl, en
        // and the map names start at 4. The loop that saves the files must walk it in the same
        // order.
        std::vector<SpeechText> texts;
        const auto& prompts = promptSet();
        for (const auto& p : prompts) {
            texts.push_back({QStringLiteral("nl"), p.dutch});
            texts.push_back({QStringLiteral("en"), p.english});
        }
        // Prompts are recorded in both languages, but a map has one spoken name, in the language
        // of the installation.
        const QString voice = o_.language == Language::Dutch ? QStringLiteral("nl") : QStringLiteral("en");
        if (o_.demo)
            for (const auto& m : demoMaps())
                texts.push_back(
                    {voice, QString::fromUtf8(o_.language == Language::Dutch ? m.dutchName : m.englishName)});
        QString error;
        const auto sounds = recordSpeech(texts, &error);
        if (!sounds)
            return fail(QStringLiteral("recording the prompts: %1").arg(error));
        // Steps through the sounds two at a time. The || runs its left side first, so the first
        // next++ takes the Dutch sound and the second the English one. After the loop next stands
        // at the first map name.
        size_t next = 0;
        for (const auto& p : prompts) {
            if (!saveFile(QDir(promptFolder(Language::Dutch)).filePath(p.file),
                          voice::promptWaveFile((*sounds)[next++])) ||
                !saveFile(QDir(promptFolder(Language::English)).filePath(p.file),
                          voice::promptWaveFile((*sounds)[next++])))
                return false;
        }
        // What follows the prompts belongs to the demo maps, in the order of demoMaps(); without
        // the demo the range is empty.
        mapNames_.assign(sounds->begin() + qsizetype(next), sounds->end());
        say(QStringLiteral("prompts: %1 files in GELUID and in SOUND, recorded in %2 s")
                .arg(prompts.size())
                .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        return true;
    }

    bool demoMapFolder()
    {
        QElapsedTimer clock;
        clock.start();
        const QString folder = QDir(drive_).filePath(QStringLiteral("KAARTEN"));
        if (!makeFolder(folder))
            return false;
        QString error;
        // Loaded once for the box around all the maps and shared by each drawing below, so GMT is
        // not asked again for every map.
        const auto geography = loadGeography(demoRegion(), o_.cacheFolder, &error);
        if (!geography)
            return fail(QStringLiteral("demo maps: %1").arg(error));
        const auto& maps = demoMaps();
        for (size_t i = 0; i < maps.size(); ++i) {
            QElapsedTimer mapClock;
            mapClock.start();
            if (!writeDemoMap(*geography, maps[i], folder, &error))
                return fail(QStringLiteral("demo maps: %1").arg(error));
            say(QStringLiteral("  %1.bmp  %2 x %3  %4  (%5 s)")
                    .arg(QLatin1String(maps[i].file))
                    .arg(maps[i].width)
                    .arg(maps[i].height)
                    .arg(QString::fromUtf8(maps[i].title))
                    .arg(mapClock.elapsed() / 1000.0, 0, 'f', 1));
            const QString wave = QDir(folder).filePath(QLatin1String(maps[i].file) + QStringLiteral(".WAV"));
            // Index i stands for the same map in both lists. A map without a recording gets no
            // ".WAV" and does not fail the step, while a recording that cannot be saved does.
            if (i < mapNames_.size() && !saveFile(wave, voice::promptWaveFile(mapNames_[i])))
                return false;
        }
        say(QStringLiteral("demo maps: %1 maps in %2:\\KAARTEN, drawn in %3 s")
                .arg(maps.size())
                .arg(o_.drive)
                .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
        return true;
    }

    bool streetSheets()
    {
        // Without an extract there is nothing to draw, and that counts as success.
        if (o_.streetExtract.isEmpty())
            return true;
        QElapsedTimer clock;
        clock.start();
        QString error;
        const auto demo = writeStreetDemo(o_.prefix, o_.drive, o_.streetExtract, &error);
        if (!demo)
            return fail(QStringLiteral("street sheets: %1").arg(error));
        // The last three values go in through one arg call, which replaces %5 to %7 in a single
        // pass, so a percent sign with a digit in the extract's file name is not taken for a
        // placeholder.
        say(QStringLiteral(
                "street sheets: %1 in %2:\\KAARTEN\\OSM\\STRAAT and %3 in REGIO, drawn in %4 s from %5 "
                "(\u00a9 OpenStreetMap contributors); a drive through Vaduz in %6, starting on %7")
                .arg(demo->streetSheets)
                .arg(o_.drive)
                .arg(demo->regionSheets)
                .arg(clock.elapsed() / 1000.0, 0, 'f', 1)
                .arg(QFileInfo(o_.streetExtract).fileName(), demo->routeFile, demo->startMap));
        return true;
    }

private:
    // The host folder of a language's prompt set.
    QString promptFolder(Language language) const
    {
        return QDir(trakon_).filePath(settings::soundFolder(language));
    }

    const InstallOptions& o_;
    QString drive_, trakon_;
    // One recording per demo map, filled by recordings and read by demoMapFolder.
    std::vector<QByteArray> mapNames_;
};

} // namespace

int runInstallation(const InstallOptions& options)
{
    QElapsedTimer clock;
    clock.start();
    Installation in(options);
    // && stops at the first step that returns false. Street sheets are reached only with the demo
    // on and after the demo maps have succeeded; with the demo off, the right-hand side is true at
    // once and neither step runs.
    const bool done = in.folders() && in.settingsRecord() && in.programLinks() && in.userGuide() &&
                      in.recordings() && (!options.demo || (in.demoMapFolder() && in.streetSheets()));
    if (!done)
        return 1;
    say(QStringLiteral("installed in %1 (drive %2:) in %3 s")
            .arg(options.prefix)
            .arg(options.drive)
            .arg(clock.elapsed() / 1000.0, 0, 'f', 1));
    return 0;
}

} // namespace install
