/*
 * Tests the wave devices that work with real files, mainly SilentWaveDevice, which makes no sound
 * but completes each play after the time the sound would take. The fixture installs a platform
 * over a temporary DOS tree, from which the devices take their files and to whose journal they
 * write. Completions records each code with its arrival time. Superseded and Aborted arrive inside
 * the call that causes them, while Successful arrives through the event loop, so a test has to
 * call waitFor to see it.
 */
#include "platform/Platform.h"
#include "platform/wave/QtWaveDevice.h"
#include "platform/wave/SilentWaveDevice.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <memory>

using platform::FileWaveDevice;
using platform::WaveDevice;

namespace {

const QString Navig1 = QStringLiteral("C:\\TRAKON\\SOUND\\Navig1.WAV");
const QString Navig2 = QStringLiteral("C:\\TRAKON\\SOUND\\Navig2.WAV");
// Holds a header without any sound, so it is a valid file with a play time of zero.
const QString Empty = QStringLiteral("C:\\TRAKON\\SOUND\\Algem1.WAV");
const QString Missing = QStringLiteral("C:\\TRAKON\\SOUND\\Weg.WAV");
const QString NotAWave = QStringLiteral("C:\\TRAKON\\SOUND\\Tekst.WAV");

// Sound bytes of the test prompts: 0.5 s at 11025 bytes a second.
constexpr int HalfSecond = 5513;
// 5513 bytes at 11025 a second last 500.05 ms, rounded up to 501.
constexpr qint64 HalfSecondMs = 501;
// Waits for what must come; far above any play time here, so a slow
// machine cannot fail the tests.
constexpr int Generous = 20000;

// WAV numbers are stored with the lowest byte first, whatever the byte order of the machine.
QByteArray le32(quint32 v)
{
    QByteArray b(4, 0);
    qToLittleEndian(v, b.data());
    return b;
}

// A prompt file as recorded for the system: 44-byte header, PCM, mono,
// 8 bits, 11025 samples per second.
QByteArray promptFile(int soundBytes)
{
    // The RIFF size leaves out its own first 8 bytes, so it is 44 - 8 = 36 plus the sound: 5549
    // for half a second.
    QByteArray header = "RIFF" + le32(quint32(36 + soundBytes)) + "WAVE" + "fmt " + le32(16);
    // The hex strings are pairs of 16-bit numbers, lowest byte first: format 1 (PCM) and one
    // channel here, then one byte per frame and 8 bits per sample below. Samples and bytes per
    // second are both 11025 because a frame is a single byte.
    header += QByteArray::fromHex("0100"
                                  "0100") +
              le32(11025) + le32(11025) +
              QByteArray::fromHex("0100"
                                  "0800");
    header += "data" + le32(quint32(soundBytes));
    // 0x80 is the middle of the range of unsigned 8-bit samples, which is silence.
    return header + QByteArray(soundBytes, char(0x80));
}

// Completions as they arrive, and when.
struct Completions {
    // The connected function keeps a pointer to this object, so it must not be copied or moved
    // once built. Times count from here, so a test takes its own start times from the same clock.
    explicit Completions(WaveDevice& device)
    {
        clock.start();
        QObject::connect(&device, &WaveDevice::done, &device, [this](int code) {
            codes.push_back(code);
            times.push_back(clock.elapsed());
        });
    }
    // Handles events until count completions arrived or ms passed.
    bool waitFor(std::size_t count, int ms = Generous)
    {
        QElapsedTimer waited;
        waited.start();
        // The loop ends as soon as enough codes have arrived, so a generous limit costs no time
        // when a test passes. Asking for one code more than expected turns the call around: false
        // then means that nothing further came within ms.
        while (codes.size() < count && waited.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return codes.size() >= count;
    }
    QElapsedTimer clock;
    std::vector<int> codes;
    std::vector<qint64> times;
};

// An installation with the prompt files of the tests, as the installed
// platform sees it.
class WaveDeviceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The platform is installed last, when the files are in place. The devices are built
        // without arguments, so it must be there before a test uses one.
        testApplication();
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON/SOUND")));
        put("Navig1.WAV", promptFile(HalfSecond));
        put("Navig2.WAV", promptFile(HalfSecond));
        put("Algem1.WAV", promptFile(0));
        put("Tekst.WAV", "Dit is geen geluid, maar tekst met de naam van een prompt.");
        auto services = std::make_unique<platform::Platform>();
        services->files = std::make_unique<platform::DosFileSystem>(prefix.path());
        platform::installPlatform(std::move(services));
    }
    // Runs before prefix is destroyed, so the platform is gone before its directory is removed.
    void TearDown() override { platform::uninstallPlatform(); }

