#pragma once
// The key sender for tests: records every sequence in order, and lets the
// test react to a send (for example a dictation program switching its
// mode, seen through a ScriptedWindowDirectory).

#include "platform/keys/KeySender.h"

#include <QStringList>
#include <functional>

namespace platform {

class ScriptedKeySender : public KeySender {
public:
    void sendKeys(const QString& keys) override;

    const QStringList& sent() const { return sent_; }
    // Called after each send is recorded.
    std::function<void(const QString& keys)> onSend;

private:
    QStringList sent_;
};

} // namespace platform
