/*
 * Takes the text a dictation program types into a line edit as spoken commands. start, or a click
 * on the box, leads to run, where collect waits for a finished text and handleVoiceCommand carries
 * it out; the keys sent and windows looked for around it keep in step with the dictation program.
 * The waits handle window events, so a click or a quit can change the shared flags in the middle
 * of the loop. running_ keeps a second loop from starting inside the first.
 */
#include "settings_app/VoiceListener.h"

#include "settings_app/Form1Layout.h"
#include "settings_app/PromptPlayer.h"

#include "platform/EventPump.h"
#include "platform/Platform.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace kelvaro {

namespace {

// The longest block while waiting for the first characters; the loop looks
// at its flags after each event anyway.
constexpr int IdleWaitMs = 1000;

} // namespace

VoiceListener::VoiceListener(platform::Platform& services, QLineEdit& box, PromptPlayer& player,
                             VoiceTarget& target, bool& quitting, QObject* parent)
    : QObject(parent), services_(services), box_(box), player_(player), target_(target), quitting_(quitting),
      random_(std::uint32_t(services.clock->now().toMSecsSinceEpoch()))
{
    box_.installEventFilter(this);
}

void VoiceListener::start()
{
    // With neither window there, no loop starts; a click on the box can still start one through
    // restart.
    if (!exists(FreeSpeechMicrophoneOff) && !exists(FreeSpeechDictation)) {
        target_.say(QStringLiteral("INfout5.WAV"));
        return;
    }
    box_.setText(QStringLiteral(" FreeSpeech!"));
    QTimer::singleShot(StartPauseMs, this, [this] {
        // The flags are looked at again because a click may have started the loop, or the program
        // may be quitting, since the timer was set.
        if (!running_ && !quitting_)
            run();
    });
}

void VoiceListener::restart()
{
    // A click also takes back an earlier quit. If the loop is running, restartAsked_ makes carryOn
    // false, so the current pass ends and run begins a new one.
    quitting_ = false;
    restartAsked_ = true;
    // The loop is started from the event loop, not inside the click.
    if (!running_)
        QTimer::singleShot(0, this, [this] {
            // Two quick clicks can queue two of these calls; the second then finds the loop
            // running and does nothing.
            if (!running_)
                run();
        });
}

bool VoiceListener::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &box_ &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick))
        restart();
    // The click is passed on, so the box still handles it itself.
    return false;
}

bool VoiceListener::carryOn() const
{
    return !quitting_ && !restartAsked_;
}

void VoiceListener::run()
{
    running_ = true;
    do {
        // Must be cleared before the first carryOn, or the new pass would end at once.
        restartAsked_ = false;
        colours(false);
        target_.setDialogueStep(0);
        if (exists(FreeSpeechCommandMode))
            send(QStringLiteral("^+D"));
        if (exists(FreeSpeechMicrophoneOff))
            send(QStringLiteral("^+O"));
        else
            lookFor(FreeSpeechDictation);
        const QDeadlineTimer settle(platform::passLimitToMs(SettleRounds));
        while (!settle.hasExpired())
            platform::waitForEvents(int(settle.remainingTime()));
        // continue goes to the loop's condition, not to its top: a restart makes another pass, a
        // quit leaves the loop.
        if (!carryOn())
            continue;
        // Being a command itself, it is answered by the first turn.
        box_.setText(QStringLiteral("Zegwat"));
        lastSeenLength_ = 0;
        while (collect()) {
            // Cuts off a prompt that is still playing before the command is handled.
            player_.closeDevice();
            if (!exists(FreeSpeechMicrophoneOff)) {
                send(QStringLiteral("^+O"));
                send(QStringLiteral("^+D"));
            }
            lookFor(FreeSpeechMicrophoneOff);
            colours(true);
            // Read after the wait above, so characters that arrive during it still belong to the
            // command.
            const QString command = commandText(box_.text());
            box_.setText(command);
            handleVoiceCommand(command, target_,
                               [this] { return std::uniform_real_distribution<double>(0.0, 1.0)(random_); });
            box_.clear();
            // Without this reset, a short command after a long one would not count as growing and
            // could be taken before it is complete.
            lastSeenLength_ = 0;
            send(QStringLiteral("^+O"));
            lookFor(FreeSpeechDictation);
            colours(false);
        }
    } while (restartAsked_ && !quitting_);
    running_ = false;
}

// Returns true once a text of two or more characters has stopped growing for QuietMs, and false on
// a quit or restart. If "ja" grows to "jaar" in that time, the length goes from 2 to 4 and the
// quiet time starts anew.
bool VoiceListener::collect()
{
    for (;;) {
        while (box_.text().size() < 2) {
            if (!carryOn())
                return false;
            platform::waitForEvents(IdleWaitMs);
        }
        if (box_.text().size() > lastSeenLength_)
            lastSeenLength_ = int(box_.text().size());
        const QDeadlineTimer quiet(QuietMs);
        bool grew = false;
        while (!grew && !quiet.hasExpired()) {
            platform::waitForEvents(int(quiet.remainingTime()));
            if (!carryOn())
                return false;
            // A text that shrinks below two characters also counts as a change, which sends the
            // loop back to wait for new input instead of returning an emptied box as a command.
            grew = box_.text().size() > lastSeenLength_ || box_.text().size() < 2;
        }
        if (!grew)
            return true;
    }
}

bool VoiceListener::exists(const QString& caption) const
{
    return services_.windows->windowExists(caption);
}

void VoiceListener::send(const QString& keys)
{
    services_.keys->sendKeys(keys);
}

void VoiceListener::lookFor(const QString& caption)
{
    // A window that does not come: the looks run out and the loop goes on.
    for (int look = 0; look < WindowLooks && !exists(caption); ++look) {
        // Serves the full pause even if events end a wait early. The quit and restart flags are
        // not looked at here, so they take effect after the looks are done, at most WindowLooks
        // pauses later.
        const QDeadlineTimer wait(LookWaitMs);
        while (!wait.hasExpired())
            platform::waitForEvents(int(wait.remainingTime()));
    }
}

void VoiceListener::colours(bool busy)
{
    if (busy)
        setBoxColours(&box_, BusyText, BusyGround);
    else
        setBoxColours(&box_, ListeningText, ListeningGround);
}

} // namespace kelvaro
