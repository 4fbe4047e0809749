/*
 * Sends key sequences from LocalKeySender to HotKeyListener over a real local socket, within one
 * process and from a second one. The two ends find each other by the prefix folder, and a
 * temporary one for each test keeps the tests apart. The listener reports keys only while events
 * are handled, so the tests pump the event loop through receive. Tests that look at the journal
 * install a platform first.
 */
#include "platform/Platform.h"
#include "platform/keys/LocalKeySender.h"
#include "platform/sockets/LocalSocketRoot.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

using platform::HotKeyListener;
using platform::LocalKeySender;

namespace {

// Handles events until count sequences arrived or 10 s passed.
QStringList receive(HotKeyListener& listener, int count)
{
    QStringList received;
    QObject::connect(&listener, &HotKeyListener::keysReceived, &listener,
                     [&received](const QString& keys) { received.append(keys); });
    QElapsedTimer clock;
    clock.start();
    // Each wait ends after 100 ms at the latest, so the clock is looked at even when no event
    // comes.
    while (received.size() < count && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    // One more round gives a surplus sequence the chance to show up, so that a key delivered twice
    // fails the caller's comparison.
    QCoreApplication::processEvents();
    return received;
}

// A socket file nobody listens on, as a killed listener leaves it.
void makeStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    // bind creates the socket file and close does not remove it. As listen is never called, a
    // client finds the file but its connection is refused.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

// Ties the installed platform to a scope, so that it is removed even when an ASSERT leaves the
// test early. Declared before the sender, it is destroyed after it.
struct InstalledPlatform {
    InstalledPlatform() { platform::installPlatform(std::make_unique<platform::Platform>()); }
    ~InstalledPlatform() { platform::uninstallPlatform(); }
};

} // namespace

TEST(HotKeys, AListenerReceivesWhatASenderSendsInOrderAndItIsJournalled)
{
    testApplication();
    InstalledPlatform installed;
    QTemporaryDir prefix;
    HotKeyListener listener(prefix.path());
    ASSERT_TRUE(listener.isListening());
    LocalKeySender sender(prefix.path());
    sender.sendKeys(QStringLiteral("^+D"));
    sender.sendKeys(QStringLiteral("^+O"));
    sender.sendKeys(QStringLiteral("{ENTER}\\n%k"));
    // The third text holds a backslash and an n, two characters that must not arrive as a line
    // break.
    EXPECT_EQ(receive(listener, 3), QStringList({"^+D", "^+O", "{ENTER}\\n%k"}));

    const QJsonArray events = platform::platform().journal.take();
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events[0][QStringLiteral("type")].toString(), QStringLiteral("sendkeys"));
    EXPECT_EQ(events[0][QStringLiteral("keys")].toString(), QStringLiteral("^+D"));
}

TEST(HotKeys, KeysFromAProgramThatEndsAtOnceStillArrive)
{
    testApplication();
    QTemporaryDir prefix;
    HotKeyListener listener(prefix.path());
    ASSERT_TRUE(listener.isListening());
    QProcess sender;
    sender.start(QStringLiteral(TRAKON_BIN_DIR "/tests/send_keys"), {prefix.path(), "^+D"});
    ASSERT_TRUE(sender.waitForFinished(10000));
    EXPECT_EQ(sender.exitCode(), 0);
    // The sender has already ended when events are first handled here, since waitForFinished does
    // not run this thread's event loop. The keys must have waited in the socket.
    EXPECT_EQ(receive(listener, 1), QStringList({"^+D"}));
}

// Covers both ways of having no listener: first there is no socket file at all, then there is one
// that refuses connections.
TEST(HotKeys, SendingWithNobodyListeningIsNoError)
{
    testApplication();
    InstalledPlatform installed;
    QTemporaryDir prefix;
    LocalKeySender sender(prefix.path());
    sender.sendKeys(QStringLiteral("^+D"));
    QCoreApplication::processEvents();
    makeStaleSocket(platform::hotKeySocketPath(prefix.path()));
    sender.sendKeys(QStringLiteral("^+O"));
    QCoreApplication::processEvents();
    EXPECT_EQ(platform::platform().journal.take().size(), 2) << "both sends are journalled all the same";
}

TEST(HotKeys, AStaleSocketIsReplacedButALiveListenerKeepsItsKeys)
{
    testApplication();
    QTemporaryDir prefix;
    makeStaleSocket(platform::hotKeySocketPath(prefix.path()));
    HotKeyListener first(prefix.path());
    EXPECT_TRUE(first.isListening()) << "the stale socket of a killed listener was replaced";

    HotKeyListener second(prefix.path());
    EXPECT_FALSE(second.isListening()) << "a second listener does not take the keys away";
    // Sent while second still exists: its failed start must have left the socket of first in
    // place.
    LocalKeySender(prefix.path()).sendKeys(QStringLiteral("^+D"));
    EXPECT_EQ(receive(first, 1), QStringList({"^+D"}));
}
