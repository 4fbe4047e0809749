// The installation's settings record, program links and user guide.

#include "InstalledPrefix.h"

#include "navigator/map/CornerFile.h"
#include "settings/SettingsRecord.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks what an installation puts in place. The fixture's tests only read the prefix that
// installedPrefix gives: the first settings record, the program links and the guide, whose printed
// corner file is compared with that of a demo map. The last two tests run the installer themselves
// on temporary folders, to see that a user's record is spared or reset as asked and that bad
// arguments are refused before anything is written.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Installation : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        prefix_ = installedPrefix(&error);
        ASSERT_FALSE(prefix_.isEmpty()) << error.toStdString();
    }
    QString path(const char* rest) const { return prefix_ + QStringLiteral("/drive_c/") + rest; }

    QString prefix_;
};

} // namespace

TEST_F(Installation, FirstSettingsAreReadyForAFirstDrive)
{
    const QByteArray bytes = readAll(path("WINDOWS/QUIMBLE.DLL"));
    // A missing file reads as empty and stops the test here, before short data is laid over the
    // record.
    ASSERT_EQ(bytes.size(), settings::SettingsRecordLength);
    settings::SettingsRecord record(settings::Reader::SettingsProgram);
    record.overlay(bytes);
    const auto v = record.parse();
    EXPECT_EQ(v.Language, "0") << "Dutch";
    EXPECT_EQ(v.SoundOn, "1");
    for (const QString& flag :
         {v.SpeakSpeed, v.SpeakHeading, v.SpeakPosition, v.SpeakWarning, v.SpeakSpeedUnitWord,
          v.SpeakDegreesWord, v.SpeakPositionWord, v.SpeakCompassPoint})
        EXPECT_EQ(flag, "1");
    EXPECT_EQ(v.RouteSave, "1");
    EXPECT_EQ(v.AutoMapSearch, "1");
    EXPECT_EQ(v.SpeedUnit, "1") << "km/h";
    EXPECT_EQ(v.ComPort, "1");
    EXPECT_EQ(v.BaudRate, "4800");
    EXPECT_EQ(v.Parity, "1") << "one stop bit";
    EXPECT_EQ(v.DataBits, "8");
    EXPECT_EQ(v.CrossSize, 3);
    EXPECT_EQ(v.RoutePlaySpeed, 1);
    EXPECT_EQ(v.GmtOffset, 1) << "installed with --gmt-offset 1";
    // The raw text is checked as well as the number above: the offset fills two characters,
    // left-aligned and padded with a space.
    EXPECT_EQ(record.text(36, 2), "1 ");
    EXPECT_EQ(v.MapSource, "7") << "the user's own bitmaps";
    // Every field with an editor holds a value of its set, so no value box
    // of the settings program starts empty.
    const struct {
        const char* field;
        QStringList values;
    } codes[] = {
        {"RouteShowMode", {"0", "1", "2"}},    {"Datum", {"1", "2"}},
        {"AutoCloseWindows", {"0", "1", "2"}}, {"InfoPlace", {"1", "2", "3", "4"}},
        {"KeyboardSize", {"1", "2"}},          {"MenuStyle", {"1", "2", "3"}},
        {"ScreenColour", {"0", "1"}},          {"RouteFileFormat", {"0", "1"}},
        {"SpeakWhereAmI", {"0", "1"}},         {"SpeakDirection", {"0", "1"}},
        {"SpeakDistance", {"0", "1"}},         {"ShowXY", {"0", "1"}},
    };
    for (const auto& c : codes) {
        const auto* field = settings::findField(QLatin1String(c.field));
        // A name that findField does not know ends the test here, before the pointer is used for
        // position and width.
        ASSERT_NE(field, nullptr);
        // The raw text over the full field width must equal one of the codes, so a blank or padded
        // value fails: MenuStyle may hold "2" but not a space.
        EXPECT_TRUE(c.values.contains(record.text(field->position, field->width))) << c.field;
    }
    EXPECT_EQ(record.text(80, 5), "0    ");
    EXPECT_EQ(record.text(85, 5), "0    ");
}

TEST_F(Installation, ProgramsAreLinkedFromTheBuildTree)
{
    // symLinkTarget is empty for a file that is no link, so a copied program fails here just as a
    // wrong link does.
    EXPECT_EQ(QFileInfo(path("TRAKON/Orbelin.exe")).symLinkTarget(),
              QStringLiteral(TRAKON_BIN_DIR "/src/orbelin"));
    EXPECT_EQ(QFileInfo(path("TRAKON/Kelvaro.EXE")).symLinkTarget(),
              QStringLiteral(TRAKON_BIN_DIR "/src/kelvaro"));
    EXPECT_TRUE(QFileInfo(prefix_ + QStringLiteral("/dosdevices")).isDir());
}

