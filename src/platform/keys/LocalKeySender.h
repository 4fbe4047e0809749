#pragma once
// Keystrokes sent to the hot-key listener of the installation (KeySender.h)
// over its local socket <socket root>/hotkeys, one escaped line a sequence.
// Sending returns at once; keys nobody listens for are dropped silently.
// Every send is journalled as `sendkeys` {keys}.

#include "platform/keys/KeySender.h"

#include <QObject>

namespace platform {

class LocalKeySender : public KeySender {
public:
    // prefix: host folder of the installation.
    explicit LocalKeySender(const QString& prefix);
    void sendKeys(const QString& keys) override;

private:
    QString path_;
    // Parent of the connections still writing their line.
    QObject connections_;
};

} // namespace platform
