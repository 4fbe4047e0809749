/*
 * Runs voice::speakReport against a real WavePlayer whose device is a ScriptedWaveDevice, so no
 * sound is made and no play ends until a test calls finish. The player reads prompt files from a
 * temporary DOS tree, joins their clips into Algem1.WAV and has the device play it. The tests
 * check the result in two places: the letters in that file show what was said, and the device's
 * log shows how often something was started. skipCount belongs to the caller and carries the
 * number of skipped cycles from one call to the next.
 */
#include "navigator/voice/SpeakReport.h"

#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/voice/WavePlayer.h"
#include "platform/automation/Journal.h"
#include "platform/files/DosFileSystem.h"
#include "platform/wave/ScriptedWaveDevice.h"
#include "settings/SettingsRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every prompt is 150 bytes of header and trim plus a clip of two bytes of
// its own letter, so the sentence file shows which clips it holds.
const std::pair<const char*, char> Prompts[] = {
    {"100", 'h'},    {"23", 't'},      {"45", 'f'},    {"N", 'n'},       {"O", 'o'},   {"52", 'l'},
    {"4", 'v'},      {"0", '0'},       {"1", '1'},     {"2", '2'},       {"3", '3'},   {"5", '5'},
    {"6", '6'},      {"7", '7'},       {"8", '8'},     {"9", '9'},       {"kmh", 'k'}, {"Koers", 'c'},
    {"Graden", 'g'}, {"Positie", 'p'}, {"Komma", ','}, {"RXfout1", 'x'},
};

class SpeakReportTest : public ::testing::Test {
protected:
    // The order matters: the prompt files must exist, SoundOn must be "1" and the sound directory
    // must be set before loadWordClips runs, because the word clips are read there and then. The
    // texts give a complete fix, so each test changes only the value it is about.
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/SOUND")));
        for (const auto& [name, letter] : Prompts) {
            QFile file(sound() + QString::fromLatin1(name) + QStringLiteral(".WAV"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(152, letter));
        }
        settings.SoundOn = settings.SpeedUnit = QStringLiteral("1");
        settings.SpeakSpeed = settings.SpeakWarning = settings.SpeakSpeedUnitWord = settings.SpeakHeading =
            settings.SpeakDegreesWord = settings.SpeakCompassPoint = settings.SpeakPosition =
                settings.SpeakPositionWord = QStringLiteral("1");
        player.setSoundDirectory(QStringLiteral("C:\\TRAKON\\SOUND\\"));
        player.loadWordClips();
        texts.Speed = QStringLiteral("123");
        texts.Koers = QStringLiteral("045");
        texts.Windr = QStringLiteral("NO");
        texts.Latid = QStringLiteral("52,01234");
        texts.NSText = QStringLiteral("N");
        texts.Longi = QStringLiteral("4,56789");
        texts.EWText = QStringLiteral("E");
    }

    QString sound() const { return prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/"); }
    // The letters of the clips in the sentence file, "" when there is none.
    QByteArray sentence() const
    {
        QFile file(sound() + QStringLiteral("Algem1.WAV"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QByteArray letters;
        // Skips the 44-byte WAV header and takes every second byte, because each clip is two equal
        // bytes. 54 bytes of sound thus give 27 letters.
        const QByteArray bytes = file.readAll().mid(44);
        for (qsizetype i = 0; i < bytes.size(); i += 2)
            letters += bytes[i];
        return letters;
    }
    qsizetype plays() const { return device.log().count(QStringLiteral("play")); }

    // The order of these members matters: files needs the path of prefix, and player is given
    // device, files, journal and settings, so it is built last and destroyed first.
    QTemporaryDir prefix;
    platform::DosFileSystem files{prefix.path()};
    platform::Journal journal;
    settings::SettingsValues settings;
    platform::ScriptedWaveDevice device;
    voice::WavePlayer player{device, files, journal, settings};
    gps::FixReadouts texts;
    int skipCount = 0;
};

} // namespace

TEST_F(SpeakReportTest, TheSentenceFileHoldsTheClipsOfTheReportInOrder)
{
    // The speed 123 is spoken as the two clips 100 and 23, and the course 045 loses its zero and
    // uses the single clip 45. Decimals are spoken digit by digit. The E of the longitude uses the
    // same clip O as the compass point NO.
    voice::speakReport(player, settings, texts, skipCount);
    // 100, 23, kmh, course, 45, degrees, N, O, position, 52, comma, 0 1 2 3 4 (v), degrees, N,
    // 4, comma, 5 6 7 8 9, degrees, O
    EXPECT_EQ(sentence(), QByteArray("htkcfgnopl,0123vgnv,56789go"));
    EXPECT_EQ(plays(), 1);
    EXPECT_EQ(player.promptDone(), 0) << "the report does not wait for its sentence";
}

TEST_F(SpeakReportTest, ABusyPlayerSkipsNineteenCyclesAndTheTwentiethSpeaks)
{
    voice::speakReport(player, settings, texts, skipCount);
    // With a limit of 20 this loop makes 19 calls. The device has reported no end, so each of them
    // only raises skipCount. The call after the loop reaches the limit, speaks over the unfinished
    // sentence and sets the count back to 0.
    for (int cycle = 1; cycle < voice::ReportSkipLimit; ++cycle)
        voice::speakReport(player, settings, texts, skipCount);
    EXPECT_EQ(plays(), 1) << "nothing new while the sentence plays";
    EXPECT_EQ(skipCount, 19);
    voice::speakReport(player, settings, texts, skipCount);
    EXPECT_EQ(plays(), 2);
    EXPECT_EQ(skipCount, 0);

    device.finish(1);
    voice::speakReport(player, settings, texts, skipCount);
    EXPECT_EQ(plays(), 3) << "the first cycle after the end speaks at once";
}

TEST_F(SpeakReportTest, NoPositionStartsTheReceiveErrorPromptWithoutHoldingTheFix)
{
    // A latitude of 0,0000 alone counts as no position, even though the other texts still hold a
    // full fix.
    texts.Latid = QStringLiteral("0,0000");
    voice::speakReport(player, settings, texts, skipCount);
    EXPECT_EQ(device.log().filter(QStringLiteral("open")),
              QStringList{"open C:\\TRAKON\\SOUND\\RXfout1.WAV"});
    EXPECT_TRUE(sentence().isEmpty());
    EXPECT_EQ(player.promptDone(), 0) << "the fix goes on while the warning sounds";

    // While it sounds the reports are skipped as for a sentence; after its
    // end the next one speaks at once.
    texts.Latid = QStringLiteral("52,01234");
    voice::speakReport(player, settings, texts, skipCount);
    EXPECT_EQ(plays(), 1);
    device.finish(1);
    voice::speakReport(player, settings, texts, skipCount);
    EXPECT_EQ(plays(), 2);
    EXPECT_FALSE(sentence().isEmpty());
}

TEST_F(SpeakReportTest, SoundOffSaysNothing)
{
    // SetUp has already loaded the word clips with the sound on, so the silence comes from the
    // setting as it stands at the time of the call.
    settings.SoundOn = QStringLiteral("0");
    voice::speakReport(player, settings, texts, skipCount);
    EXPECT_TRUE(device.log().isEmpty());
    EXPECT_TRUE(sentence().isEmpty());
}
