// trakon-route on logs laid out as the navigator writes them: blocks of 502
// records opening with the zero record, filled up with zero records when a
// run ends early, repeats while off the map, and a part record at the end.
// The GPX is checked against the GPX 1.1 schema with xmllint.

#include "tools/trakon-route/UtcClock.h"

#include "navigator/route/RouteLog.h"
#include "navigator/route/RouteRecord.h"

#include "QtPrinters.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <limits>

namespace {

using route::RouteRecord;

// Seconds since 1995 of a local wall-clock time.
double wall(int y, int mo, int d, int h, int mi, int s)
{
    // Both ends are given as UTC, so the result is a plain count of wall-clock seconds without
    // summer-time jumps. The log holds local time in this form, and the tool has to subtract the
    // offset. Example: 2 January 1995 at 00:00:01 gives 86401.
    return double(QDateTime(QDate(1995, 1, 1), QTime(0, 0), Qt::UTC)
                      .secsTo(QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::UTC)));
}

// Latitude and longitude are passed as positive sizes, and the letters carry the sign: 'S' with
// 33.5 must come out as -33.5 in the GPX. Speed and course default to 0 for tests that look at
// time and place alone.
RouteRecord fix(double time, char ns, double lat, char ew, double lon, int knots = 0, int course = 0)
{
    RouteRecord r;
    r.kind = 'M';
    r.time = time;
    r.latitudeLetter = ns;
    r.latitude = lat;
    r.longitudeLetter = ew;
    r.longitude = lon;
    r.speedKnots = knots;
    r.speedUnit = '1';
    r.course = course;
    return r;
}

// A block as the navigator appends it: the zero record, the fixes, zero records up to 502.
QByteArray block(const std::vector<RouteRecord>& fixes)
{
    // This opening zero record is part of the block's count. Three fixes therefore leave 498
    // filling records: 1 + 3 + 498 = 502.
    QByteArray bytes = route::encodeRouteRecord({});
    for (const auto& r : fixes)
        bytes += route::encodeRouteRecord(r);
    // The fixes are not cut to fit, so a caller must pass at most 501. More would make this block
    // longer than the rest and shift the start of each block after it.
    while (bytes.size() < route::RouteBlockRecords * route::RouteRecordSize)
        bytes += route::encodeRouteRecord({});
    return bytes;
}

struct ToolRun {
    int code = -1;
    QString out, err;
};

