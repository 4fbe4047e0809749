/*
 * Follows a COM port from its settings text and its entry in a prefix's dosdevices folder to the
 * bytes read and the failures reported. A pseudo-terminal plays the receiver and a small TCP
 * server plays gpsd; a link named com1 or com2 leads the port to one or the other, so the link has
 * to exist before open(). Both ends run in the test's own thread, which is why the tests handle
 * events in waitUntil() until something has arrived. What a port did is read back from the journal
 * of a platform installed for the test.
 */
#include "platform/serial/SerialPort.h"
#include "platform/Platform.h"
#include "platform/serial/ComPort.h"
#include "platform/serial/QtSerialPort.h"
#include "platform/serial/ScriptedSerialPort.h"
#include "platform/serial/gpsd/GpsdAddress.h"
#include "platform/serial/gpsd/GpsdStream.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

using namespace platform;

namespace {

// One settings text and its reading; std::nullopt means the text must be refused.
struct SettingsCase {
    const char* text;
    std::optional<LineSettings> expected;
    const char* reason;
};

// The text is baud rate, parity letter, data bits, stop bits: "33600n82" gives 33600, 'n', 8 and
// 2. Only the last place is lenient: a missing or odd stop-bit character counts as one stop bit,
// while a fault in any earlier place refuses the whole text.
TEST(LineSettings, ReadFromTheSettingsText)
{
    const SettingsCase cases[] = {
        {"4800n81", LineSettings{4800, 'n', 8, 1}, "the default record"},
        {"300n71", LineSettings{300, 'n', 7, 1}, "short baud rate"},
        {"33600n82", LineSettings{33600, 'n', 8, 2}, "two stop bits"},
        {"9600E71", LineSettings{9600, 'e', 7, 1}, "parity letter in upper case"},
        {"4800n80", LineSettings{4800, 'n', 8, 1}, "Parity field 0 in the stop-bit place: one stop bit"},
        {"4800n83", LineSettings{4800, 'n', 8, 1}, "a stop-bit digit other than 1 or 2"},
        {"4800n8", LineSettings{4800, 'n', 8, 1}, "no stop-bit digit"},
        {"4800n8.", LineSettings{4800, 'n', 8, 1}, "filler in the stop-bit place"},
        {"4800n41", std::nullopt, "4 data bits cannot be set on a serial line"},
        {"4800n91", std::nullopt, "9 data bits"},
        {"4800x81", std::nullopt, "unknown parity letter"},
        {"48 00n81", std::nullopt, "a blank inside the baud rate"},
        {"n81", std::nullopt, "no baud rate"},
        {"0n81", std::nullopt, "baud rate 0"},
        {"99999999999999999999n81", std::nullopt, "a baud rate beyond any device, no overflow"},
        {"4800", std::nullopt, "nothing after the baud rate"},
        {"", std::nullopt, "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto result = parseLineSettings(QString::fromLatin1(c.text));
        // An assertion, because the lines below read both optionals; it ends the whole test, so
        // the cases after a mismatch do not run.
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (!result)
            continue;
        EXPECT_EQ(result->baudRate, c.expected->baudRate);
        EXPECT_EQ(result->parity, c.expected->parity);
        EXPECT_EQ(result->dataBits, c.expected->dataBits);
        EXPECT_EQ(result->stopBits, c.expected->stopBits);
    }
}

// A link under dosdevices wins even when its target does not exist; without one, COMn falls back
// to the host's /dev/ttyS(n-1), so COM2 is ttyS1.
TEST(SerialDevicePath, LinkUnderThePrefixElseTheHostPort)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkdir(QStringLiteral("dosdevices")));
    const QString devices = prefix.path() + QStringLiteral("/dosdevices/");
    QFile target(prefix.path() + QStringLiteral("/device"));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    // The target is relative to the folder of the link, not to the working directory: ../device
    // seen from dosdevices is the file just made in the prefix.
    ASSERT_TRUE(QFile::link(QStringLiteral("../device"), devices + QStringLiteral("com1")));
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/ttyUSB7"), devices + QStringLiteral("com3")));