    void put(const char* name, const QByteArray& bytes)
    {
        QFile file(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/") + QString::fromLatin1(name));
        // A failed assertion here leaves only this helper. It marks the test as failed, but SetUp
        // goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // The journal since the last call, as "type path" lines.
    static QStringList journal()
    {
        QStringList lines;
        for (const auto& event : platform::platform().journal.take()) {
            const QString path = event[QStringLiteral("path")].toString();
            // Events without a path, such as device-close, would end in a space; trimmed removes
            // it.
            lines.append((event[QStringLiteral("type")].toString() + u' ' + path).trimmed());
        }
        return lines;
    }

    QTemporaryDir prefix;
};

} // namespace

TEST_F(WaveDeviceTest, APromptCompletesAfterItsPlayTime)
{
    platform::SilentWaveDevice device;
    Completions completions(device);
    ASSERT_TRUE(device.open(Navig1));
    EXPECT_FALSE(device.isPlaying()) << "open does not play";
    // Taken before play, so the measured time cannot come out shorter than the real one. The check
    // below still allows 5 ms for the precision of timers.
    const qint64 started = completions.clock.elapsed();
    device.play();
    EXPECT_TRUE(device.isPlaying());
    EXPECT_TRUE(completions.codes.empty()) << "play returns at once";
    ASSERT_TRUE(completions.waitFor(1));
    EXPECT_EQ(completions.codes, std::vector<int>{WaveDevice::Successful});
    EXPECT_GE(completions.times[0] - started, HalfSecondMs - 5) << "not before the sound has had its time";
    EXPECT_FALSE(device.isPlaying());
    device.close();
    EXPECT_EQ(journal(), QStringList({"prompt " + Navig1, "device-close"}));
}

TEST_F(WaveDeviceTest, AFileThatCannotBePlayedNeverCompletes)
{
    struct Case {
        QString path;
        const char* why;
    };
    const Case cases[] = {
        {Missing, "missing file"},
        {NotAWave, "a text file with a prompt's name"},
        {QStringLiteral("C:\\TRAKON\\SOUND"), "a folder"},
        {QStringLiteral("Q:\\Navig1.WAV"), "a drive that does not exist"},
    };
    // All at once, so that one wait past the play time covers every case.
    std::vector<std::unique_ptr<platform::SilentWaveDevice>> devices;
    // Held by pointer because each Completions has to stay at its address while the vector grows.
    // Declared after the devices, so they are destroyed before them.
    std::vector<std::unique_ptr<Completions>> completions;
    for (const auto& c : cases) {
        devices.push_back(std::make_unique<platform::SilentWaveDevice>());
        completions.push_back(std::make_unique<Completions>(*devices.back()));
        EXPECT_FALSE(devices.back()->open(c.path)) << c.why;
        devices.back()->play();
        EXPECT_FALSE(devices.back()->isPlaying()) << c.why;
    }
    // Watches only the first device, but handling events serves all of them. The wait of 801 ms is
    // well past the 501 ms a real prompt would take, and the loop below then checks each device.
    completions.front()->waitFor(1, int(HalfSecondMs) + 300);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        devices[i]->close();
        EXPECT_TRUE(completions[i]->codes.empty()) << cases[i].why;
    }
    EXPECT_EQ(journal(), QStringList()) << "nothing played, nothing was open";
}

TEST_F(WaveDeviceTest, OpeningAnotherFileAfterAFailureStillWorks)
{
    platform::SilentWaveDevice device;
    Completions completions(device);
    ASSERT_TRUE(device.open(Navig1));
    // The failed open has already closed Navig1, which explains the single device-close in the
    // journal. Navig1 was never played, so it has no prompt line, and the next open finds nothing
    // to close.
    EXPECT_FALSE(device.open(Missing));
    device.play();
    EXPECT_FALSE(device.isPlaying()) << "the failed open left the device without a file";
    ASSERT_TRUE(device.open(Navig2));
    device.play();
    ASSERT_TRUE(completions.waitFor(1));
    EXPECT_EQ(completions.codes, std::vector<int>{WaveDevice::Successful});
    EXPECT_EQ(journal(), QStringList({"device-close", "prompt " + Navig2}))
        << "open closes the open file first";
}