// Runs the built program as a child process, so the tests see what a user sees: exit code,
// standard output and error text. The environment is a parameter so that a test can give the child
// another time zone without changing its own.
ToolRun runTool(const QStringList& args,
                const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TRAKON_BIN_DIR "/src/trakon-route"), args);
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns one. A run that takes over a minute is noted as a failure, and the caller still
    // gets a result.
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class RouteTool : public ::testing::Test {
protected:
    QString put(const QString& name, const QByteArray& bytes) const
    {
        QFile f(dir.filePath(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    }
    // Two runs: Amsterdam north-east, then one in the south crossing the
    // antimeridian with a course of 360, and 30 bytes of a record that was
    // being appended.
    QString twoRuns() const
    {
        const double t = wall(2026, 1, 15, 12, 0, 0);
        const RouteRecord b = fix(t + 1, 'N', 52.37301, 'E', 4.89201, 20, 45);
        QByteArray log = block({fix(t, 'N', 52.373, 'E', 4.892, 19, 44), b, b});
        log += block(
            {fix(t + 600, 'S', 33.5, 'E', 179.9999, 3, 360), fix(t + 601, 'S', 33.50001, 'W', 180.0, 0, 359)});
        log += QByteArray(30, 'M');
        return put(QStringLiteral("R&D <route>.kvl"), log);
    }

    // GoogleTest builds a new fixture for each test, so every test has its own folder. It is
    // deleted with the fixture.
    QTemporaryDir dir;
};

// The values stay text so that the tests check how a number is written, too: "9.77" and "-180" are
// compared letter by letter.
struct Point {
    QString lat, lon, time, speed, course;
};

// The segments of a GPX file and their points, as text.
std::vector<std::vector<Point>> segments(const QByteArray& gpx)
{
    std::vector<std::vector<Point>> out;
    QXmlStreamReader xml(gpx);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // Elements arrive in document order, so a value belongs to the last point added. A time
        // before the first trkseg, which GPX allows in its metadata, is skipped because there is
        // no point yet to hold it.
        const auto name = xml.name();
        if (name == u"trkseg")
            out.emplace_back();
        else if (name == u"trkpt")
            out.back().push_back({xml.attributes().value(QLatin1String("lat")).toString(),
                                  xml.attributes().value(QLatin1String("lon")).toString(),
                                  {},
                                  {},
                                  {}});
        else if (name == u"time" && !out.empty())
            out.back().back().time = xml.readElementText();
        else if (name == u"speed")
            out.back().back().speed = xml.readElementText();
        else if (name == u"course")
            out.back().back().course = xml.readElementText();
    }
    // A parse error also ends the loop above, so without this check a broken file would look like
    // a short one.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return out;
}

TEST_F(RouteTool, GpxHasOneSegmentABlockInUtcAndPassesTheGpx11Schema)
{
    const QString log = twoRuns();
    const QString gpx = dir.filePath(QStringLiteral("route.gpx"));
    const ToolRun run =
        runTool({QStringLiteral("--utc-offset"), QStringLiteral("+02:00"), QStringLiteral("-o"), gpx, log});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();

    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"),
                                              QStringLiteral(TRAKON_TEST_DATA "/gpx/gpx.xsd"), gpx});
    ASSERT_TRUE(xmllint.waitForFinished(60000)) << "xmllint (Debian package libxml2-utils) did not run";
    EXPECT_EQ(xmllint.exitCode(), 0) << xmllint.readAllStandardError().toStdString();

    QFile f(gpx);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_TRUE(text.contains("<name>R&amp;D &lt;route&gt;.kvl</name>"));
    const auto s = segments(text);
    ASSERT_EQ(s.size(), 2u);
    // The repeat of the second fix is left out; the zero records too.
    ASSERT_EQ(s[0].size(), 2u);
    ASSERT_EQ(s[1].size(), 2u);
    EXPECT_EQ(s[0][0].lat, u"52.373");
    EXPECT_EQ(s[0][0].lon, u"4.892");
    EXPECT_EQ(s[0][0].time, u"2026-01-15T10:00:00Z");
    EXPECT_EQ(s[0][0].speed, u"9.77"); // 19 knots
    EXPECT_EQ(s[0][0].course, u"44");
    EXPECT_EQ(s[0][1].time, u"2026-01-15T10:00:01Z");
    EXPECT_EQ(s[1][0].lat, u"-33.5");
    EXPECT_EQ(s[1][0].lon, u"179.9999");
    EXPECT_EQ(s[1][0].time, u"2026-01-15T10:10:00Z");
    EXPECT_EQ(s[1][0].course, u"0"); // 360 is north
    EXPECT_EQ(s[1][1].lon, u"-180");
}

TEST_F(RouteTool, WithoutAnOffsetTheMachineZoneOfEachDateGivesUtc)
{
    // Amsterdam: UTC+1 in winter, UTC+2 in summer.
    const QString log =
        put(QStringLiteral("ROUTE1.KVL"), block({fix(wall(2026, 1, 15, 12, 0, 0), 'N', 52, 'E', 5),
                                                 fix(wall(2026, 7, 15, 12, 0, 0), 'N', 52.1, 'E', 5)}));
    // TZ is set in a copy of the environment and reaches the child alone. Both fixes are at noon,
    // so one offset for the whole log would get one of them wrong: 12 - 1 = 11 in January, 12 - 2
    // = 10 in July.
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TZ"), QStringLiteral("Europe/Amsterdam"));
    const ToolRun run = runTool({QStringLiteral("--csv"), log}, env);
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // The whole output is compared, header line included. Both rows start with 0 because the two
    // fixes share the first block, although half a year lies between them.
    EXPECT_EQ(run.out, QStringLiteral("block,time,latitude,longitude,speed_knots,course\n"
                                      "0,2026-01-15T11:00:00Z,52,5,0,0\n"
                                      "0,2026-07-15T10:00:00Z,52.1,5,0,0\n"));
}