    EXPECT_EQ(serialDevicePath(prefix.path(), 1), prefix.path() + QStringLiteral("/device"))
        << "a relative link, resolved";
    EXPECT_EQ(serialDevicePath(prefix.path(), 2), QStringLiteral("/dev/ttyS1")) << "no link: the host's port";
    EXPECT_EQ(serialDevicePath(prefix.path(), 3), QStringLiteral("/nonexistent/ttyUSB7"))
        << "a link to an unplugged device still names it, not another port";
    EXPECT_EQ(serialDevicePath(prefix.path(), 0), QString()) << "there is no COM0";
    EXPECT_EQ(serialPortName(4), QStringLiteral("COM4"));
}

// A pseudo-terminal standing in for a receiver, linked as COM1 of a prefix.
class PseudoTerminal {
public:
    // A failure here cannot be returned, so it shows in isReady(): either master_ stays -1 or
    // linked_ stays false. Each test asserts isReady() before it opens a port.
    explicit PseudoTerminal(const QString& prefix)
    {
        int slave = -1;
        // openpty() is not told the size of this buffer, so it has to be ample for a name such as
        // /dev/pts/3.
        char name[256] = {};
        if (openpty(&master_, &slave, name, nullptr, nullptr) != 0)
            return;
        ::close(slave); // the port opens the slave by its path, as a program would
        QDir(prefix).mkpath(QStringLiteral("dosdevices"));
        // QFile::link does not replace an existing entry, so a second PseudoTerminal on the same
        // prefix would not be ready.
        linked_ = QFile::link(QString::fromLocal8Bit(name), prefix + QStringLiteral("/dosdevices/com1"));
    }
    ~PseudoTerminal() { closeMaster(); }
    bool isReady() const { return master_ >= 0 && linked_; }
    // True only when the terminal took all the bytes; a short write counts as a failure.
    bool send(const QByteArray& bytes) const
    {
        return ::write(master_, bytes.data(), bytes.size()) == bytes.size();
    }
    // Hangs up the line, which the port at the other end sees as its device going away. Resetting
    // master_ lets the destructor call this again without closing a descriptor twice.
    void closeMaster()
    {
        if (master_ >= 0)
            ::close(master_);
        master_ = -1;
    }

private:
    int master_ = -1;
    bool linked_ = false;
};

// Handles events until done() holds or the time is up; true when it held.
template <typename Done> bool waitUntil(Done done, int maxMs = 5000)
{
    QElapsedTimer clock;
    clock.start();
    // done() is asked before any events are handled, so a condition that already holds costs no
    // time.
    while (!done() && clock.elapsed() < maxMs)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Asked once more, so that a condition met by the last batch of events still counts. done() is
    // therefore called again after it has held and must bear that; the readers below do, as they
    // only append what is newly waiting.
    return done();
}

// Installs a platform with nothing but its journal, for the `serial` events.
class JournalOnly {
public:
    // The tests declare this ahead of their port. Locals go in reverse order, so the port is
    // destroyed first, while the platform and its journal are still there.
    JournalOnly() { installPlatform(std::make_unique<Platform>()); }
    ~JournalOnly() { uninstallPlatform(); }
    // Taking empties the journal, so each call gives only the events since the last one.
    QJsonArray take() { return platform::platform().journal.take(); }
};

// Builds the fields a journal event of COM1 should have; the port name is fixed, so tests on other
// ports compare the fields one by one.
QJsonObject serialEvent(const char* action, const char* settings)
{
    return {{QStringLiteral("action"), QLatin1String(action)},
            {QStringLiteral("port"), QStringLiteral("COM1")},
            {QStringLiteral("settings"), QLatin1String(settings)}};
}

// The journal's events without their times and types, for comparison.
QJsonArray withoutTimes(QJsonArray events)
{
    // The elements are proxies into the array, which is why the loop binds them with auto&& and
    // why assigning to event changes the array itself. The array came by value, so the caller's
    // copy keeps its fields.
    for (auto&& event : events) {
        QJsonObject fields = event.toObject();
        fields.remove(QStringLiteral("t"));
        fields.remove(QStringLiteral("type"));
        // The reason goes as well, so an error event compares by action, port and settings alone;
        // tests that care about the wording look at it themselves.
        fields.remove(QStringLiteral("reason"));
        event = fields;
    }
    return events;
}