TEST_F(WaveDeviceTest, CloseWhilePlayingAbortsBeforeItReturns)
{
    platform::SilentWaveDevice device;
    Completions completions(device);
    ASSERT_TRUE(device.open(Navig1));
    device.play();
    device.close();
    EXPECT_EQ(completions.codes, std::vector<int>{WaveDevice::Aborted}) << "reported inside close";
    EXPECT_FALSE(device.isPlaying());
    // Asks for a second code and expects none: a play time still running after the close would end
    // within these 801 ms.
    EXPECT_FALSE(completions.waitFor(2, int(HalfSecondMs) + 300)) << "the aborted play never completes";
    device.play();
    EXPECT_FALSE(device.isPlaying()) << "a closed device holds no file";
    device.close();
    EXPECT_EQ(journal(), QStringList({"prompt " + Navig1, "device-close"}))
        << "closing a closed device is silent";
}

TEST_F(WaveDeviceTest, PlayWhilePlayingSupersedesAndStartsAgain)
{
    platform::SilentWaveDevice device;
    Completions completions(device);
    ASSERT_TRUE(device.open(Navig1));
    device.play();
    // Taken between the two plays, because the sound starts from its beginning again and the full
    // 501 ms count from the second play.
    const qint64 restarted = completions.clock.elapsed();
    device.play();
    EXPECT_EQ(completions.codes, std::vector<int>{WaveDevice::Superseded}) << "reported inside play";
    EXPECT_TRUE(device.isPlaying());
    ASSERT_TRUE(completions.waitFor(2));
    EXPECT_EQ(completions.codes, (std::vector<int>{WaveDevice::Superseded, WaveDevice::Successful}));
    EXPECT_GE(completions.times[1] - restarted, HalfSecondMs - 5) << "the second play runs its full time";
    EXPECT_FALSE(completions.waitFor(3, 300)) << "the superseded play does not complete as well";
    // Each play writes its own prompt line, even for a file that is already open. There is no
    // device-close, as the device is still open when the journal is read.
    EXPECT_EQ(journal(), QStringList({"prompt " + Navig1, "prompt " + Navig1}));
}

TEST_F(WaveDeviceTest, ASoundlessFileCompletesAtOnceButNotInsidePlay)
{
    platform::SilentWaveDevice device;
    Completions completions(device);
    ASSERT_TRUE(device.open(Empty));
    device.play();
    // A zero play time still ends through the event loop. A code sent inside play would come
    // before the caller had set its flag to waiting, and the caller would then wait for an end
    // that had already passed.
    EXPECT_TRUE(completions.codes.empty()) << "callers set their wait state after play returns";
    ASSERT_TRUE(completions.waitFor(1));
    EXPECT_EQ(completions.codes, std::vector<int>{WaveDevice::Successful});
}

TEST_F(WaveDeviceTest, AFileJustWrittenPlaysTheBytesItWasWrittenWith)
{
    // Navig1.WAV on disk holds half a second; the bytes given hold a tenth.
    platform::SilentWaveDevice device;
    Completions completions(device);
    // 1103 bytes last about 100 ms. The bound below is 401 ms, which lies between that and the 501
    // ms of the file on disk, so it tells which of the two was played.
    ASSERT_TRUE(device.openWritten(Navig1, promptFile(1103)));
    device.play();
    ASSERT_TRUE(completions.waitFor(1));
    EXPECT_LT(completions.times[0], HalfSecondMs - 100) << "the sound given, not the file read back";
    // The refusal also drops the sound that was open before, so the play that follows has nothing
    // to start.
    EXPECT_FALSE(device.openWritten(Navig1, "geen geluid")) << "bytes that are no WAV play nothing";
    device.play();
    EXPECT_FALSE(device.isPlaying());
}

