// The prompt sets of an installation against the names the programs play.

#include "InstalledPrefix.h"

#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Every prompt file name the navigator and the settings program ask for.
QStringList namesThePartsUse()
{
    // Stems only; the extension is added to the whole list at the end.
    QStringList names = {
        // Navigator: fixed prompts, zoom levels, report words and letters.
        "Welkom5", "Navig1", "Navig2", "Route1", "Route2", "Instel1", "Totziens", "Mzoom0", "Mzoom1",
        "Mzoom2", "Mzoom3", "Mzoom4", "Mzoom5", "RXfout1", "kmh", "mph", "kts", "Koers", "Graden", "Positie",
        "Komma", "Tehard", "Stilstan", "N", "O", "Z", "W",
        // Settings program: start, setting values, summaries.
        "INstart1", "INcdrom0", "INcdrom1", "INcdrom2", "INcdrom3", "INcdrom4", "INcdrom5", "INcdrom6",
        "INcdrom7", "INsnel0", "INsnel1", "INsnel2", "INsnel3", "INtaal1", "INtaal2", "INslot1", "INslot2",
        "INslot3", "INgardh1", "INgardh2", "INplek1", "INplek2", "INplek3", "INplek4", "INkruis1", "INRsav0",
        "INRsav1", "INtrout1", "INtrout2", "INtrout3", "INgelui0", "INgelui1", "INgelui2", "INkeyb1",
        "INkeyb2", "INmenu1", "INmenu2", "INmenu3", "INkleur0", "INkleur1", "INparit1", "INbits1", "INcompo",
        "INCOM-1", "INCOM-2", "INCOM-3", "INCOM-4", "INXcorr", "INYcorr", "INplus", "INmin2", "INmeter",
        "INpoort", "INkoers", "INgrad1", "INposit1", "INposit2", "INwaars", "INwind1", "INwaar0", "INwaar1",
        "INwaar2", "INwaar3", "INwaar4", "INinter1", "INmin1", "INinzake", "INplaats", "INtoon1",
        // Voice dialogue.
        "INwelkom", "INzegwat", "INherha1", "INnaam1", "INhelp02", "INeinde0", "INeinde1", "INeinde2",
        "INeinde3", "INeinde4", "INeinde5", "INeinde6", "INok1", "INfout1", "INfout2", "INfout3", "INfout4",
        "INfout5", "INveran0", "INveran1", "INveran2", "INveran3", "INveran4", "INveran5", "INletop1",
        // Clock: time and date words; "April.WAV " opens April.WAV.
        "Hetis1", "Hetis2", "Uur1", "Minuten", "Januari", "Februari", "Maart", "April", "Mei", "Juni", "Juli",
        "Augustus", "Septembr", "Oktober", "November", "December"};
    for (const char* rate :
         {"300", "600", "1200", "2400", "4800", "9600", "14400", "19200", "28800", "33600"})
        names << QStringLiteral("IN%1").arg(QLatin1String(rate));
    // Numbers as written: digits, whole degrees, slider values, speeds.
    for (int n = 0; n <= 200; ++n)
        names << QString::number(n);
    // Two-digit fields with a leading zero: speeds, minutes, days.
    for (int n = 0; n <= 9; ++n)
        names << QStringLiteral("0%1").arg(n);
    // 200 is already in the run from 0 to 200, so the hundreds go on from 300.
    for (int n = 300; n <= 900; n += 100)
        names << QString::number(n);
    for (auto& name : names)
        name += QStringLiteral(".WAV");
    return names;
}

// One line of the installer's prompt list, its fields in the order of the tab-separated columns.
struct Listed {
    QString file, dutch, english;
};

// Asks the installer itself for its table, so the tests need no copy of it. The exit code is
// checked with EXPECT because ASSERT cannot be used in a function that returns a value; after a
// failed run the table may be empty, and the tests then report the missing names.
std::vector<Listed> listedPrompts()
{
    QString output;
    EXPECT_EQ(runInstaller({QStringLiteral("--list-prompts")}, &output), 0);
    std::vector<Listed> out;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        // An empty wording still makes three fields, since this split keeps empty parts, and is
        // reported by the test of the wordings. A line with another number of fields is skipped,
        // and a prompt lost that way shows up as a name missing from the table.
        if (f.size() == 3)
            out.push_back({f[0], f[1], f[2]});
    }
    return out;
}

// Each test asks for the shared installation again. After the first has made it, this costs little
// more than comparing the stamp. The tests only read the folder, which other test processes use
// too.
class PromptSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        prefix_ = installedPrefix(&error);
        // A fatal failure in SetUp keeps the test body from running, so no test looks for files
        // below an empty prefix.
        ASSERT_FALSE(prefix_.isEmpty()) << error.toStdString();
    }
    QString folder(const char* language) const
    {
        return prefix_ + QStringLiteral("/drive_c/TRAKON/") + language;
    }

    QString prefix_;
};

} // namespace