TEST(QtSerialPort, ReadsWhatTheReceiverSendsOnAPseudoTerminal)
{
    testApplication();
    JournalOnly journal;
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path());
    ASSERT_TRUE(receiver.isReady());

    QtSerialPort port(prefix.path());
    int arrivals = 0;
    // Connected before open(), so no arrival can be missed.
    QObject::connect(&port, &SerialPort::dataArrived, [&] { ++arrivals; });
    QString error;
    ASSERT_TRUE(port.open(1, QStringLiteral("4800n81"), &error)) << error.toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portName(), QStringLiteral("COM1"));
    // The path is that of the terminal the link leads to, not the link's own.
    EXPECT_TRUE(port.devicePath().startsWith(QStringLiteral("/dev/pts/"))) << port.devicePath().toStdString();

    const QByteArray sentence = "$GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A*43\r\n";
    // Two writes, cut in the middle of the sentence, and both made before anything is read: the
    // port has to join what comes in pieces and keep its order.
    ASSERT_TRUE(receiver.send(sentence.left(20)));
    ASSERT_TRUE(receiver.send(sentence.mid(20)));
    QString received;
    // One read may bring only a part, so the pieces are collected until the length is reached. The
    // sentence is plain ASCII, so characters in received and bytes in sentence count alike.
    waitUntil([&] {
        if (port.bytesWaiting() > 0)
            received += port.readAll();
        return received.size() >= sentence.size();
    });
    EXPECT_EQ(received, QString::fromLatin1(sentence)) << "raw bytes: CR LF arrive as sent";
    EXPECT_GT(arrivals, 0);
    EXPECT_EQ(port.bytesWaiting(), 0);

    port.close();
    EXPECT_FALSE(port.isOpen());
    // One open and one close, in that order, and nothing recorded for the reading in between.
    EXPECT_EQ(withoutTimes(journal.take()),
              QJsonArray({serialEvent("open", "4800n81"), serialEvent("close", "4800n81")}));
}

TEST(QtSerialPort, OpensWithEveryBaudRateOfTheRecord)
{
    testApplication();
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path());
    ASSERT_TRUE(receiver.isReady());
    QtSerialPort port(prefix.path());
    // The same port object is opened again and again with no close() in between, so open() must
    // also cope with a port that is already open. The device stays the same; only the line
    // settings change.
    for (const char* settings : {"300n81", "600n81", "1200n81", "2400n81", "4800n81", "9600n81", "14400n81",
                                 "19200n82", "28800n81", "33600n81"}) {
        SCOPED_TRACE(settings);
        QString error;
        EXPECT_TRUE(port.open(1, QString::fromLatin1(settings), &error)) << error.toStdString();
    }
}

TEST(QtSerialPort, TheReceiverGoingAwayFailsThePort)
{
    testApplication();
    JournalOnly journal;
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path());
    ASSERT_TRUE(receiver.isReady());
    QtSerialPort port(prefix.path());
    QString error;
    ASSERT_TRUE(port.open(1, QStringLiteral("9600n81"), &error)) << error.toStdString();

    QString reason;
    QObject::connect(&port, &SerialPort::failed, [&](const QString& why) { reason = why; });
    // The port learns of this only while events are handled, hence the wait that follows. An empty
    // reason stands for "not failed yet".
    receiver.closeMaster();
    EXPECT_TRUE(waitUntil([&] { return !reason.isEmpty(); })) << "failed() within 5 s, no hang";
    EXPECT_TRUE(reason.contains(QStringLiteral("COM1"))) << reason.toStdString();
    EXPECT_FALSE(port.isOpen()) << "the port is closed when failed() comes";
    const QJsonArray events = journal.take();
    ASSERT_FALSE(events.isEmpty());
    // Only the last event matters here: it must be the error, with the very words that failed()
    // carried.
    EXPECT_EQ(events.last()[QStringLiteral("action")].toString(), QStringLiteral("error"));
    EXPECT_EQ(events.last()[QStringLiteral("reason")].toString(), reason);
}

// reasonContains is a part of the message shown to the user; why only labels the case in the
// test's output.
struct RefusalCase {
    int portNumber;
    const char* settings;
    const char* reasonContains;
    const char* why;
};

