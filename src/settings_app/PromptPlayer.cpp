#include "settings_app/PromptPlayer.h"

#include "platform/EventPump.h"
#include "platform/wave/WaveDevice.h"

#include <QDeadlineTimer>

namespace kelvaro {

namespace {

// Handles window events until the deadline or until done() says so.
void waitUntil(const QDeadlineTimer& deadline, const std::function<bool()>& done)
{
    while (!done() && !deadline.hasExpired())
        platform::waitForEvents(int(deadline.remainingTime()));
}

} // namespace

PromptPlayer::PromptPlayer(platform::WaveDevice& device, std::function<QString()> soundOn,
                           std::function<QString()> soundDirectory, QObject* parent)
    : QObject(parent), device_(device), soundOn_(std::move(soundOn)),
      soundDirectory_(std::move(soundDirectory))
{
    connect(&device_, &platform::WaveDevice::done, this, [this](int code) { doneCode_ = code; });
}

void PromptPlayer::say(const QString& name)
{
    currentPrompt_ = name;
    const QString soundOn = soundOn_();
    if (soundOn == u"0")
        return;
    device_.close();
    doneCode_ = 0;
    if (device_.open(soundDirectory_() + name))
        device_.play();
    if (soundOn != u"1")
        return;
    // Any completion ends the wait: a prompt that broke off or was cut off
    // by another one is over as well. A file that did not open never
    // completes and costs the whole wait, as the original player did.
    waitUntil(QDeadlineTimer(platform::passLimitToMs(WaitLimitRounds)), [this] { return doneCode_ >= 1; });
    closeDevice();
    waitUntil(QDeadlineTimer(platform::passLimitToMs(PauseRounds)), [] { return false; });
}

void PromptPlayer::sayAll(const QStringList& names)
{
    for (const QString& name : names)
        say(name);
}

void PromptPlayer::closeDevice()
{
    device_.close();
    doneCode_ = 1;
}

} // namespace kelvaro
