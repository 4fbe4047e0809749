// The plain-code part of a fix: a one-second burst of a receiver arriving
// in 64-character packets, framed at its CR LFs, the RMC read and decoded
// into the read-out texts; and a route record taken, in memory and with
// its journal.
// The rest of a fix (widgets, marker, sentence file) is measured in the
// running program.

#include "navigator/gps/FixReadouts.h"
#include "navigator/gps/ReceiveBuffer.h"
#include "navigator/gps/RmcDecoder.h"
#include "navigator/gps/RmcSentence.h"
#include "navigator/route/RouteLog.h"
#include "platform/files/DosFileSystem.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// haicom-305N, one second of its output (GGA, RMC, VTG), each line with CR LF.
const QString Burst =
    QStringLiteral("$GPGGA,095339.794,2712.6456,S,15303.1185,E,1,06,04.1,11.6,M,42.2,M,,*41\r\n"
                   "$GPRMC,095339.794,A,2712.6456,S,15303.1185,E,2.28,200.03,080407,,,A*70\r\n"
                   "$GPVTG,200.03,T,,,2.28,N,4.22,K,A*7D\r\n");

void FrameAndDecodeOneSecond(benchmark::State& state)
{
    gps::ReceiveBuffer buffer;
    gps::FixReadouts shown;
    const gps::ReadoutSettings settings{2, settings::SpeedUnit::Kmh};
    for (auto _ : state) {
        int decoded = 0;
        for (qsizetype at = 0; at < Burst.size(); at += 64)
            for (const gps::ReceivedLine& line : buffer.take(Burst.mid(at, 64))) {
                const gps::RmcSentence sentence = gps::readRmc(line.text);
                if (sentence.check != gps::RmcCheck::Valid)
                    continue;
                const gps::Fix fix = gps::decodeRmc(sentence);
                shown = gps::readoutsOf(fix, settings, shown);
                decoded += fix.hasPosition();
            }
        if (decoded != 1)
            state.SkipWithError("the RMC of the burst was not decoded");
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(FrameAndDecodeOneSecond);

void TakeRouteRecordInMemory(benchmark::State& state)
{
    route::RouteBuffer buffer;
    route::RouteRecord record;
    record.kind = 'M';
    for (auto _ : state)
        benchmark::DoNotOptimize(buffer.take(record));
}
BENCHMARK(TakeRouteRecordInMemory);

// A fix's record as navigation takes it: into the block in memory and the
// log's journal on the disk (a write a record, a sync every two seconds),
// a block appended to the log at every 501st.
void TakeRouteRecordWithItsJournal(benchmark::State& state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("drive_c/TRAKON"));
    const platform::DosFileSystem files(dir.path());
    route::RouteBuffer buffer;
    route::RouteRecord record;
    record.kind = 'M';
    for (auto _ : state)
        benchmark::DoNotOptimize(route::takeRouteRecord(buffer, record, files, u'C'));
}
BENCHMARK(TakeRouteRecordWithItsJournal)->Unit(benchmark::kMicrosecond);

} // namespace
