// One look for a window by caption, as the settings program's voice loop and
// the navigator's wait for the settings window make it many times: against
// windows of three other processes (tests/helpers/caption_window), a caption
// that is there and one that is not.

#include "platform/windows/LocalWindowDirectory.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const QStringList Captions = {QStringLiteral("FreeSpeech - Dicteermodus"),
                              QStringLiteral("FreeSpeech - Opdrachtmodus"),
                              QStringLiteral("KVL NAVIGATOR - SETTINGS")};

struct OtherWindows {
    OtherWindows()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        qputenv("QT_QPA_PLATFORM", "offscreen");
        for (const QString& caption : Captions) {
            auto process = std::make_unique<QProcess>();
            // The helper is built beside the tests: <build>/tests, next to <build>/bench.
            process->start(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/../tests/caption_window"),
                           {prefix.path(), caption, "600"});
            process->waitForStarted(10000);
            while (!process->canReadLine() && process->waitForReadyRead(10000)) {
            }
            processes.push_back(std::move(process));
        }
    }
    ~OtherWindows()
    {
        for (auto& process : processes) {
            process->closeWriteChannel();
            process->waitForFinished(10000);
        }
    }
    QTemporaryDir prefix;
    std::vector<std::unique_ptr<QProcess>> processes;
};

OtherWindows& others()
{
    static OtherWindows windows;
    return windows;
}

void lookUp(benchmark::State& state, const QString& caption, bool expected)
{
    platform::LocalWindowDirectory directory(others().prefix.path());
    for (auto _ : state)
        if (directory.windowExists(caption) != expected)
            state.SkipWithError("wrong answer");
}

void BM_WindowExists(benchmark::State& state)
{
    lookUp(state, QStringLiteral("KVL NAVIGATOR - SETTINGS"), true);
}

void BM_WindowMissing(benchmark::State& state)
{
    lookUp(state, QStringLiteral("FreeSpeech - Microfoon uit"), false);
}

} // namespace

BENCHMARK(BM_WindowExists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WindowMissing)->Unit(benchmark::kMicrosecond);