TEST_F(WaveDeviceTest, AnOversizedFileIsRefused)
{
    QFile file(prefix.path() + QStringLiteral("/drive_c/TRAKON/SOUND/Groot.WAV"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The same header as in Algem1.WAV, which does open, so the length is what sets this file
    // apart. It is one byte over the limit.
    const QByteArray header = promptFile(0);
    file.write(header);
    ASSERT_TRUE(file.resize(FileWaveDevice::MaxFileBytes + 1)); // sparse: takes no disk
    // Closed first, so that the device finds the file at its full size.
    file.close();
    platform::SilentWaveDevice device;
    EXPECT_FALSE(device.open(QStringLiteral("C:\\TRAKON\\SOUND\\Groot.WAV")));
}

TEST_F(WaveDeviceTest, TheRealDeviceFallsBackToSilenceWithoutAudioOutput)
{
    // Nothing can be heard on a machine without audio output; there the real
    // device must still complete every play after its play time.
    const bool noOutput = QMediaDevices::audioOutputs().isEmpty();
    platform::QtWaveDevice device;
    Completions completions(device);
    ASSERT_TRUE(device.open(Navig1));
    const qint64 started = completions.clock.elapsed();
    device.play();
    // Asked after play, when the device has had to use an output or do without one. The checks of
    // codes and times that follow are the same in both cases.
    EXPECT_EQ(device.isSilent(), noOutput);
    ASSERT_TRUE(completions.waitFor(1));
    EXPECT_EQ(completions.codes, std::vector<int>{WaveDevice::Successful});
    EXPECT_GE(completions.times[0] - started, HalfSecondMs - 5);

    // The second play supersedes the first and the close aborts the second. Both codes arrive
    // inside the calls, so no wait is needed before the check.
    device.play();
    device.play();
    device.close();
    EXPECT_EQ(completions.codes,
              (std::vector<int>{WaveDevice::Successful, WaveDevice::Superseded, WaveDevice::Aborted}));
    EXPECT_EQ(journal(),
              QStringList({"prompt " + Navig1, "prompt " + Navig1, "prompt " + Navig1, "device-close"}));
}

// Needs neither files nor a platform: formatOf turns the values of a WaveFile straight into a Qt
// format.
TEST(QtWaveDevice, TheSinkGetsTheFilesOwnFormat)
{
    struct Case {
        platform::WaveFile wave;
        QAudioFormat::SampleFormat sample;
        const char* why;
    };
    const Case cases[] = {
        {{1, 11025, 8, 44, 0}, QAudioFormat::UInt8, "the prompt format: unsigned bytes"},
        {{2, 44100, 16, 44, 0}, QAudioFormat::Int16, "CD sound"},
        {{1, 48000, 32, 44, 0}, QAudioFormat::Int32, "32-bit samples"},
    };
    for (const auto& c : cases) {
        const QAudioFormat format = platform::QtWaveDevice::formatOf(c.wave);
        EXPECT_EQ(format.sampleFormat(), c.sample) << c.why;
        EXPECT_EQ(format.channelCount(), c.wave.channels) << c.why;
        EXPECT_EQ(format.sampleRate(), c.wave.sampleRate) << c.why;
        // A frame holds one sample for each channel: 2 channels of 16 bits make 4 bytes, one
        // channel of 8 bits makes 1.
        EXPECT_EQ(format.bytesPerFrame(), c.wave.blockAlign()) << c.why;
    }
}

TEST(CreateWaveDevice, SilentWhenAskedOrWithoutAudioOutput)
{
    // There is no fixture here, so the test calls testApplication itself before it asks Qt for the
    // audio outputs.
    testApplication();
    EXPECT_TRUE(dynamic_cast<platform::SilentWaveDevice*>(platform::createWaveDevice(true).get()));
    const bool noOutput = QMediaDevices::audioOutputs().isEmpty();
    const auto device = platform::createWaveDevice(false);
    // Which device is expected depends on the machine, so both casts are compared with noOutput
    // and the test holds with or without audio output.
    EXPECT_EQ(dynamic_cast<platform::SilentWaveDevice*>(device.get()) != nullptr, noOutput);
    EXPECT_EQ(dynamic_cast<platform::QtWaveDevice*>(device.get()) != nullptr, !noOutput);
}
