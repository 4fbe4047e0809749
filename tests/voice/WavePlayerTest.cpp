/*
 * Checks WavePlayer on a scripted device and a temporary DOS tree: writing and playing the
 * sentence file, cutting clips out of prompt files, and waiting for a prompt to end. Starting a
 * prompt sets promptDone to 0, and a successful completion, the time limit or an outside caller
 * sets it to 1, which ends the wait. The waits handle Qt events while they block, so the tests set
 * timers first and let them act on the device or the player from inside the wait. Time checks use
 * wide upper bounds, well below the 5 s limit of a normal wait.
 */
#include "navigator/voice/WavePlayer.h"

#include "QtPrinters.h"
#include "TestApplication.h"
#include "navigator/voice/SentenceFile.h"
#include "platform/automation/Journal.h"
#include "platform/files/DosFileSystem.h"
#include "platform/wave/ScriptedWaveDevice.h"
#include "settings/SettingsRecord.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <vector>

namespace {

// SetUp writes no prompt files and loads no word clips, so each test creates just the files it
// needs. Changes to settings made later in a test still reach the player.
class WavePlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/SOUND")));
        settings.SoundOn = QStringLiteral("1");
        settings.SpeedUnit = QStringLiteral("1");
        player.setSoundDirectory(QStringLiteral("C:\\TRAKON\\SOUND\\"));
    }

    // A prompt file of the given length in the sound directory.
    void writePrompt(const QString& name, qint64 length, char fill = 'p')
    {
        // WriteOnly empties an existing file first, so writing a name again replaces its content.
        // The fill also covers the place of the WAV header, which is enough here because clips are
        // cut by position.
        QFile file(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(length, fill));
    }

    QByteArray soundFile(const QString& name) const
    {
        QFile file(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/") + name);
        // A missing file and an empty one both give an empty array, so callers compare the size or
        // the content.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The files that started playing, in order.
    QStringList played() const
    {
        QStringList out;
        QString opened;
        // Goes through the log while remembering the last path opened. Each play adds that path,
        // so two plays after one open list it twice, and a close forgets it. The log holds calls
        // whether or not they succeeded, so the list is meant for tests in which the opens
        // succeed.
        for (const QString& entry : device.log()) {
            if (entry.startsWith(u"open "))
                opened = entry.mid(5);
            else if (entry == u"play" && !opened.isEmpty())
                out << opened;
            else if (entry == u"close")
                opened.clear();
        }
        return out;
    }

    // Declared in the order of use: the player comes last because it is given the device, files,
    // journal and settings above it. The temporary directory comes first, so it is removed last.
    QTemporaryDir prefix;
    platform::DosFileSystem files{prefix.path()};
    platform::Journal journal;
    settings::SettingsValues settings;
    platform::ScriptedWaveDevice device;
    voice::WavePlayer player{device, files, journal, settings};
};

} // namespace

TEST_F(WavePlayerTest, SentenceFileIsWrittenJournalledAndPlayed)
{
    // The empty clip in the middle stands for a word without a usable file. It adds nothing to the
    // sentence: 120 + 0 + 7 = 127 bytes of sound after the 44-byte header.
    const std::vector<QByteArray> clips{QByteArray(120, 'a'), QByteArray(), QByteArray(7, 'b')};
    ASSERT_TRUE(player.playSentence(clips));

    const QByteArray file = soundFile(QStringLiteral("Algem1.WAV"));
    EXPECT_EQ(file.size(), 44 + 127);
    EXPECT_EQ(file.mid(44), QByteArray(120, 'a') + QByteArray(7, 'b'));
    EXPECT_EQ(player.promptDone(), 0) << "a sentence is playing";
    EXPECT_EQ(played(), QStringList{"C:\\TRAKON\\SOUND\\Algem1.WAV"});

    const QJsonArray events = journal.take();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][QStringLiteral("type")].toString(), "sentence");
    EXPECT_EQ(events[0][QStringLiteral("path")].toString(), "C:\\TRAKON\\SOUND\\Algem1.WAV");
    // The journal counts the sound only, without the header: 127, not 171.
    EXPECT_EQ(events[0][QStringLiteral("bytes")].toInt(), 127);

    // A shorter sentence replaces the file whole: nothing of the old one stays.
    ASSERT_TRUE(player.playSentence(std::vector<QByteArray>{QByteArray(3, 'c')}));
    EXPECT_EQ(soundFile(QStringLiteral("Algem1.WAV")).size(), 47);
}