TEST_F(Installation, UserGuideCoversBothProgramsInBothLanguages)
{
    const QString guide = QString::fromLatin1(readAll(path("TRAKON/USERNav5.HTM")));
    ASSERT_FALSE(guide.isEmpty());
    const QStringList mustMention = {
        // Where things live and how a receiver is connected.
        "QUIMBLE.DLL", "ROUTE1.KVL", "Autoload.KVL", "GELUID", "SOUND", "dosdevices", "dialout",
        // Both languages.
        "Gebruiksaanwijzing", "User guide",
        // The navigator's buttons (Dutch and English captions) and keys.
        "LAAD", "LOAD", "ZOEK", "FIND", "TERUG", "BACK", "NAV", "RTE", "XY", "LaLo", "SETUP", "STOP",
        "CALIBR.", "AUTO", "PLAY", "Esc", "K / M / T", "O / W", "N / Z", "I / U",
        // The settings program's buttons.
        "EENH", "UNIT", "TAAL", "LANG", "BAUD", "PARITY", "BITS", "COM.", "DEFAULT", "G/KVL", "ROUTE",
        "TOON ROUTE", "SHOW ROUTE", "PLEK", "PLACE", "GELUID", "KEYB.", "MENU", "KLEUR", "COLOUR",
        "AUTO ZOEK", "AUTO FIND", "GMT+", "Spreek", "Speak", "CD-ROM",
        // The tools for maps calibrated elsewhere and for the kept routes.
        "trakon-mapimport", "trakon-route"};
    // The search minds case and also finds parts of words; EXPECT lets one run name every missing
    // word.
    for (const QString& word : mustMention)
        EXPECT_TRUE(guide.contains(word)) << word.toStdString();
}

TEST_F(Installation, UserGuideCornerFileExampleIsARealCornerFile)
{
    const QString guide = QString::fromLatin1(readAll(path("TRAKON/USERNav5.HTM")));
    // The title picks the right block of the guide and the lazy match ends at the next closing
    // tag. The dot must match line breaks too, because the example runs over several lines.
    const auto match = QRegularExpression(QStringLiteral("<pre>(Amsterdam Utrecht\n.*?)</pre>"),
                                          QRegularExpression::DotMatchesEverythingOption)
                           .match(guide);
    ASSERT_TRUE(match.hasMatch());
    QString example = match.captured(1);
    // The match above relies on plain line feeds in the guide, while corner files end lines with
    // carriage return and line feed, so the breaks are converted before comparing.
    example.replace(u'\n', QStringLiteral("\r\n"));
    // The example is the corner file of the first demo map, less its empty last line.
    const QByteArray demo = readAll(path("KAARTEN/DETAIL1.des"));
    EXPECT_EQ(example.toLatin1() + "\r\n", demo);
    // The example must also read as complete just as printed, without the empty last line added
    // above.
    EXPECT_TRUE(map::readCornerFile(example.toLatin1(), 8000, 6000).complete);
}

TEST(Reinstallation, KeepsTheUsersSettingsUnlessAskedToResetThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.path();
    const QString record = prefix + QStringLiteral("/drive_d/WINDOWS/QUIMBLE.DLL");
    ASSERT_TRUE(QDir().mkpath(prefix + QStringLiteral("/drive_d/WINDOWS")));
    // The user's own record, longer than 145 bytes.
    const QByteArray users = QByteArray(145, 'u') + "tail kept";
    {
        // The inner block closes the file, so its bytes are written out before the installer looks
        // at it.
        QFile f(record);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(users);
    }
    QString output;
    // A lower-case d must lead to drive_d, as the upper-case D does in the second run. Without
    // --reset-settings the 154 bytes (145 and 9 more) must come back unchanged.
    ASSERT_EQ(runInstaller({prefix, QStringLiteral("--drive"), QStringLiteral("d")}, &output), 0)
        << output.toStdString();
    EXPECT_EQ(readAll(record), users) << "an existing record is the user's";
    EXPECT_TRUE(QFileInfo(prefix + QStringLiteral("/drive_d/TRAKON/SOUND/Welkom5.WAV")).isFile());
    EXPECT_FALSE(QFileInfo(prefix + QStringLiteral("/drive_c")).exists());

    ASSERT_EQ(
        runInstaller({prefix, QStringLiteral("--drive"), QStringLiteral("D"),
                      QStringLiteral("--reset-settings"), QStringLiteral("--language"), QStringLiteral("en")},
                     &output),
        0)
        << output.toStdString();
    const QByteArray reset = readAll(record);
    // Still 154 bytes: a reset replaces the settings but must not shorten the file.
    ASSERT_EQ(reset.size(), users.size());
    EXPECT_EQ(reset.mid(145), "tail kept") << "bytes past the record stay";
    settings::SettingsRecord parsed(settings::Reader::SettingsProgram);
    parsed.overlay(reset);
    EXPECT_EQ(parsed.parse().Language, "1");
}

TEST(InstallerArguments, BadArgumentsAreRefusedWithAReason)
{
    QTemporaryDir dir;
    const struct {
        const char* reason;
        QStringList arguments;
        const char* says;
    } rows[] = {
        {"no prefix", {}, "PREFIX"},
        {"drive E", {dir.path(), "--drive", "E"}, "C or D"},
        {"language de", {dir.path(), "--language", "de"}, "nl or en"},
        {"offset out of range", {dir.path(), "--gmt-offset", "30"}, "--gmt-offset"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.reason);
        QString output;
        // A refusal ends with code 2, where a completed run gives 0, and its output must name the
        // argument or the allowed values.
        EXPECT_EQ(runInstaller(row.arguments, &output), 2);
        EXPECT_TRUE(output.contains(QLatin1String(row.says))) << output.toStdString();
    }
    // The rows that give a prefix share this folder, so one check after the loop covers them all.
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << "nothing is installed after a refusal";
}
