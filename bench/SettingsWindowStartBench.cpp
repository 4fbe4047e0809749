// The settings window from nothing to painted: built, started from a record
// file (installation check, record read, values shown, page General, XY
// picture, clock) and painted once, on scripted services with the sound off
// so that no prompt is waited for. The whole program's start, process and
// all, is measured by bench/kelvaro_start.py.

#include "settings_app/Form1.h"

#include "platform/Platform.h"
#include "platform/clock/ScriptedClock.h"
#include "platform/desktop/ScriptedDesktop.h"
#include "platform/dialogs/AutomatedDialogs.h"
#include "platform/wave/ScriptedWaveDevice.h"
#include "platform/windows/ScriptedWindowDirectory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void installPlatform(const QString& prefix)
{
    auto services = std::make_unique<platform::Platform>();
    services->programName = QStringLiteral("kelvaro");
    services->files = std::make_unique<platform::DosFileSystem>(prefix);
    services->clock = std::make_unique<platform::ScriptedClock>(QDateTime(QDate(2026, 2, 3), QTime(9, 5, 7)));
    services->desktop = std::make_unique<platform::ScriptedDesktop>(QSize(1024, 768));
    services->dialogs = std::make_unique<platform::AutomatedDialogs>();
    services->wave = std::make_unique<platform::ScriptedWaveDevice>();
    services->windows = std::make_unique<platform::ScriptedWindowDirectory>();
    platform::installPlatform(std::move(services));
}

void BM_SettingsWindowStartAndPaint(benchmark::State& state)
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance())
        new QApplication(argc, argv);

    QTemporaryDir prefix;
    QDir(prefix.path()).mkpath(QStringLiteral("drive_c/WINDOWS"));
    QByteArray record(145, '.');
    record.replace(4, 1, "0");  // Dutch
    record.replace(69, 1, "0"); // sound off
    QFile file(prefix.filePath(QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL")));
    file.open(QIODevice::WriteOnly);
    file.write(record);
    file.close();
    installPlatform(prefix.path());

    for (auto _ : state) {
        kelvaro::Form1 form(platform::platform());
        form.setEnding([](int) {});
        form.start();
        benchmark::DoNotOptimize(form.grab());
    }
    platform::uninstallPlatform();
}

} // namespace

BENCHMARK(BM_SettingsWindowStartAndPaint)->Unit(benchmark::kMillisecond);
