/*
 * Checks that the scripted device used by the player tests reports the same completion codes as a
 * real one. A single device goes through open, play, finish and close, with each code collected
 * from the done signal and each call from the log. No event loop runs here, so a code must arrive
 * inside the very call that causes it.
 */
#include "platform/wave/ScriptedWaveDevice.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using platform::ScriptedWaveDevice;
using platform::WaveDevice;

TEST(ScriptedWaveDevice, RecordsCallsAndKeepsTheDevicesContract)
{
    ScriptedWaveDevice device;
    std::vector<int> codes;
    QObject::connect(&device, &WaveDevice::done, [&codes](int code) { codes.push_back(code); });
    const QString welcome = QStringLiteral("C:\\TRAKON\\SOUND\\Welkom5.WAV");
    const QString missing = QStringLiteral("C:\\TRAKON\\SOUND\\RXfout1.WAV");
    device.failOpen(missing);

    // Closing a device that holds no file reports no code, yet the call is logged.
    device.close();
    ASSERT_TRUE(device.open(welcome));
    device.play();
    EXPECT_TRUE(device.isPlaying());
    device.play();
    EXPECT_EQ(codes, std::vector<int>{WaveDevice::Superseded}) << "play while playing";
    // finish returns true only when there was a play to end, and it reports Successful unless
    // given another code.
    EXPECT_TRUE(device.finish());
    EXPECT_FALSE(device.finish()) << "nothing left to finish";
    device.play();
    device.close();
    EXPECT_EQ(codes, (std::vector<int>{WaveDevice::Superseded, WaveDevice::Successful, WaveDevice::Aborted}));

    EXPECT_FALSE(device.open(QStringLiteral("c:\\trakon\\sound\\rxfout1.wav"))) << "DOS names ignore case";
    device.play();
    EXPECT_FALSE(device.isPlaying()) << "nothing to play";
    EXPECT_EQ(device.openFile(), QString());
    // The log holds calls, not results: the refused open stands in it with the spelling it was
    // given, and so does the play that had no file.
    EXPECT_EQ(device.log(), QStringList({"close", "open " + welcome, "play", "play", "play", "close",
                                         "open c:\\trakon\\sound\\rxfout1.wav", "play"}));

    ASSERT_TRUE(device.open(welcome));
    device.play();
    ASSERT_TRUE(device.open(welcome));
    EXPECT_EQ(codes.back(), WaveDevice::Aborted) << "open closes the playing file first";
    EXPECT_FALSE(device.isPlaying());
}