// The rows fail at different stages: a link to nothing, a port number that does not exist, a text
// parseLineSettings() refuses, and settings that parse but that the device itself turns down.
TEST(QtSerialPort, OpenFailuresGiveTheReasonInWords)
{
    testApplication();
    JournalOnly journal;
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path());
    ASSERT_TRUE(receiver.isReady());
    ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/ttyUSB7"),
                            prefix.path() + QStringLiteral("/dosdevices/com3")));

    const RefusalCase cases[] = {
        {3, "4800n81", "no such device", "the link leads to an unplugged device"},
        {0, "4800n81", "There is no serial port COM0", "a port number below 1"},
        {1, "4800n41", "line settings \"4800n41\" cannot be used", "4 data bits"},
        {1, "4800n71", "does not accept the line settings \"4800n71\"",
         "the device refuses: a pseudo-terminal carries only 8 data bits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A new port for each case, so no state from one refusal can carry over to the next.
        QtSerialPort port(prefix.path());
        QString error;
        EXPECT_FALSE(port.open(c.portNumber, QString::fromLatin1(c.settings), &error));
        EXPECT_TRUE(error.contains(QLatin1String(c.reasonContains))) << error.toStdString();
        EXPECT_FALSE(port.isOpen());
        // take() empties the journal, so the count of one covers this case alone. The journal must
        // give the same words as the error text the caller got.
        const QJsonArray events = journal.take();
        ASSERT_EQ(events.size(), 1);
        EXPECT_EQ(events[0][QStringLiteral("action")].toString(), QStringLiteral("error"));
        EXPECT_EQ(events[0][QStringLiteral("reason")].toString(), error);
    }
}

// Both ports live in one process, so the second must be refused by more than a comparison of
// process numbers. The refusal must not disturb the first.
TEST(QtSerialPort, APortInUseIsBusy)
{
    testApplication();
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path());
    ASSERT_TRUE(receiver.isReady());
    QtSerialPort first(prefix.path());
    QtSerialPort second(prefix.path());
    QString error;
    ASSERT_TRUE(first.open(1, QStringLiteral("4800n81"), &error)) << error.toStdString();
    EXPECT_FALSE(second.open(1, QStringLiteral("4800n81"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("busy"))) << error.toStdString();
    EXPECT_TRUE(first.isOpen()) << "the first holder keeps it";
}

// No events are handled in this test: the scripted port emits its signals within feed() and
// fail(), so the counts can be checked on the very next line.
TEST(ScriptedSerialPort, FeedsChunksRefusesAndFails)
{
    JournalOnly journal;
    ScriptedSerialPort port;
    int arrivals = 0;
    QString failure;
    QObject::connect(&port, &SerialPort::dataArrived, [&] { ++arrivals; });
    QObject::connect(&port, &SerialPort::failed, [&](const QString& why) { failure = why; });

    port.feed(QStringLiteral("lost"));
    EXPECT_EQ(arrivals, 0) << "text on a closed line is lost";

    port.refuseOpen(QStringLiteral("COM1 is busy"));
    QString error;
    EXPECT_FALSE(port.open(1, QStringLiteral("4800n81"), &error));
    EXPECT_EQ(error, QStringLiteral("COM1 is busy"));
    // An empty reason lifts the refusal.
    port.refuseOpen({});
    ASSERT_TRUE(port.open(1, QStringLiteral("4800n81"), &error));
    EXPECT_EQ(port.openedPortNumber(), 1);
    // The refused attempt counts too: one refused and one successful make 2.
    EXPECT_EQ(port.openCount(), 2);

    port.feed(QStringLiteral("$GPRMC,1"));
    port.feed(QStringLiteral("23\r\n"));
    EXPECT_EQ(arrivals, 2);
    // Both chunks wait together: 8 characters and 4, CR and LF included, make 12. A single
    // readAll() then gives them joined.
    EXPECT_EQ(port.bytesWaiting(), 12);
    EXPECT_EQ(port.readAll(), QStringLiteral("$GPRMC,123\r\n"));
    EXPECT_EQ(port.bytesWaiting(), 0);

    port.fail(QStringLiteral("unplugged"));
    EXPECT_EQ(failure, QStringLiteral("unplugged"));
    EXPECT_FALSE(port.isOpen());
    // The refused open, the good open and the failure each leave one event; the text fed to the
    // closed line leaves none.
    EXPECT_EQ(withoutTimes(journal.take()),
              QJsonArray({serialEvent("error", "4800n81"), serialEvent("open", "4800n81"),
                          serialEvent("error", "4800n81")}));
}

