// trakon-mapsheets on extracts of growing size: the Liechtenstein extract
// (65,733 nodes) and extracts made of 10 and 100 copies of it side by side,
// each copy shifted by 0.2 degree east or 0.25 degree north (a grid of ten
// copies a row) with its ids moved out of the others' way. The tool runs
// as a program pinned to two cores (--jobs 2), as on a small machine; the
// figures are its wall time, its peak resident memory, the sheets and
// bytes it wrote and the nodes it read, so that the growth from 1 to 100
// copies says how time and memory grow.
//
// With --country it also runs a country: 2,200 copies (145 M nodes, the
// size of the Netherlands' extract, 1.3 GB of PBF) over 4 by 3 degrees,
// the copies overlapping so that the nodes lie about as densely as in the
// Netherlands. The extract (written in some 20 s) and the sheets (2.6 GB)
// lie under $TMPDIR while it runs.
// --write COPIES FILE only writes the extract of that many copies, laid
// out as the country's, for a look at the tool with heaptrack or perf.
//
//   build/bench/MapSheetsBench [--benchmark_filter=/100] [--country]
//   build/bench/MapSheetsBench --write 300 /tmp/copies.osm.pbf

#include <osmium/io/any_input.hpp>
#include <osmium/io/any_output.hpp>
#include <osmium/memory/buffer.hpp>
#include <osmium/osm.hpp>

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sched.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr osmium::object_id_type IdStride = 1'000'000'000;

// Where the copies lie: in rows of so many copies, each the step east of the
// one before, each row the step north of the one below.
struct Layout {
    int copiesARow;
    double east, north;
};
// Side by side: the extract is some 0.17 by 0.22 degrees.
constexpr Layout SideBySide{10, 0.2, 0.25};
// A country of 2,200 copies in 44 rows of 50 over 4.1 by 3.0 degrees: each
// place lies under some seven copies, some 3,000 nodes a square kilometre,
// as in the Netherlands (145 M nodes over 41,500 km2).
constexpr int CountryCopies = 2200;
constexpr Layout Country{50, 0.08, 0.065};

const std::string Liechtenstein = TRAKON_SOURCE_DIR "/tests/data/osm/liechtenstein-2013-08-03.osm.pbf";
constexpr double LiechtensteinNodes = 65733;

// Writes copies of the extract at source into target, nodes of all copies
// first, then ways, then relations, as an extract is ordered.
void writeCopies(const std::string& source, const std::string& target, int copies, const Layout& layout)
{
    osmium::io::Reader reader{source};
    std::vector<osmium::memory::Buffer> input;
    while (osmium::memory::Buffer buffer = reader.read())
        input.push_back(std::move(buffer));
    osmium::Box box = reader.header().box();
    reader.close();
    osmium::io::Header header;
    osmium::Box all;
    for (int k = 0; k < copies; ++k) {
        const double dx = (k % layout.copiesARow) * layout.east, dy = (k / layout.copiesARow) * layout.north;
        all.extend(osmium::Location{box.bottom_left().lon() + dx, box.bottom_left().lat() + dy});
        all.extend(osmium::Location{box.top_right().lon() + dx, box.top_right().lat() + dy});
    }
    header.add_box(all);
    osmium::io::Writer writer{target, header, osmium::io::overwrite::allow};
    for (osmium::item_type type :
         {osmium::item_type::node, osmium::item_type::way, osmium::item_type::relation})
        for (int k = 0; k < copies; ++k) {
            const double dx = (k % layout.copiesARow) * layout.east,
                         dy = (k / layout.copiesARow) * layout.north;
            const osmium::object_id_type shift = IdStride * k;
            osmium::memory::Buffer out{1 << 20, osmium::memory::Buffer::auto_grow::yes};
            for (auto& buffer : input)
                for (auto& object : buffer.select<osmium::OSMObject>()) {
                    if (object.type() != type)
                        continue;
                    auto& copy = out.add_item(object);
                    out.commit();
                    copy.set_id(copy.id() + shift);
                    if (type == osmium::item_type::node) {
                        auto& node = static_cast<osmium::Node&>(copy);
                        if (node.location().valid())
                            node.set_location(
                                osmium::Location{node.location().lon() + dx, node.location().lat() + dy});
                    } else if (type == osmium::item_type::way) {
                        for (auto& ref : static_cast<osmium::Way&>(copy).nodes())
                            ref.set_ref(ref.ref() + shift);
                    } else {
                        for (auto& member : static_cast<osmium::Relation&>(copy).members())
                            member.set_ref(member.ref() + shift);
                    }
                }
            writer(std::move(out));
        }
    writer.close();
}

