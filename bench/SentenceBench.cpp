// A spoken report's sentence as the navigator assembles it during
// navigation: the 27 clips of the report for speed 123 km/h, course 045,
// position 52,01234 N 4,56789 E with every switch on. 19 clips are read from
// their prompt files, 8 are word clips from memory; then the sentence file
// Algem1.WAV is written and handed to the (silent) wave device.
// Budget: under 5 ms for the whole.

#include "navigator/voice/PromptWave.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/Platform.h"
#include "settings/SettingsRecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Recorded prompts are about half a second of sound: words a little longer.
constexpr int NumberBytes = 5500;
constexpr int WordBytes = 8000;

const char* const FileClips[] = {"100", "23", "45", "N", "O", "52", "0", "1", "2", "3",
                                 "4",   "N",  "4",  "5", "6", "7",  "8", "9", "O"};
const char* const Words[] = {"kmh", "Koers", "Graden", "Positie", "Komma"};

struct Installation {
    Installation()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/SOUND"));
        const auto write = [&](const char* name, int soundBytes) {
            QFile file(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/") + QLatin1String(name) +
                       QStringLiteral(".WAV"));
            file.open(QIODevice::WriteOnly);
            file.write(voice::promptWaveFile(QByteArray(soundBytes, char(voice::SilentSample))));
        };
        for (const char* clip : FileClips)
            write(clip, NumberBytes);
        for (const char* word : Words)
            write(word, WordBytes);

        auto services = std::make_unique<platform::Platform>();
        services->files = std::make_unique<platform::DosFileSystem>(prefix.path());
        services->wave = platform::createWaveDevice(true);
        platform::installPlatform(std::move(services));
        values.SoundOn = QStringLiteral("1");
        values.SpeedUnit = QStringLiteral("1");
    }
    ~Installation() { platform::uninstallPlatform(); }

    QTemporaryDir prefix;
    settings::SettingsValues values;
};

void BM_SentenceOf27Clips(benchmark::State& state)
{
    Installation installation;
    platform::Platform& services = platform::platform();
    voice::WavePlayer player(*services.wave, *services.files, services.journal, installation.values);
    player.setSoundDirectory(QStringLiteral("C:\\TRAKON\\SOUND\\"));
    player.loadWordClips();
    const voice::WordClips& w = player.wordClips();

    qint64 soundBytes = 0;
    for (auto _ : state) {
        std::vector<QByteArray> clips;
        clips.reserve(27);
        const auto file = [&](int i) { clips.push_back(player.readClip(QLatin1String(FileClips[i]))); };
        // 100, 23, kmh, course, 45, degrees, N, O, position, 52, comma,
        // 0 1 2 3 4, degrees, N, 4, comma, 5 6 7 8 9, degrees, O
        file(0), file(1), clips.push_back(w.unit), clips.push_back(w.course), file(2);
        clips.push_back(w.degrees), file(3), file(4), clips.push_back(w.position), file(5);
        clips.push_back(w.comma);
        for (int i = 6; i <= 10; ++i)
            file(i);
        clips.push_back(w.degrees), file(11), file(12), clips.push_back(w.comma);
        for (int i = 13; i <= 17; ++i)
            file(i);
        clips.push_back(w.degrees), file(18);
        if (!player.playSentence(clips))
            state.SkipWithError("the sentence file could not be written");
        soundBytes = 0;
        for (const auto& clip : clips)
            soundBytes += clip.size();
        services.journal.take();
    }
    state.counters["clips"] = 27;
    state.counters["sound_bytes"] = double(soundBytes);
}
BENCHMARK(BM_SentenceOf27Clips)->Unit(benchmark::kMillisecond);

// The two halves: the 19 clips read from their files ...
void BM_ReadClipsOfTheSentence(benchmark::State& state)
{
    Installation installation;
    platform::Platform& services = platform::platform();
    voice::WavePlayer player(*services.wave, *services.files, services.journal, installation.values);
    player.setSoundDirectory(QStringLiteral("C:\\TRAKON\\SOUND\\"));
    for (auto _ : state)
        for (const char* clip : FileClips)
            benchmark::DoNotOptimize(player.readClip(QLatin1String(clip)));
}
BENCHMARK(BM_ReadClipsOfTheSentence)->Unit(benchmark::kMillisecond);

// ... and the sentence file written and handed to the device.
void BM_WriteAndStartTheSentence(benchmark::State& state)
{
    Installation installation;
    platform::Platform& services = platform::platform();
    voice::WavePlayer player(*services.wave, *services.files, services.journal, installation.values);
    player.setSoundDirectory(QStringLiteral("C:\\TRAKON\\SOUND\\"));
    const std::vector<QByteArray> clips(27, QByteArray(165638 / 27, char(128)));
    for (auto _ : state) {
        player.playSentence(clips);
        services.journal.take();
    }
}
BENCHMARK(BM_WriteAndStartTheSentence)->Unit(benchmark::kMillisecond);

} // namespace