struct GpsdNameCase {
    const char* name;
    std::optional<std::pair<const char*, int>> expected; // host, port
    const char* reason;
};

TEST(GpsdAddress, ReadFromTheName)
{
    const GpsdNameCase cases[] = {
        {"gpsd://localhost:2947", std::pair{"localhost", 2947}, "host and port"},
        {"gpsd://localhost", std::pair{"localhost", 2947}, "gpsd's own port when none is given"},
        {"GPSD://10.0.0.5:3000\n", std::pair{"10.0.0.5", 3000}, "scheme in capitals, a line end after it"},
        {"  gpsd://car-pc:2948  ", std::pair{"car-pc", 2948}, "blanks around it"},
        {"gpsd://[::1]:2947", std::pair{"::1", 2947}, "an IPv6 host in brackets"},
        {"gpsd://[::1]", std::pair{"::1", 2947}, "an IPv6 host without a port"},
        {"gpsd://", std::nullopt, "no host"},
        {"gpsd://:2947", std::nullopt, "no host before the port"},
        {"gpsd://localhost:", std::nullopt, "a colon without a port"},
        {"gpsd://localhost:0", std::nullopt, "port 0"},
        {"gpsd://localhost:65536", std::nullopt, "a port beyond 65535"},
        {"gpsd://localhost:+80", std::nullopt, "a sign is no port"},
        {"gpsd://localhost:29x7", std::nullopt, "letters in the port"},
        {"gpsd://[::1", std::nullopt, "an unclosed bracket"},
        {"gpsd://[::1]x", std::nullopt, "text after the bracket"},
        {"gpsd://a/b:2947", std::nullopt, "a path is no host"},
        {"/dev/ttyUSB0", std::nullopt, "a device"},
        {"tcp://localhost:2947", std::nullopt, "another scheme"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const auto address = parseGpsdAddress(QString::fromLatin1(c.name));
        ASSERT_EQ(address.has_value(), c.expected.has_value());
        if (!address)
            continue;
        EXPECT_EQ(address->host, QLatin1String(c.expected->first));
        EXPECT_EQ(address->port, c.expected->second);
    }
    // text() writes the port even when the name left it out, and puts the brackets back around an
    // IPv6 host, so that its colons cannot be taken for the one before the port.
    EXPECT_EQ(parseGpsdAddress(u"gpsd://[::1]")->text(), QStringLiteral("[::1]:2947"));
    EXPECT_EQ(parseGpsdAddress(u"gpsd://localhost")->text(), QStringLiteral("localhost:2947"));
}

TEST(GpsdAddress, ALinkOrATextFileInDosdevicesNamesIt)
{
    QTemporaryDir prefix;
    ASSERT_TRUE(QDir(prefix.path()).mkdir(QStringLiteral("dosdevices")));
    const QString devices = prefix.path() + QStringLiteral("/dosdevices/");
    // The link leads to no file; its target is read as text. Resolving it as a path would lose the
    // address.
    ASSERT_TRUE(QFile::link(QStringLiteral("gpsd://localhost:2950"), devices + QStringLiteral("com1")));
    QFile file(devices + QStringLiteral("com2"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("gpsd://192.168.1.20\n");
    // Closed here so that the text is in the file before gpsdAddressOf() reads it.
    file.close();
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/ttyUSB0"), devices + QStringLiteral("com3")));
    QFile other(devices + QStringLiteral("com4"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a gpsd\n");
    other.close();

    // Asserted first, because the next line reads through the optional.
    ASSERT_TRUE(gpsdAddressOf(prefix.path(), 1));
    EXPECT_EQ(gpsdAddressOf(prefix.path(), 1)->text(), QStringLiteral("localhost:2950"))
        << "the link's own text";
    ASSERT_TRUE(gpsdAddressOf(prefix.path(), 2));
    EXPECT_EQ(gpsdAddressOf(prefix.path(), 2)->text(), QStringLiteral("192.168.1.20:2947")) << "a text file";
    EXPECT_FALSE(gpsdAddressOf(prefix.path(), 3)) << "a device link";
    EXPECT_FALSE(gpsdAddressOf(prefix.path(), 4)) << "a file of other text";
    EXPECT_FALSE(gpsdAddressOf(prefix.path(), 5)) << "no entry";
    EXPECT_FALSE(gpsdAddressOf(prefix.path(), 0)) << "no COM0";
}

// Each chunk is what one read brings; expected is the output of all the calls joined.
struct GpsdStreamCase {
    std::vector<const char*> chunks;
    const char* expected;
    const char* reason;
};

// Lines are put together across reads, and whole lines are then judged: one of gpsd's JSON reports
// is dropped, anything else goes on with CR LF. In the third case "$GPRMC,1" and "2*00" with its
// CR and LF come out as one sentence, and the WATCH report behind them vanishes.
TEST(GpsdStream, PassesTheSentencesOnAndDropsGpsdsReports)
{
    const GpsdStreamCase cases[] = {
        {{"{\"class\":\"VERSION\",\"release\":\"3.22\"}\r\n$GPRMC,1*00\r\n"},
         "$GPRMC,1*00\r\n",
         "the greeting is gpsd's, the sentence the receiver's"},
        {{"$GPRMC,1*00\n$GPGGA,2*00\n"}, "$GPRMC,1*00\r\n$GPGGA,2*00\r\n", "lines with LF alone get CR LF"},
        {{"$GPRMC,1", "2*00\r", "\n{\"class\":\"WATCH\"}\r\n"},
         "$GPRMC,12*00\r\n",
         "a sentence split over three reads, CR and LF apart"},
        {{"$GPRMC,1*00\r\n$GPR"}, "$GPRMC,1*00\r\n", "a line not yet ended waits"},
        {{"\r\n\r\n"}, "", "empty lines"},
        {{"{\"class\":\"DEVICES\",\"devices\":[", "{\"path\":\"/dev/pts/3\"}]}\r\n"},
         "",
         "a report split over reads is dropped whole"},
        {{"garbage without a dollar\r\n"},
         "garbage without a dollar\r\n",
         "the receiver's garbage, as the line carries it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        // One stream for all chunks of a case, since it keeps the unfinished line between calls; a
        // new one for the next case, or a leftover such as "$GPR" would run into it.
        GpsdStream stream;
        QByteArray out;
        for (const char* chunk : c.chunks)
            out += stream.take(QByteArrayView(chunk));
        EXPECT_EQ(out, QByteArray(c.expected));
    }
}

// Up to the first line end everything is one line of 70000 + 70000 + 4 characters. "tail" is its
// end, so it must be dropped with the rest and not passed on as a line of its own.
TEST(GpsdStream, ALineTooLongToHoldIsDroppedAndTheNextComesWhole)
{
    GpsdStream stream;
    const QByteArray endless(70000, 'x');
    EXPECT_EQ(stream.take(endless), QByteArray());
    EXPECT_EQ(stream.take(endless), QByteArray());
    EXPECT_EQ(stream.take("tail\r\n$GPRMC,1*00\r\n"), QByteArray("$GPRMC,1*00\r\n"));
}

// A gpsd on a free local port, as far as its clients see it: it records
// what they ask and sends what the test gives it.
class FakeGpsd {
public:
    FakeGpsd()
    {
        // With no port named, the system picks a free one; port() tells which, for the link.
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            // The socket belongs to the server, which deletes it, so client_ is only borrowed. It
            // stays null until the event loop has handled the connection.
            client_ = server_.nextPendingConnection();
            client_->write("{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3}\r\n");
            QObject::connect(client_, &QTcpSocket::readyRead, [this] { asked_ += client_->readAll(); });
        });
    }
    quint16 port() const { return server_.serverPort(); }
    QTcpSocket* client() const { return client_; }
    const QByteArray& asked() const { return asked_; }
    // Ends the connection and then stops listening, as a gpsd that quits would. port() no longer
    // gives the number afterwards.
    void closeAll()
    {
        if (client_)
            client_->disconnectFromHost();
        server_.close();
    }

private:
    QTcpServer server_;
    QTcpSocket* client_ = nullptr;
    QByteArray asked_;
};

// Makes COMn of the prefix lead to target. It returns false when the entry exists already, so an
// old link has to be removed first.
bool linkCom(const QString& prefix, int n, const QString& target)
{
    QDir(prefix).mkpath(QStringLiteral("dosdevices"));
    return QFile::link(target, prefix + QStringLiteral("/dosdevices/com%1").arg(n));
}

TEST(GpsdPort, AsksForRawNmeaAndReadsTheSentencesAsTheLineCarriesThem)
{
    testApplication();
    JournalOnly journal;
    QTemporaryDir prefix;
    FakeGpsd gpsd;
    ASSERT_TRUE(linkCom(prefix.path(), 2, QStringLiteral("gpsd://127.0.0.1:%1").arg(gpsd.port())));

    ComPort port(prefix.path());
    QString error;
    // The system completes the connection for a listening socket, so open() can succeed before the
    // fake has handled its side of it.
    ASSERT_TRUE(port.open(2, QStringLiteral("4800n81"), &error)) << error.toStdString();
    EXPECT_TRUE(port.isOpen());
    EXPECT_EQ(port.portName(), QStringLiteral("COM2"));
    // The request may come in pieces; its line end tells that it is complete, and only then can it
    // be compared as a whole.
    ASSERT_TRUE(waitUntil([&] { return gpsd.asked().contains('\n'); }));
    EXPECT_EQ(gpsd.asked(), QByteArray(GpsdWatchRawNmea));

    const QByteArray sentence = "$GPRMC,092750.000,A,5321.6802,N,00630.3372,W,0.02,31.66,280511,,,A*43\r\n";
    // The report and the first 30 bytes of the sentence go out in one write and the rest in
    // another, so the port must both cut the report off and join the sentence.
    gpsd.client()->write("{\"class\":\"WATCH\",\"enable\":true,\"nmea\":true}\r\n" + sentence.left(30));
    gpsd.client()->write(sentence.mid(30));
    QString received;
    waitUntil([&] {
        if (port.bytesWaiting() > 0)
            received += port.readAll();
        return received.size() >= sentence.size();
    });
    EXPECT_EQ(received, QString::fromLatin1(sentence)) << "the sentence alone, CR LF as sent";

    // gpsd going away fails the port, in words that name it and its address.
    QString reason;
    QObject::connect(&port, &SerialPort::failed, [&](const QString& why) { reason = why; });
    // Fetched now, because a server that has stopped listening reports port 0.
    const quint16 gpsdPort = gpsd.port();
    gpsd.closeAll();
    ASSERT_TRUE(waitUntil([&] { return !reason.isEmpty(); }));
    EXPECT_TRUE(reason.contains(QStringLiteral("gpsd at 127.0.0.1:%1").arg(gpsdPort)))
        << reason.toStdString();
    EXPECT_FALSE(port.isOpen());
    const QJsonArray events = journal.take();
    // Exactly two events: the failure is recorded as an error alone, with no close beside it.
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ(events[0][QStringLiteral("action")].toString(), QStringLiteral("open"));
    EXPECT_EQ(events[1][QStringLiteral("action")].toString(), QStringLiteral("error"));
    EXPECT_EQ(events[1][QStringLiteral("reason")].toString(), reason);
}

TEST(GpsdPort, AGpsdThatIsNotRunningIsNamedWithItsAddress)
{
    testApplication();
    JournalOnly journal;
    QTemporaryDir prefix;
    quint16 freePort = 0;
    {
        // The probe finds a free port number and gives it up at the end of the block, so a
        // connection to it is refused at once instead of timing out.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        freePort = probe.serverPort();
    }
    ASSERT_TRUE(linkCom(prefix.path(), 1, QStringLiteral("gpsd://127.0.0.1:%1").arg(freePort)));
    ComPort port(prefix.path());
    QString error;
    EXPECT_FALSE(port.open(1, QStringLiteral("4800n81"), &error));
    // The whole message is compared: the port's name, the address tried and the cause.
    EXPECT_EQ(error, QStringLiteral("COM1 cannot be opened: gpsd at 127.0.0.1:%1 is not running (connection "
                                    "refused).")
                         .arg(freePort));
    EXPECT_FALSE(port.isOpen());
    const QJsonArray events = journal.take();
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0][QStringLiteral("reason")].toString(), error);
}

// One ComPort object is used throughout. Its first open() follows the link to the terminal, its
// second the new link to gpsd, so the choice cannot be made once and kept.
TEST(ComPort, TheLinkDecidesAtEveryOpenBetweenDeviceAndGpsd)
{
    testApplication();
    JournalOnly journal;
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path()); // COM1
    ASSERT_TRUE(receiver.isReady());
    FakeGpsd gpsd;
    ComPort port(prefix.path());
    QString error;
    ASSERT_TRUE(port.open(1, QStringLiteral("4800n81"), &error)) << error.toStdString();
    ASSERT_TRUE(receiver.send("$GPRMC,serial\r\n"));
    QString received;
    waitUntil([&] {
        received += port.readAll();
        return received.contains('\n');
    });
    EXPECT_EQ(received, QStringLiteral("$GPRMC,serial\r\n"));
    // gpsd was listening all the while, yet nobody connected to it.
    EXPECT_EQ(gpsd.client(), nullptr);

    // Relinked to gpsd: the next open connects there.
    port.close();
    // linkCom() cannot replace an entry, so the terminal's link has to go first.
    ASSERT_TRUE(QFile::remove(prefix.path() + QStringLiteral("/dosdevices/com1")));
    ASSERT_TRUE(linkCom(prefix.path(), 1, QStringLiteral("gpsd://127.0.0.1:%1").arg(gpsd.port())));
    ASSERT_TRUE(port.open(1, QStringLiteral("4800n81"), &error)) << error.toStdString();
    // client() is null until the fake has handled the connection, and the next line writes through
    // it.
    ASSERT_TRUE(waitUntil([&] { return gpsd.client() != nullptr; }));
    gpsd.client()->write("$GPRMC,gpsd\r\n");
    received.clear();
    waitUntil([&] {
        received += port.readAll();
        return received.contains('\n');
    });
    EXPECT_EQ(received, QStringLiteral("$GPRMC,gpsd\r\n"));
}

} // namespace