TEST_F(RouteTool, SummaryCountsFixesAndTheDistanceOfEachRun)
{
    const double t = wall(2026, 3, 1, 8, 0, 0);
    // 0.0002 degree of latitude is 22.24 m. The second block goes on one
    // second later (the same run); the third starts an hour later elsewhere.
    QByteArray log = block({fix(t, 'N', 52.0000, 'E', 5), fix(t + 1, 'N', 52.0002, 'E', 5)});
    log += block({fix(t + 2, 'N', 52.0004, 'E', 5)});
    log += block({fix(t + 3600, 'N', 51.0000, 'E', 5), fix(t + 3601, 'N', 51.0002, 'E', 5)});
    log += QByteArray(55, '\0');
    const ToolRun run = runTool({QStringLiteral("--summary"), QStringLiteral("--utc-offset"),
                                 QStringLiteral("1"), put(QStringLiteral("ROUTE1.KVL"), log)});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("points:   5 in 3 blocks\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("first:    2026-03-01T07:00:00Z\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("last:     2026-03-01T08:00:01Z\n")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("distance: 0.067 km\n"))) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("55 bytes of a part record at the end")));
}

TEST_F(RouteTool, ADamagedLogIsSplitByItsContentAndImpossibleRecordsAreLeftOutAndCounted)
{
    const double t = wall(2026, 5, 1, 9, 0, 0);
    // 0.0002 degree of latitude a second: 22 m/s.
    const auto at = [&](double seconds, double lat, int knots = 43, int course = 0) {
        return fix(t + seconds, 'N', lat, 'E', 5, knots, course);
    };
    // A drive cut off by a power failure mid-append: the navigator cut the
    // log back to whole records, so the next drive's block starts at record
    // 11, inside what would be the first block by position.
    QByteArray log = route::encodeRouteRecord({});
    for (int k = 0; k < 10; ++k)
        log += route::encodeRouteRecord(at(k, 52 + k * 0.0002));
    log += block({
        at(7200, 52.3), // two hours later and 33 km further: a drive of its own
        at(7201, 52.3002),
        at(7202, 52.3003, std::numeric_limits<std::int32_t>::max()), // impossible speeds and course
        at(7203, 52.3003, std::numeric_limits<std::int32_t>::min()),
        at(7204, 52.3003, 43, std::numeric_limits<std::int32_t>::min()),
        at(7205, 52.3004),                 // after the damaged records, the run goes on
        at(7000, 52.3006),                 // the time goes back: a run of its own
        at(7001, 52.3008), at(7002, 52.5), // 22 km in a second: a jump
    });
    const QString file = put(QStringLiteral("ROUTE1.KVL"), log);
    const QStringList zone{QStringLiteral("--utc-offset"), QStringLiteral("0")};

    const ToolRun gpx = runTool(zone + QStringList{file});
    ASSERT_EQ(gpx.code, 0) << gpx.err.toStdString();
    EXPECT_TRUE(gpx.err.contains(QStringLiteral("3 damaged records left out"))) << gpx.err.toStdString();
    const auto s = segments(gpx.out.toUtf8());
    std::vector<std::size_t> sizes;
    for (const auto& segment : s)
        sizes.push_back(segment.size());
    EXPECT_EQ(sizes, (std::vector<std::size_t>{10, 3, 2, 1}));
    for (const auto& segment : s)
        for (const auto& p : segment)
            EXPECT_EQ(p.speed, u"22.12") << "a damaged record was written";

    const ToolRun csv = runTool(zone + QStringList{QStringLiteral("--csv"), file});
    ASSERT_EQ(csv.code, 0) << csv.err.toStdString();
    const QStringList lines = csv.out.trimmed().split(u'\n');
    ASSERT_EQ(lines.size(), 1 + 16);
    EXPECT_TRUE(lines[10].startsWith(u"0,")) << "the cut drive is block 0";
    EXPECT_TRUE(lines[11].startsWith(u"1,2026-05-01T11:00:00Z,52.3,")) << lines[11].toStdString();
    EXPECT_FALSE(csv.out.contains(u"2147483")) << csv.out.toStdString();

    // Only the steps within the runs are driven: 12 of 22.24 m.
    const ToolRun summary = runTool(zone + QStringList{QStringLiteral("--summary"), file});
    ASSERT_EQ(summary.code, 0) << summary.err.toStdString();
    EXPECT_TRUE(summary.out.contains(QStringLiteral("points:   16 in 2 blocks\n")))
        << summary.out.toStdString();
    EXPECT_TRUE(summary.out.contains(QStringLiteral("distance: 0.267 km\n"))) << summary.out.toStdString();
    EXPECT_TRUE(summary.out.contains(QStringLiteral(", 3 unreadable"))) << summary.out.toStdString();
}