TEST_F(PromptSet, EveryNameThePartsUseIsThereInBothLanguages)
{
    for (const char* language : {"GELUID", "SOUND"}) {
        const QStringList files = QDir(folder(language)).entryList(QDir::Files);
        // The set compares names exactly, so a file whose name differs in case counts as absent
        // here.
        const QSet<QString> present(files.begin(), files.end());
        for (const QString& name : namesThePartsUse())
            EXPECT_TRUE(present.contains(name)) << language << "/" << name.toStdString();
    }
}

TEST_F(PromptSet, TheTableListsEveryFileOnceWithBothWordings)
{
    // The table is checked in two directions: it must hold each name the programs use, and each
    // sound folder must hold exactly the files of the table, so that neither an unlisted file nor
    // a listed but absent one gets by.
    const auto table = listedPrompts();
    // Both sets are needed: names keeps the spelling for the comparison with the folders, folded
    // the lower-case form that reveals doubles. A set swallows a repeated name, so the check has
    // to come before the insertion.
    QSet<QString> names, folded;
    for (const auto& p : table) {
        EXPECT_FALSE(p.dutch.trimmed().isEmpty()) << p.file.toStdString();
        EXPECT_FALSE(p.english.trimmed().isEmpty()) << p.file.toStdString();
        // Names are found regardless of case, so no two may differ in case only.
        EXPECT_FALSE(folded.contains(p.file.toLower())) << "twice: " << p.file.toStdString();
        names.insert(p.file);
        folded.insert(p.file.toLower());
    }
    for (const QString& name : namesThePartsUse())
        EXPECT_TRUE(names.contains(name)) << "not in the table: " << name.toStdString();
    for (const char* language : {"GELUID", "SOUND"}) {
        const QStringList files = QDir(folder(language)).entryList(QDir::Files);
        EXPECT_EQ(QSet<QString>(files.begin(), files.end()), names) << language << " holds other files";
    }
}

TEST_F(PromptSet, EveryFileIsPlainEightBitMonoAt11025WithinTheClipLength)
{
    const auto u32 = [](const QByteArray& b, int at) {
        return qFromLittleEndian<quint32>(b.constData() + at);
    };
    const auto u16 = [](const QByteArray& b, int at) {
        return qFromLittleEndian<quint16>(b.constData() + at);
    };
    for (const char* language : {"GELUID", "SOUND"}) {
        for (const QString& name : QDir(folder(language)).entryList(QDir::Files)) {
            SCOPED_TRACE(std::string(language) + "/" + name.toStdString());
            QFile f(folder(language) + u'/' + name);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray b = f.readAll();
            // The header fields below are read at fixed offsets up to byte 43; a shorter file must
            // stop the test here, before the reads leave the array.
            ASSERT_GE(b.size(), 44);
            const quint32 n = u32(b, 40);
            EXPECT_EQ(b.left(4), "RIFF");
            // This size leaves out the first 8 bytes of the file: 44 + n - 8 is 36 + n.
            EXPECT_EQ(u32(b, 4), 36 + n);
            EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
            EXPECT_EQ(u32(b, 16), 16u);
            EXPECT_EQ(u16(b, 20), 1) << "PCM";
            EXPECT_EQ(u16(b, 22), 1) << "mono";
            EXPECT_EQ(u32(b, 24), 11025u);
            // Bytes per second: 11025 samples of one channel with one byte each, which also makes
            // the block size below 1.
            EXPECT_EQ(u32(b, 28), 11025u);
            EXPECT_EQ(u16(b, 32), 1);
            EXPECT_EQ(u16(b, 34), 8);
            EXPECT_EQ(b.mid(36, 4), "data");
            // Counted in 64 bits so that a huge n cannot wrap round to a matching size. The sum is
            // exact for an odd n too: no padding byte follows the samples.
            EXPECT_EQ(qint64(b.size()), 44 + qint64(n)) << "nothing may follow the sound";
            // A sentence clip keeps at most 19921 bytes from byte 79: the
            // recording must end before the 71 bytes a clip leaves off.
            EXPECT_LE(n, 19845u) << "longer than 1.8 s";
            EXPECT_GE(n, 1100u) << "shorter than 0.1 s: no word fits";
            int loudest = 0;
            // Samples of 8 bits are unsigned with silence at 128, so the distance from 128 is the
            // loudness, 0 to 128, and 64 is half of the full swing. Without the cast, a plain char
            // that is signed would turn the silent byte 128 into -128, a distance of 256.
            for (qsizetype i = 44; i < b.size(); ++i)
                loudest = std::max(loudest, std::abs(int(static_cast<unsigned char>(b[i])) - 128));
            EXPECT_GE(loudest, 64) << "too quiet to be speech";
        }
    }
}

TEST_F(PromptSet, EachLanguageHasItsOwnRecordings)
{
    for (const QString& name : namesThePartsUse()) {
        QFile nl(folder("GELUID") + u'/' + name), en(folder("SOUND") + u'/' + name);
        ASSERT_TRUE(nl.open(QIODevice::ReadOnly) && en.open(QIODevice::ReadOnly)) << name.toStdString();
        // Whole files are compared, so a recording copied from one language folder into the other
        // is found.
        EXPECT_NE(nl.readAll(), en.readAll()) << name.toStdString();
    }
}