TEST(QtSerialPort, ALockLeftByAProgramThatHasEndedIsTakenOver)
{
    testApplication();
    QTemporaryDir prefix;
    PseudoTerminal receiver(prefix.path());
    ASSERT_TRUE(receiver.isReady());
    // Where the serial port keeps its locks: the first of these the user may write.
    QString lockFolder;
    // The order has to match the port's own search. A lock put in another folder would never be
    // looked at, and the test would pass without testing anything.
    for (const QString& folder : {QStringLiteral("/var/lock"), QStringLiteral("/run/lock"), QDir::tempPath()})
        if (QFileInfo(folder).isWritable()) {
            lockFolder = folder;
            break;
        }
    ASSERT_FALSE(lockFolder.isEmpty());
    const QString device = QFileInfo(prefix.path() + QStringLiteral("/dosdevices/com1")).symLinkTarget();
    // The lock is named after the device without "/dev/", with slashes turned into underscores:
    // /dev/pts/3 gives LCK..pts_3.
    const QString lock = lockFolder + QStringLiteral("/LCK..") + device.mid(5).replace(u'/', u'_');
    // A process number no process has: a child that has been waited for.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForFinished());
    const qint64 gone = ended.processId() ? ended.processId() : 999999;
    struct Row {
        QByteArray content;
        const char* reason;
    };
    // Two layouts of a lock file: the process number followed by lines with the program and the
    // host, and the number alone, padded with blanks to ten characters.
    const Row rows[] = {
        {QByteArray::number(gone) + "\norbelin\n" + QSysInfo::machineHostName().toLatin1() + "\n",
         "a navigator killed while it held the port"},
        {QByteArray::number(gone).rightJustified(10, ' ') + "\n", "the lock of another serial program"},
    };
    for (const Row& row : rows) {
        {
            // Written and closed within the block, so the lock is complete before the port looks
            // at it.
            QFile file(lock);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(row.content);
        }
        QtSerialPort port(prefix.path());
        QString error;
        EXPECT_TRUE(port.open(1, QStringLiteral("4800n81"), &error))
            << row.reason << ": " << error.toStdString();
        port.close();
        // Clears the way for the next row; the result is not checked, so a lock that is already
        // gone does no harm.
        QFile::remove(lock);
    }
}