TEST_F(RouteTool, BadUseAndUnreadableFilesGiveAMessageAndNoFile)
{
    const QString log = twoRuns();
    const QString missingFolder = dir.filePath(QStringLiteral("no/such/folder/out.gpx"));
    struct Row {
        QStringList args;
        int code;
        const char* message;
        const char* why;
    };
    // Code 1 stands for a file that can't be read or written, code 2 for arguments that make no
    // sense. The log in the last two rows is good, so the arguments alone cause the failure.
    const Row rows[] = {
        {{dir.filePath(QStringLiteral("nothing.kvl"))}, 1, "nothing.kvl", "a log that is not there"},
        {{dir.path()}, 1, "", "a folder as the log"},
        {{QStringLiteral("-o"), missingFolder, log}, 1, "out.gpx", "an output that cannot be written"},
        {{QStringLiteral("--csv"), QStringLiteral("--summary"), log}, 2, "exclude", "two formats"},
        {{QStringLiteral("--utc-offset"), QStringLiteral("+25"), log}, 2, "+25", "an offset beyond 14 hours"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        const ToolRun run = runTool(row.args);
        EXPECT_EQ(run.code, row.code) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(row.message))) << run.err.toStdString();
        // Messages go to standard error, so output piped to another program holds nothing after a
        // failure.
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(UtcOffset, ReadsTheUsualSpellings)
{
    struct Row {
        const char* text;
        std::optional<int> seconds;
        const char* why;
    };
    // The limit of 14 hours is included: +14:00 gives 50400, while half an hour more is refused.
    // "+0530" is split into hours and minutes and "5.5" is read as a fraction; both give 19800.
    const Row rows[] = {
        {"+01:00", 3600, "hours and minutes"},
        {"-5", -5 * 3600, "whole hours west"},
        {"+0530", 5 * 3600 + 1800, "without a colon"},
        {"5.5", 5 * 3600 + 1800, "decimal hours"},
        {"0", 0, "UTC itself"},
        {"+14:00", 14 * 3600, "the farthest zone"},
        {"+14:30", std::nullopt, "beyond any zone"},
        {"+01:60", std::nullopt, "sixty minutes"},
        {"CET", std::nullopt, "a zone name: TZ is for those"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        // Optionals are compared, so a refused text (no value) can't be mistaken for the valid
        // offset 0.
        EXPECT_EQ(routetool::parseUtcOffset(QString::fromLatin1(row.text)), row.seconds);
    }
}

} // namespace
