// gpssim's command line read into its options, in-process.

#include "tools/gpssim/Options.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using gpssim::Options;

// Checks how a command line becomes an Options value, without starting the simulator. The tests
// pass their arguments through read(), which calls readOptions with this fixed time in place of
// the real clock, so the default first fix can be compared exactly. An accepted command line
// yields a value whose fields are checked; a refused one yields none and leaves its reason in the
// error string.
const QDateTime Now = QDateTime::fromString(QStringLiteral("2031-05-06T12:00:00Z"), Qt::ISODate);

// The list is taken by value, so the program name, which stands first as in a real command line,
// can be put in front without changing the caller's row.
std::optional<Options> read(QStringList arguments, QString* error)
{
    arguments.prepend(QStringLiteral("gpssim"));
    return gpssim::readOptions(arguments, Now, error);
}

TEST(GpsSimOptions, DefaultsAndTheValuesGiven)
{
    QString error;
    const auto defaults = read({}, &error);
    ASSERT_TRUE(defaults) << error.toStdString();
    EXPECT_EQ(defaults->source, Options::Source::DemoRoute);
    EXPECT_EQ(defaults->rate, 1);
    EXPECT_EQ(defaults->baud, 4800);
    // Without --start the first fix takes the time handed in as now.
    EXPECT_EQ(defaults->firstFix, Now);
    EXPECT_EQ(defaults->style.talker, "GP");
    EXPECT_TRUE(defaults->style.padded);
    // com and fixes are optionals: unset means the option was not given, which is different from a
    // zero.
    EXPECT_FALSE(defaults->com);
    EXPECT_FALSE(defaults->fixes);

    // The values here differ from the defaults checked above, so an option that was read but not
    // stored would show.
    const auto given = read({"--log",
                             "a.log",
                             "--rate",
                             "10",
                             "--baud",
                             "38400",
                             "--talker",
                             "gn",
                             "--minute-decimals",
                             "6",
                             "--time-decimals",
                             "2",
                             "--unpadded",
                             "--com",
                             "3",
                             "--prefix",
                             "/p",
                             "--gpsd",
                             "--fixes",
                             "20",
                             "--duration",
                             "1.5",
                             "--start",
                             "2030-01-02T03:04:05",
                             "--wait",
                             "--unpaced",
                             "--loop"},
                            &error);
    ASSERT_TRUE(given) << error.toStdString();
    EXPECT_EQ(given->source, Options::Source::Log);
    EXPECT_EQ(given->sourceFile, "a.log");
    EXPECT_EQ(given->rate, 10);
    EXPECT_EQ(given->baud, 38400);
    EXPECT_EQ(given->style.talker, "GN") << "the talker in capitals";
    EXPECT_EQ(given->style.minuteDecimals, 6);
    EXPECT_EQ(given->style.timeDecimals, 2);
    EXPECT_FALSE(given->style.padded);
    // An unset optional compares unequal to 3, so a lost option fails this check without being
    // dereferenced.
    EXPECT_EQ(given->com, 3);
    EXPECT_EQ(given->prefix, "/p");
    EXPECT_TRUE(given->gpsd && given->wait && given->unpaced && given->loop);
    EXPECT_EQ(given->fixes, 20);
    EXPECT_EQ(given->duration, 1.5);
    // The argument carries no zone while the expected text ends in Z, so reading it as local time
    // would fail on a machine that is not on UTC.
    EXPECT_EQ(given->firstFix, QDateTime::fromString(QStringLiteral("2030-01-02T03:04:05Z"), Qt::ISODate))
        << "--start is UTC";
}

TEST(GpsSimOptions, WrongUsesAreRefusedWithTheirReason)
{
    const struct {
        QStringList arguments;
        // A fragment of the reason, enough to tell that the arguments were refused for the
        // intended cause and not for another.
        const char* says;
    } rows[] = {
        {{"--route", "r", "--log", "l"}, "give one of"},
        {{"--log", "l", "--print-route"}, "needs a route"},
        {{"--rate", "200"}, "--rate takes"},
        {{"--minute-decimals", "9"}, "--minute-decimals 1 to 8"},
        {{"--fixes", "0"}, "--fixes takes"},
        {{"--duration", "0"}, "--duration takes"},
        {{"--talker", "G"}, "two letters"},
        {{"--start", "yesterday"}, "--start takes"},
        {{"--gpsd"}, "--gpsd needs --com"},
        {{"--com", "2.5"}, "--com takes"},
        {{"--com", "100"}, "--com takes"},
    };
    for (const auto& row : rows) {
        // A fresh string for each row, so a reason left by an earlier row cannot satisfy a later
        // one.
        QString error;
        EXPECT_FALSE(read(row.arguments, &error)) << row.says;
        EXPECT_TRUE(error.contains(QLatin1String(row.says))) << error.toStdString();
    }
}

} // namespace