TEST_F(WavePlayerTest, SoundOffMakesEveryOperationNothing)
{
    settings.SoundOn = QStringLiteral("0");
    // Both files exist and are long enough to give clips, so an empty result can only come from
    // the sound setting.
    writePrompt(QStringLiteral("Navig1.WAV"), 2000);
    writePrompt(QStringLiteral("Koers.WAV"), 2000);

    QElapsedTimer clock;
    clock.start();
    player.playPrompt(QStringLiteral("Navig1.WAV"));
    EXPECT_FALSE(player.playSentence(std::vector<QByteArray>{QByteArray(10, 'a')}));
    player.loadWordClips();

    EXPECT_LT(clock.elapsed(), 1000) << "no caller waits";
    EXPECT_TRUE(device.log().isEmpty());
    EXPECT_FALSE(files.exists(QStringLiteral("C:\\TRAKON\\SOUND\\Algem1.WAV")));
    EXPECT_TRUE(player.wordClips().course.isEmpty());
    // With the sound off promptDone stays at 1, so code that waits on it has nothing to wait for.
    EXPECT_EQ(player.promptDone(), 1);
}

TEST_F(WavePlayerTest, ReadClipCutsTheFileAndGivesEmptyClipsForMissingOrShortFiles)
{
    writePrompt(QStringLiteral("52.WAV"), 1150);
    writePrompt(QStringLiteral("Tehard.WAV"), 120);
    writePrompt(QStringLiteral("long.WAV"), 40000);

    // The first 150 bytes are cut off, so 1150 leaves 1000. The 40000-byte file would leave 39850,
    // but a clip holds at most 19921 bytes.
    EXPECT_EQ(player.readClip(QStringLiteral("52")).size(), 1000);
    EXPECT_TRUE(player.readClip(QStringLiteral("Tehard")).isEmpty()) << "shorter than 150 bytes";
    EXPECT_TRUE(player.readClip(QStringLiteral("Stilstan")).isEmpty()) << "missing file";
    EXPECT_EQ(player.readClip(QStringLiteral("LONG")).size(), 19921) << "names match in any case";
}

