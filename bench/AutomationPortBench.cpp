// What a whole-program test pays per command: a `state` round trip over the
// local socket against a window of a navigator's size (120 named widgets),
// the snapshot alone, and reading a send-keys text.

#include "BenchApplication.h"
#include "platform/EventPump.h"
#include "platform/automation/AutomationPort.h"
#include "platform/automation/Journal.h"
#include "platform/automation/WidgetSnapshot.h"
#include "platform/keys/SendKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPushButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Used once per kind, so the three kinds give 3 * 40 = 120 named children under the window.
constexpr int WidgetsOfEachKind = 40;

// A shown window with labels, text boxes and buttons, all named.
std::unique_ptr<QWidget> navigatorSizedWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName("Main");
    window->setGeometry(0, 0, 1024, 768);
    for (int i = 0; i < WidgetsOfEachKind; ++i) {
        // The window is parent to each label, box and button and deletes them with itself, so the
        // raw pointers need no delete.
        auto* label = new QLabel(QString("Label %1").arg(i), window.get());
        label->setObjectName(QString("Label%1").arg(i));
        // Rows lie 18 apart and are 16 high, so none overlap; the last (i = 39) starts at 10 + 702
        // = 712 and ends at 728, inside the window's 768.
        label->setGeometry(10, 10 + 18 * i, 100, 16);
        auto* box = new QLineEdit(QString("52,%1").arg(i), window.get());
        box->setObjectName(QString("Text%1").arg(i));
        box->setGeometry(120, 10 + 18 * i, 100, 16);
        auto* button = new QPushButton(QString("B%1").arg(i), window.get());
        button->setObjectName(QString("Command%1").arg(i));
        button->setGeometry(230, 10 + 18 * i, 60, 16);
    }
    window->show();
    return window;
}

void StateRoundTrip(benchmark::State& run)
{
    // Qt needs the application object before the first widget is built, so this comes ahead of the
    // window.
    benchApplication();
    auto window = navigatorSizedWindow();
    QTemporaryDir dir;
    platform::Journal journal;
    platform::AutomationState automation;
    platform::AutomationPort port(dir.filePath("bench.sock"), journal, automation);
    QLocalSocket client;
    client.connectToServer(dir.filePath("bench.sock"));
    client.waitForConnected(5000);
    qint64 replyBytes = 0;
    for (auto _ : run) {
        client.write("state\n");
        // Waiting goes through the event pump, and a wake may come before the whole reply is
        // there, so the test for a full line is repeated after each one.
        while (!client.canReadLine())
            platform::waitForEvents(1000);
        // Taking the line off the socket makes the next round wait for its own reply. The size
        // counts the newline, and the last round's is reported.
        replyBytes = client.readLine().size();
    }
    run.counters["reply_bytes"] = double(replyBytes);
}
BENCHMARK(StateRoundTrip)->Unit(benchmark::kMicrosecond);

void SnapshotOnly(benchmark::State& run)
{
    benchApplication();
    // Not named again, but it keeps the widgets alive for the snapshots until the function ends.
    auto window = navigatorSizedWindow();
    for (auto _ : run)
        benchmark::DoNotOptimize(platform::snapshotWidgets());
}
BENCHMARK(SnapshotOnly)->Unit(benchmark::kMicrosecond);

void ParseSendKeys(benchmark::State& run)
{
    // 37 characters ten times over, 370 in all, built ahead of the loop so that only the parsing
    // is timed.
    const QString keys = QString("52,0123{TAB}+(n)4,5678{TAB}^+d{ENTER}").repeated(10);
    for (auto _ : run)
        benchmark::DoNotOptimize(platform::parseSendKeys(keys));
}
BENCHMARK(ParseSendKeys)->Unit(benchmark::kMicrosecond);

} // namespace
