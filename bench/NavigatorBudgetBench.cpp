// The navigator's budgets, measured on the running program:
//   - start of orbelin to the painted main window: under 1 s;
//   - the idle radar: under 1 % of one core over 20 s, after its first turn;
//   - navigation, gpssim driving the demo route over the region map, zoomed
//     in with the moving map, routes saved and sound on: per fix, from
//     reading the sentence's CR LF to the end of its per-fix steps (the
//     program's own figure in its `fix` events), median under 2 ms and 99th
//     percentile under 10 ms, and no sentence lost at 10 fixes a second and
//     38400 baud; under 5 % of one core at 1 fix a second; memory flat over
//     a day of fixes at 10 a second (864000, sent as fast as the program
//     takes them; DAY_FIXES sets another count).
// The installation is made by trakon-install when it has been built beside
// the navigator, else a minimal one (program link, record, prompt sets).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; under Xvfb:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/NavigatorBudgetBench

#include "../tests/program/SimulatedReceiver.h"
#include "../tests/support/ProgramDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// An English installation with sound on; with demoMaps also the demo maps
// (then trakon-install is needed).
bool install(driver::Installation& installation, benchmark::State& state, bool demoMaps = false)
{
    const QString installer = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-install");
    const QString orbelin = QStringLiteral(TRAKON_BIN_DIR "/src/orbelin");
    if (QFileInfo(installer).isExecutable()) {
        QStringList arguments{installation.root(), QStringLiteral("--language"), QStringLiteral("en"),
                              QStringLiteral("--bin"), QStringLiteral(TRAKON_BIN_DIR "/src")};
        if (demoMaps)
            arguments << QStringLiteral("--demo");
        const int code = QProcess::execute(installer, arguments);
        if (code != 0) {
            state.SkipWithError("trakon-install failed");
            return false;
        }
        state.SetLabel("trakon-install");
        return true;
    }
    if (demoMaps) {
        state.SkipWithError("the demo maps need trakon-install");
        return false;
    }
    installation.link(QStringLiteral("drive_c/TRAKON/Orbelin.exe"), orbelin);
    installation.writePrompts(1500);
    installation.writeRecord(
        {{"Language", "1"}, {"SoundOn", "1"}, {"SpeedUnit", "1"}, {"ScreenColour", "0"}});
    state.SetLabel("minimal installation");
    return true;
}

bool startNavigator(driver::Program& program, const driver::Installation& installation)
{
    return program.start(QStringLiteral(TRAKON_BIN_DIR "/src/orbelin"), installation,
                         installation.trakonFolder());
}

// CPU seconds (user + system) of a process so far.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // Fields after the command name in parentheses; utime and stime are the
    // 14th and 15th of the whole line.
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) / double(sysconf(_SC_CLK_TCK));
}

