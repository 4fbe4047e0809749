#pragma once
// Synthesized keystrokes to the program that listens for hot keys (the
// dictation program). Keys are written in send-keys notation ("^+D" is
// Ctrl+Shift+D). Sending does not wait for the keys to be handled, and keys
// sent while nobody listens are lost, as on a desktop.

#include <QObject>
#include <QString>

namespace platform {

class KeySender {
public:
    virtual ~KeySender() = default;
    virtual void sendKeys(const QString& keys) = 0;
};

// The receiving end, for the dictation program: listens on
// <prefix>/hotkeys and reports every key sequence sent to it.
class HotKeyListener : public QObject {
    Q_OBJECT
public:
    explicit HotKeyListener(const QString& prefix, QObject* parent = nullptr);
    ~HotKeyListener() override;
    bool isListening() const;

signals:
    void keysReceived(const QString& keys);

private:
    struct Private;
    Private* d;
};

} // namespace platform
