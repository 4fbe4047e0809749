#pragma once
// The settings program's prompt player (SayPrompt) on the platform's wave
// device. Each prompt is a file of the sound directory; the directory and
// the SoundOn switch are asked anew for every prompt, so a language switch
// takes effect with the next one.
//
// SoundOn "0": nothing plays. "1": the prompt plays and the player waits,
// handling window events, until it ends or its wait limit has passed, then
// pauses briefly. Any other value: the prompt starts and the player returns
// at once (the next prompt then cuts it off).
//
// The waits handle window events, so a click can start another prompt
// inside a waiting one: the inner prompt closes the device, which ends the
// outer one, and the outer wait ends when the inner one has finished.

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace platform {
class WaveDevice;
}

namespace kelvaro {

class PromptPlayer : public QObject {
    Q_OBJECT
public:
    // The longest wait for one prompt, and the pause after it, in rounds of
    // event handling of the original player (20 microseconds a round).
    static constexpr long long WaitLimitRounds = 280000;
    static constexpr long long PauseRounds = 100;

    PromptPlayer(platform::WaveDevice& device, std::function<QString()> soundOn,
                 std::function<QString()> soundDirectory, QObject* parent = nullptr);

    // SayPrompt: plays sound directory + name.
    void say(const QString& name);
    // The prompts one after the other.
    void sayAll(const QStringList& names);

    // The file name (without folder) of the prompt last asked for.
    const QString& currentPrompt() const { return currentPrompt_; }
    // 0 while a prompt plays, else the device's last completion code (1 done).
    int doneCode() const { return doneCode_; }

    // Stops whatever plays: the device is closed, the done code is 1.
    void closeDevice();

private:
    platform::WaveDevice& device_;
    std::function<QString()> soundOn_, soundDirectory_;
    QString currentPrompt_;
    int doneCode_ = 1;
};

} // namespace kelvaro
