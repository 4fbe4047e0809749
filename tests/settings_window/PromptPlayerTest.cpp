/*
 * Checks which commands PromptPlayer sends to the wave device, by running it on a scripted device
 * and comparing that device's log or list of started files. The sound switch and the folder reach
 * the player through callbacks, so a test steers the next prompt by assigning a plain string.
 * Setting completes to false on the device holds a play open, and single-shot timers bring in
 * events while say() is still waiting.
 */
#include "settings_app/PromptPlayer.h"

#include "platform/EventPump.h"

#include "ScriptedPlatform.h"

#include "QtPrinters.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using kelvaro::PromptPlayer;

namespace {

struct Player {
    // The platform is declared before the player, because the player is built on its wave device
    // and has to be destroyed first. The two callbacks capture this, so a Player must stay where
    // it was made.
    ScriptedPlatform platform{QStringLiteral("kelvaro")};
    QString soundOn = "1";
    QString folder = "C:\\TRAKON\\GELUID\\";
    PromptPlayer player{*platform.wave, [this] { return soundOn; }, [this] { return folder; }};
};

} // namespace

TEST(PromptPlayer, SoundOnPlaysEachPromptToItsEndBeforeTheNext)
{
    Player p;
    p.player.sayAll({"INsnel1.WAV", "INtaal1.WAV"});
    // The two closes in a row have different causes: the first follows the end of INsnel1.WAV, the
    // second precedes the opening of INtaal1.WAV.
    EXPECT_EQ(p.platform.wave->log(),
              (QStringList{"close", "open C:\\TRAKON\\GELUID\\INsnel1.WAV", "play", "close", "close",
                           "open C:\\TRAKON\\GELUID\\INtaal1.WAV", "play", "close"}))
        << "each prompt is closed after it ended, so prompts never overlap";
    EXPECT_EQ(p.player.currentPrompt(), "INtaal1.WAV");
    EXPECT_EQ(p.player.doneCode(), 1);
    EXPECT_FALSE(p.platform.wave->isPlaying());
}

TEST(PromptPlayer, SoundOffPlaysNothingButRemembersThePrompt)
{
    Player p;
    p.soundOn = "0";
    p.player.say("INstart1.WAV");
    EXPECT_TRUE(p.platform.wave->log().isEmpty());
    EXPECT_EQ(p.player.currentPrompt(), "INstart1.WAV") << "the voice command 'james' repeats it";
}

TEST(PromptPlayer, UnknownSoundSwitchStartsThePromptWithoutWaiting)
{
    Player p;
    // A blank is neither "1" (play and wait) nor "0" (silent), which selects the third way of
    // playing.
    p.soundOn = " ";
    p.platform.wave->completes = false;
    p.player.say("INstart1.WAV");
    EXPECT_TRUE(p.platform.wave->isPlaying()) << "returned while it still plays";
    p.player.say("INcdrom0.WAV");
    EXPECT_EQ(p.platform.wave->log(), (QStringList{"close", "open C:\\TRAKON\\GELUID\\INstart1.WAV", "play",
                                                   "close", "open C:\\TRAKON\\GELUID\\INcdrom0.WAV", "play"}))
        << "the next prompt cuts the first off";
}

TEST(PromptPlayer, DirectoryIsAskedForEveryPrompt)
{
    Player p;
    p.player.say("INtaal1.WAV");
    p.folder = "C:\\TRAKON\\SOUND\\";
    p.player.say("INtaal2.WAV");
    EXPECT_EQ(p.platform.wave->played(),
              (QStringList{"C:\\TRAKON\\GELUID\\INtaal1.WAV", "C:\\TRAKON\\SOUND\\INtaal2.WAV"}));
}

TEST(PromptPlayer, APromptStartedDuringAWaitEndsTheWaitingOne)
{
    Player p;
    p.platform.wave->completes = false;
    bool innerDone = false;
    // While the first prompt is waited for, a click starts another one.
    QTimer::singleShot(0, [&] {
        // Set before the inner say(), since otherwise the inner prompt would have no end either
        // and would wait out its own limit.
        p.platform.wave->completes = true;
        p.player.say("INok1.WAV");
        innerDone = true;
    });
    QElapsedTimer elapsed;
    elapsed.start();
    p.player.say("INwelkom.WAV");
    EXPECT_TRUE(innerDone);
    EXPECT_LT(elapsed.elapsed(), 5000) << "the outer wait ended with the inner prompt, not by its limit";
    EXPECT_EQ(p.platform.wave->played(),
              (QStringList{"C:\\TRAKON\\GELUID\\INwelkom.WAV", "C:\\TRAKON\\GELUID\\INok1.WAV"}));
    EXPECT_EQ(p.player.currentPrompt(), "INok1.WAV");
}

TEST(PromptPlayer, AFileThatDoesNotOpenCostsTheWaitLimitAndNoMore)
{
    Player p;
    p.platform.wave->failOpen("C:\\TRAKON\\GELUID\\Missing.WAV");
    bool clockTicked = false;
    QTimer::singleShot(100, [&] { clockTicked = true; });
    QElapsedTimer elapsed;
    elapsed.start();
    p.player.say("Missing.WAV");
    const qint64 ms = elapsed.elapsed();
    // The 50 ms of slack keeps timer rounding from failing the lower bound.
    EXPECT_GE(ms, platform::passLimitToMs(PromptPlayer::WaitLimitRounds) - 50) << "waits out its limit";
    EXPECT_LT(ms, 20000) << "and then goes on";
    EXPECT_TRUE(clockTicked) << "events are handled during the wait";
    EXPECT_TRUE(p.platform.wave->played().isEmpty());
}
