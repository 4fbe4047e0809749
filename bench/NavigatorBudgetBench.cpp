// The navigator's budgets, measured on the running program:
//   - start of orbelin to the painted main window: under 1 s;
//   - the idle radar: under 5 % of one core, over 20 s.
// The installation is made by trakon-install when it has been built beside
// the navigator, else a minimal one (program link, record, prompt sets).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise; under Xvfb:
//   xvfb-run -a env QT_QPA_PLATFORM=xcb build/bench/NavigatorBudgetBench

#include "../tests/program/ProgramDriver.h"

#include <QCoreApplication>
#include <QFile>
#include <benchmark/benchmark.h>

#include <unistd.h>

namespace {

QString buildFolder()
{
    // <build>/bench/NavigatorBudgetBench
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
        .dir()
        .filePath(QStringLiteral(".."));
}

void ensureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

// An English installation with sound on.
bool install(driver::Installation& installation, benchmark::State& state)
{
    const QString installer = buildFolder() + QStringLiteral("/src/trakon-install");
    const QString orbelin = buildFolder() + QStringLiteral("/src/orbelin");
    if (QFileInfo(installer).isExecutable()) {
        const int code = QProcess::execute(installer, {installation.root(), QStringLiteral("--language"),
                                                       QStringLiteral("en"), QStringLiteral("--bin"),
                                                       buildFolder() + QStringLiteral("/src")});
        if (code != 0) {
            state.SkipWithError("trakon-install failed");
            return false;
        }
        state.SetLabel("trakon-install");
        return true;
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
    return program.start(buildFolder() + QStringLiteral("/src/orbelin"), installation,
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
    constexpr int WindowSeconds = 20;
    double percent = 0;
    for (auto _ : state) {
        driver::Program program;
        if (!startNavigator(program, installation) || !program.waitForWindow()) {
            state.SkipWithError("orbelin did not come up");
            return;
        }
        QThread::sleep(1); // past the greeting
        const double before = cpuSeconds(program.pid());
        QThread::sleep(WindowSeconds);
        const double after = cpuSeconds(program.pid());
        percent = 100.0 * (after - before) / WindowSeconds;
        state.SetIterationTime(WindowSeconds);
    }
    state.counters["cpu_percent_of_one_core"] = percent;
}
BENCHMARK(BM_IdleRadarCpu)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