TEST_F(WavePlayerTest, AClipIsReadAgainWhenItsFileChanges)
{
    // The first read may be kept for later calls, so each step below changes one thing that must
    // lead to a new read: the time, the size, the removal of the file, or the spelling of its
    // name.
    writePrompt(QStringLiteral("52.WAV"), 1150, 'a');
    EXPECT_EQ(player.readClip(QStringLiteral("52")), QByteArray(1000, 'a'));

    // The same size, written a second later (set by hand: a file system may
    // keep coarse times).
    writePrompt(QStringLiteral("52.WAV"), 1150, 'b');
    QFile file(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/52.WAV"));
    // ReadWrite, because WriteOnly would empty the file and change its size as well. The file has
    // to be open for its time to be set.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(1), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(player.readClip(QStringLiteral("52")), QByteArray(1000, 'b'));

    writePrompt(QStringLiteral("52.WAV"), 1160, 'c');
    EXPECT_EQ(player.readClip(QStringLiteral("52")), QByteArray(1010, 'c')) << "another size";
    ASSERT_TRUE(QFile::remove(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/52.WAV")));
    EXPECT_TRUE(player.readClip(QStringLiteral("52")).isEmpty()) << "a removed file";
    writePrompt(QStringLiteral("52.wav"), 1150, 'd');
    EXPECT_EQ(player.readClip(QStringLiteral("52")), QByteArray(1000, 'd'))
        << "put back under another spelling";

    // Two spellings of a name lead to one file: a change read through one
    // is read through the other too.
    writePrompt(QStringLiteral("Koers.WAV"), 1150, 'e');
    EXPECT_EQ(player.readClip(QStringLiteral("Koers")), QByteArray(1000, 'e'));
    // Reads through the second spelling before the file changes, so that an old clip kept under
    // KOERS would show up in the last check.
    EXPECT_EQ(player.readClip(QStringLiteral("KOERS")), QByteArray(1000, 'e'));
    writePrompt(QStringLiteral("Koers.WAV"), 1160, 'f');
    EXPECT_EQ(player.readClip(QStringLiteral("Koers")), QByteArray(1010, 'f'));
    EXPECT_EQ(player.readClip(QStringLiteral("KOERS")), QByteArray(1010, 'f'));
}

TEST_F(WavePlayerTest, WordClipsFollowTheSpeedUnit)
{
    // The lengths differ by 10 bytes, so the size of a clip tells which file it came from:
    // Koers.WAV with 1170 bytes gives 1020, Komma.WAV with 1200 gives 1050.
    writePrompt(QStringLiteral("kmh.WAV"), 1150, 'k');
    writePrompt(QStringLiteral("kts.WAV"), 1160, 't');
    writePrompt(QStringLiteral("Koers.WAV"), 1170);
    writePrompt(QStringLiteral("Graden.WAV"), 1180);
    writePrompt(QStringLiteral("Positie.WAV"), 1190);
    writePrompt(QStringLiteral("Komma.WAV"), 1200);

    player.loadWordClips();
    EXPECT_EQ(player.wordClips().unit, QByteArray(1000, 'k'));
    EXPECT_EQ(player.wordClips().course.size(), 1020);
    EXPECT_EQ(player.wordClips().degrees.size(), 1030);
    EXPECT_EQ(player.wordClips().position.size(), 1040);
    EXPECT_EQ(player.wordClips().comma.size(), 1050);

    // The units 1, 2 and 3 select kmh, mph and kts. Changing the setting does not touch the loaded
    // clip; reloadUnitWordClip has to be called after it.
    settings.SpeedUnit = QStringLiteral("3");
    player.reloadUnitWordClip();
    EXPECT_EQ(player.wordClips().unit, QByteArray(1010, 't'));
    settings.SpeedUnit = QStringLiteral("2");
    player.reloadUnitWordClip();
    // The clip of the former unit is dropped rather than kept, so a speed is never followed by the
    // wrong unit.
    EXPECT_TRUE(player.wordClips().unit.isEmpty()) << "mph.WAV is missing";
    EXPECT_EQ(player.wordClips().course.size(), 1020) << "the other words stay as loaded";
}

TEST_F(WavePlayerTest, PlayPromptWaitsForTheEndOnlyWithSoundOn)
{
    writePrompt(QStringLiteral("Navig1.WAV"), 2000);
    // Must be set before playPrompt, which does not return until the prompt has ended. The timer
    // fires inside its wait.
    QTimer::singleShot(30, [&] { device.finish(); });
    QElapsedTimer clock;
    clock.start();
    player.playPrompt(QStringLiteral("Navig1.WAV"));
    EXPECT_LT(clock.elapsed(), 2000) << "the completion ended the wait, not the 5 s limit";
    EXPECT_GE(clock.elapsed(), 25);
    EXPECT_EQ(played(), QStringList{"C:\\TRAKON\\SOUND\\Navig1.WAV"});
    EXPECT_EQ(player.promptDone(), 1);
    EXPECT_TRUE(device.openFile().isEmpty()) << "the wait closes the device";

    // SoundOn holding something else than 0 or 1 starts the prompt, no wait.
    settings.SoundOn = QStringLiteral(" ");
    clock.restart();
    player.playPrompt(QStringLiteral("Navig1.WAV"));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(played().size(), 2);
    EXPECT_EQ(player.promptDone(), 0);
}

// Only a successful completion ends a wait early. With a refused file or another code the wait
// runs to its limit, and then sets promptDone to 1 itself, so that no later caller is held up.
TEST_F(WavePlayerTest, WaitEndsAtItsLimitWithoutCompletionOrOnOtherCodes)
{
    struct Row {
        bool fileExists;
        int reportedCode; // 0: nothing reported
        const char* reason;
    };
    const Row rows[] = {
        {false, 0, "a missing file produces no completion: the limit ends the wait"},
        {true, platform::WaveDevice::Failed, "a failed play does not end the wait"},
        {true, platform::WaveDevice::Superseded, "a superseded play does not end the wait"},
    };
    // The scripted device does not look at the disk: Route1.WAV opens without being written, and
    // Gone.WAV fails because it is named here.
    device.failOpen(QStringLiteral("C:\\TRAKON\\SOUND\\Gone.WAV"));
    for (const auto& row : rows) {
        player.startPrompt(row.fileExists ? QStringLiteral("C:\\TRAKON\\SOUND\\Route1.WAV")
                                          : QStringLiteral("C:\\TRAKON\\SOUND\\Gone.WAV"));
        if (row.reportedCode)
            QTimer::singleShot(10, [&] { device.finish(row.reportedCode); });
        QElapsedTimer clock;
        clock.start();
        // The limit is given in passes, 50 to the millisecond, so 10000 passes make 200 ms. The
        // lower bound of 190 leaves some slack for the clock.
        player.waitPrompt(10000); // 200 ms
        EXPECT_GE(clock.elapsed(), 190) << row.reason;
        EXPECT_LT(clock.elapsed(), 2000) << row.reason;
        EXPECT_EQ(player.promptDone(), 1) << row.reason;
    }
}

TEST_F(WavePlayerTest, APromptStartedDuringAWaitCutsTheOldOneAndTheWaitGoesOnForTheNew)
{
    writePrompt(QStringLiteral("Navig2.WAV"), 2000);
    writePrompt(QStringLiteral("Mzoom1.WAV"), 2000);

    player.startPrompt(QStringLiteral("C:\\TRAKON\\SOUND\\Navig2.WAV"));
    // Starts at -1, a value promptDone does not take here, so a handler that never ran cannot pass
    // for the expected 0.
    qint16 doneAfterSecondStart = -1;
    bool secondFinished = false;
    QTimer::singleShot(20, [&] {
        // A nested handler (a zoom key) starts its own prompt.
        player.startPrompt(QStringLiteral("C:\\TRAKON\\SOUND\\Mzoom1.WAV"));
        doneAfterSecondStart = player.promptDone();
        QTimer::singleShot(40, [&] {
            secondFinished = true;
            device.finish();
        });
    });
    QElapsedTimer clock;
    clock.start();
    player.waitPrompt(voice::PromptPassLimit);

    EXPECT_EQ(doneAfterSecondStart, 0)
        << "the aborted notice of the cut-off prompt is not the new prompt's completion";
    EXPECT_TRUE(secondFinished) << "the wait lasted until the new prompt ended";
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_EQ(played().size(), 2);
}

TEST_F(WavePlayerTest, SettingPromptDoneToOneEndsAWaitAtOnce)
{
    writePrompt(QStringLiteral("Welkom5.WAV"), 2000);
    player.startPrompt(QStringLiteral("C:\\TRAKON\\SOUND\\Welkom5.WAV"));
    // The device never reports an end in this test, so the flag is all that can stop the wait
    // before its limit. The wait still closes the device on its way out.
    QTimer::singleShot(20, [&] { player.setPromptDone(1); }); // the sound key
    QElapsedTimer clock;
    clock.start();
    player.waitPrompt(voice::PromptPassLimit);
    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_TRUE(device.openFile().isEmpty());
}