void BM_StartToPaintedWindow(benchmark::State& state)
{
    ensureApplication();
    driver::Installation installation;
    if (!install(installation, state))
        return;
    double journalMs = 0;
    for (auto _ : state) {
        driver::Program program;
        if (!startNavigator(program, installation)) {
            state.SkipWithError("orbelin did not start");
            return;
        }
        // The status line asks for a map once the window has been shown and
        // painted and the demo map drawn.
        qint64 seenMs = -1;
        while (seenMs < 0 && program.elapsedMs() < driver::ReplyTimeoutMs) {
            for (const auto& event : program.events(QStringLiteral("status"))) {
                const QJsonObject status = event.toObject();
                if (status.value(QStringLiteral("text")).toString().endsWith(QStringLiteral("LOAD A MAP"))) {
                    seenMs = program.elapsedMs();
                    journalMs = status.value(QStringLiteral("t")).toDouble();
                }
            }
            QThread::msleep(2);
        }
        if (seenMs < 0) {
            state.SkipWithError("the window did not come up");
            return;
        }
        state.SetIterationTime(seenMs / 1000.0);
    }
    state.counters["in_program_ms"] = journalMs;
}
BENCHMARK(BM_StartToPaintedWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IdleRadarCpu(benchmark::State& state)
{
    ensureApplication();
    driver::Installation installation;
    if (!install(installation, state))
        return;
    // The first turn lays each step's strokes once to keep their pixels
    // (a turn takes 4 s); the turns after it are what an idle navigator
    // costs for as long as it waits.
    constexpr int FirstTurnSeconds = 5;
    constexpr int WindowSeconds = 20;
    double firstTurn = 0;
    double percent = 0;
    for (auto _ : state) {
        driver::Program program;
        if (!startNavigator(program, installation) || !program.waitForWindow()) {
            state.SkipWithError("orbelin did not come up");
            return;
        }
        QThread::sleep(1); // past the greeting
        const double start = cpuSeconds(program.pid());
        QThread::sleep(FirstTurnSeconds);
        const double before = cpuSeconds(program.pid());
        QThread::sleep(WindowSeconds);
        const double after = cpuSeconds(program.pid());
        firstTurn = 100.0 * (before - start) / FirstTurnSeconds;
        percent = 100.0 * (after - before) / WindowSeconds;
        state.SetIterationTime(WindowSeconds);
    }
    state.counters["first_turn_cpu_percent"] = firstTurn;
    state.counters["cpu_percent_of_one_core"] = percent;
}
BENCHMARK(BM_IdleRadarCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A navigator on the installation with the region map loaded, zoomed in two
// levels with the moving map on, and gpssim started with arguments as COM1;
// navigation started. False (with the reason given to state) when any of it
// fails.
bool startNavigation(driver::Program& program, driver::SimulatedReceiver& receiver,
                     const driver::Installation& installation, const QStringList& arguments,
                     benchmark::State& state)
{
    const auto fail = [&](const char* reason) {
        state.SkipWithError(reason);
        return false;
    };
    if (!startNavigator(program, installation) || !program.waitForWindow())
        return fail("orbelin did not come up");
    const auto var = [&](const char* name) { return program.vars().value(QLatin1String(name)); };
    program.send(QStringLiteral("file C:\\KAARTEN\\REGIO.bmp"));
    program.send(QStringLiteral("click Command2"));
    if (!program.waitFor([&] { return var("MapTop").toDouble() == 52.58; })) // 51.62 to 52.58 N
        return fail("the region map did not load");
    for (int level = 1; level <= 2; ++level) {
        program.send(QStringLiteral("click ZoomI"));
        if (!program.waitFor([&] { return var("ZoomLevel").toInt() == level; }))
            return fail("zooming in failed");
    }
    if (!receiver.start(QStringLiteral(TRAKON_BIN_DIR "/src/gpssim"), installation.root(), arguments))
        return fail("gpssim did not start");
    program.send(QStringLiteral("click Navig1"));
    return true;
}

// Per-fix durations (microseconds) of the `fix` events of a journal.
std::vector<double> fixMicroseconds(const QJsonArray& fixes)
{
    std::vector<double> out;
    for (const auto& fix : fixes)
        out.push_back(fix.toObject().value(QStringLiteral("us")).toDouble());
    std::sort(out.begin(), out.end());
    return out;
}

double percentile(const std::vector<double>& sorted, double p)
{
    if (sorted.empty())
        return 0;
    return sorted[std::min(sorted.size() - 1, size_t(p / 100 * double(sorted.size())))];
}

// Seconds of the day of a `fix` event's time read-out ("H:mm:ss").
int secondOfDay(const QJsonValue& fix)
{
    const QStringList hms = fix.toObject()
                                .value(QStringLiteral("readouts"))
                                .toObject()
                                .value(QStringLiteral("Tijds"))
                                .toString()
                                .split(u':');
    return hms.value(0).toInt() * 3600 + hms.value(1).toInt() * 60 + hms.value(2).toInt();
}

// Waits until the navigator has taken fixes sentences (or timeoutMs pass),
// then stops navigation and the receiver, so that the line is never cut
// under a sentence. fixes: how many it took.
void driveUntil(driver::Program& program, driver::SimulatedReceiver& receiver, qsizetype fixes, int timeoutMs)
{
    program.waitFor([&] { return program.events(QStringLiteral("fix")).size() >= fixes; }, timeoutMs);
    program.send(QStringLiteral("click Navig1"));
    program.waitFor([&] {
        const QJsonArray serial = program.events(QStringLiteral("serial"));
        return !serial.isEmpty() &&
               serial.last().toObject().value(QStringLiteral("action")).toString() == QStringLiteral("close");
    });
    receiver.stop();
}

// 10 fixes a second at 38400 baud, each cycle GGA, GSA and RMC as a
// receiver sends them, for 60 s: the per-fix time, and sentences lost as
// gaps in the fixes' times (each fix is one route second after the last).
void BM_NavigationFixStepsAt10PerSecond(benchmark::State& state)
{
    ensureApplication();
    driver::Installation installation;
    if (!install(installation, state, true))
        return;
    constexpr int Fixes = 600;
    for (auto _ : state) {
        driver::Program program;
        driver::SimulatedReceiver receiver;
        if (!startNavigation(program, receiver, installation,
                             {"--demo-route", "--rate", "10", "--baud", "38400", "--speedup", "10", "--gga",
                              "--gsa", "--wait"},
                             state))
            return;
        driveUntil(program, receiver, Fixes, Fixes * 100 + 20000);
        const QJsonArray fixes = program.events(QStringLiteral("fix"));
        int lost = 0;
        for (qsizetype i = 1; i < fixes.size(); ++i)
            lost += std::max(0, (secondOfDay(fixes[i]) - secondOfDay(fixes[i - 1]) + 86400) % 86400 - 1);
        const std::vector<double> us = fixMicroseconds(fixes);
        state.SetIterationTime(double(Fixes) / 10);
        state.counters["fixes_decoded"] = double(us.size());
        state.counters["sentences_lost"] = lost;
        state.counters["median_ms"] = percentile(us, 50) / 1000;
        state.counters["p99_ms"] = percentile(us, 99) / 1000;
        state.counters["max_ms"] = us.empty() ? 0 : us.back() / 1000;
    }
}
BENCHMARK(BM_NavigationFixStepsAt10PerSecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// CPU of the navigator at 1 fix a second over 60 s of the drive.
void BM_NavigationCpuAt1PerSecond(benchmark::State& state)
{
    ensureApplication();
    driver::Installation installation;
    if (!install(installation, state, true))
        return;
    constexpr int WindowSeconds = 60;
    for (auto _ : state) {
        driver::Program program;
        driver::SimulatedReceiver receiver;
        if (!startNavigation(program, receiver, installation,
                             {"--demo-route", "--rate", "1", "--speedup", "10", "--wait"}, state))
            return;
        QThread::sleep(3); // past Navig1.WAV and the first report
        const double before = cpuSeconds(program.pid());
        QThread::sleep(WindowSeconds);
        const double after = cpuSeconds(program.pid());
        state.SetIterationTime(WindowSeconds);
        state.counters["cpu_percent_of_one_core"] = 100.0 * (after - before) / WindowSeconds;
        state.counters["fixes"] = double(program.events(QStringLiteral("fix")).size());
    }
}
BENCHMARK(BM_NavigationCpuAt1PerSecond)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

// A day of fixes at 10 a second, sent as fast as the navigator takes them:
// resident memory after the first 1 % and 10 % of the fixes, half way and at the end. The
// journal is read as it goes (and let go), as a test would.
void BM_NavigationDayReplayMemory(benchmark::State& state)
{
    ensureApplication();
    driver::Installation installation;
    if (!install(installation, state, true))
        return;
    const long long dayFixes =
        qEnvironmentVariableIsSet("DAY_FIXES") ? qEnvironmentVariable("DAY_FIXES").toLongLong() : 864000;
    for (auto _ : state) {
        driver::Program program;
        driver::SimulatedReceiver receiver;
        if (!startNavigation(program, receiver, installation,
                             {"--demo-route", "--loop", "--rate", "10", "--unpaced"}, state))
            return;
        QElapsedTimer took;
        took.start();
        long long fixes = 0;
        long startKb = 0, tenthKb = 0, middleKb = 0, peakKb = 0;
        const auto takeFixes = [&] {
            for (const auto& event :
                 program.send(QStringLiteral("events")).value(QStringLiteral("events")).toArray())
                if (event.toObject().value(QStringLiteral("type")).toString() == QStringLiteral("fix"))
                    ++fixes;
        };
        while (fixes < dayFixes && program.running() && receiver.running()) {
            QThread::msleep(1000);
            takeFixes();
            const long kb = driver::residentKb(program.pid());
            if (startKb == 0 && fixes >= dayFixes / 100)
                startKb = kb;
            // Growth is judged after warm-up: from the first tenth on.
            if (tenthKb == 0 && fixes >= dayFixes / 10)
                tenthKb = kb;
            if (middleKb == 0 && fixes >= dayFixes / 2)
                middleKb = kb;
            peakKb = std::max(peakKb, kb);
        }
        const double seconds = double(took.elapsed()) / 1000;
        const long endKb = driver::residentKb(program.pid());
        program.send(QStringLiteral("click Navig1"));
        receiver.stop();
        state.SetIterationTime(seconds);
        state.counters["fixes_decoded"] = double(fixes);
        state.counters["fixes_per_second"] = double(fixes) / seconds;
        state.counters["rss_start_kb"] = double(startKb);
        state.counters["rss_tenth_kb"] = double(tenthKb);
        state.counters["rss_middle_kb"] = double(middleKb);
        state.counters["rss_peak_kb"] = double(peakKb);
        state.counters["rss_end_kb"] = double(endKb);
    }
}
BENCHMARK(BM_NavigationDayReplayMemory)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