struct Run {
    int status = -1;
    double seconds = 0;
    double peakMegabytes = 0;
};

// The tool runs on two cores, as on a small machine: the first two of those
// the bench may use (taskset chooses which).
void pinToTwoCores()
{
    cpu_set_t allowed, two;
    CPU_ZERO(&two);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return;
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    sched_setaffinity(0, sizeof two, &two);
}

// Runs a program and waits for it: its exit status, wall time and peak
// resident memory.
Run runProgram(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> args{program.toStdString()};
    for (const QString& a : arguments)
        args.push_back(a.toStdString());
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Its report is the tool's own; the bench reports the figures.
        freopen("/dev/null", "w", stdout);
        pinToTwoCores();
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Run r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.peakMegabytes = usage.ru_maxrss / 1024.0;
    return r;
}

void runOnCopies(benchmark::State& state, int copies, const Layout& layout)
{
    QTemporaryDir work;
    const QString extract = work.filePath(QStringLiteral("copies.osm.pbf"));
    writeCopies(Liechtenstein, extract.toStdString(), copies, layout);
    const QString tool = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-mapsheets");
    Run run;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(work.filePath(QStringLiteral("p"))).removeRecursively();
        state.ResumeTiming();
        run = runProgram(tool, {QStringLiteral("--quiet"), QStringLiteral("--jobs"), QStringLiteral("2"),
                                QStringLiteral("--prefix"), work.filePath(QStringLiteral("p")), extract});
        state.SetIterationTime(run.seconds);
    }
    if (run.status != 0) {
        state.SkipWithError("trakon-mapsheets failed");
        return;
    }
    qint64 bytes = 0, files = 0;
    QDirIterator it(work.filePath(QStringLiteral("p")), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        bytes += QFileInfo(it.next()).size();
        ++files;
    }
    state.counters["seconds"] = run.seconds;
    state.counters["peak_MB"] = run.peakMegabytes;
    state.counters["sheets"] = double(files / 2);
    state.counters["MB_written"] = double(bytes) / (1024.0 * 1024.0);
    state.counters["extract_MB"] = double(QFileInfo(extract).size()) / (1024.0 * 1024.0);
    state.counters["nodes"] = LiechtensteinNodes * copies;
}

void BM_MapSheetsOfCopies(benchmark::State& state)
{
    runOnCopies(state, int(state.range(0)), SideBySide);
}
BENCHMARK(BM_MapSheetsOfCopies)
    ->Arg(1)
    ->Arg(10)
    ->Arg(100)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    std::vector<char*> rest{argv[0]};
    for (int k = 1; k < argc; ++k) {
        const std::string_view a = argv[k];
        if (a == "--write" && k + 2 < argc) {
            const int copies = std::atoi(argv[k + 1]);
            if (copies < 1) {
                std::fprintf(stderr, "MapSheetsBench: --write takes a number of copies, not %s\n",
                             argv[k + 1]);
                return 2;
            }
            writeCopies(Liechtenstein, argv[k + 2], copies, Country);
            return 0;
        }
        if (a == "--country")
            benchmark::RegisterBenchmark(
                "BM_MapSheetsOfCountry",
                [](benchmark::State& state) { runOnCopies(state, CountryCopies, Country); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        else
            rest.push_back(argv[k]);
    }
    int count = int(rest.size());
    benchmark::Initialize(&count, rest.data());
    if (benchmark::ReportUnrecognizedArguments(count, rest.data()))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
