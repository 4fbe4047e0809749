/*
 * Drives a host serial device through QSerialPort, for reading only. An open turns the port number
 * into a device path, checks the line settings, clears away a lock whose process has ended, opens
 * the device and then applies the settings. Each refusal passes through one helper that journals
 * it and words it for the caller. Once the port is open, arriving bytes are announced by signal
 * and fetched by the caller, and a device that breaks closes the port before the failure is
 * announced.
 */
#include "platform/serial/QtSerialPort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <optional>

#include <utility>

namespace platform {

namespace {

// Bytes the port takes in ahead of the program: 136 s of a 4800-baud line.
constexpr qint64 ReadBufferBytes = 65536;

struct ParityChoice {
    char letter;
    QSerialPort::Parity parity;
};

constexpr ParityChoice Parities[] = {
    {'n', QSerialPort::NoParity},   {'e', QSerialPort::EvenParity},  {'o', QSerialPort::OddParity},
    {'m', QSerialPort::MarkParity}, {'s', QSerialPort::SpaceParity},
};

QSerialPort::Parity parityOf(char letter)
{
    for (const auto& choice : Parities)
        if (choice.letter == letter)
            return choice.parity;
    // Not reached for settings that parseLineSettings accepted, as it lets through the same five
    // letters.
    return QSerialPort::NoParity;
}

// The lock a serial program leaves for a device ("LCK..pts_3"), in the
// folder the serial port keeps its locks in (the first of these the user may
// write, as the port itself chooses it), when the process it names is gone.
struct StaleLock {
    QString path;
    qint64 process = 0;
};

// Finds the lock file by rebuilding its name, reads the process number from its first line and
// asks the system whether that process still exists. Gives nothing when no folder fits, the file
// cannot be read, the line is not a positive number or the process may still be running, so a lock
// in doubt is left alone.
std::optional<StaleLock> staleLockOf(const QString& device)
{
    static const QString Folders[] = {QStringLiteral("/var/lock"), QStringLiteral("/etc/locks"),
                                      QStringLiteral("/var/spool/locks"), QStringLiteral("/var/spool/uucp"),
                                      QDir::tempPath()};
    QString folder;
    for (const QString& candidate : Folders) {
        const QFileInfo info(candidate);
        if (info.isReadable() && info.isWritable() && info.isExecutable()) {
            folder = candidate;
            break;
        }
    }
    // "/dev/pts/3" becomes "pts/3" and then "pts_3", so the lock looked for is "LCK..pts_3". A
    // device outside /dev/ goes by its bare file name.
    const QString deviceName =
        device.startsWith(QStringLiteral("/dev/")) ? device.mid(5) : QFileInfo(device).fileName();
    QFile lock(folder + QStringLiteral("/LCK..") + QString(deviceName).replace(u'/', u'_'));
    if (folder.isEmpty() || !lock.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Both forms name the process on the first line: ours ("1234\nname\nhost")
    // and the old one of other serial programs ("      1234").
    bool number = false;
    const qint64 process = lock.readLine(64).trimmed().toLongLong(&number);
    // Signal 0 delivers nothing and just tests for the process. Success means it runs, and an
    // error such as EPERM means it exists but belongs to another user; ESRCH alone proves that it
    // is gone. The test for a positive number comes first because kill takes zero and negative
    // numbers as process groups.
    if (!number || process <= 0 || ::kill(pid_t(process), 0) == 0 || errno != ESRCH)
        return std::nullopt;
    return StaleLock{lock.fileName(), process};
}

} // namespace

QtSerialPort::QtSerialPort(QString prefix, QObject* parent) : SerialPort(parent), prefix_(std::move(prefix))
{
    connect(&port_, &QSerialPort::readyRead, this, &SerialPort::dataArrived);
    connect(&port_, &QSerialPort::errorOccurred, this, &QtSerialPort::onError);
}

QtSerialPort::~QtSerialPort()
{
    port_.close();
}

// Journals under name_ and settings_, so open must set both before its first refusal. It returns
// false so that open can return its result directly.
bool QtSerialPort::refuse(const QString& reason, QString* error)
{
    journalSerial(QStringLiteral("error"), portName(), settings_, reason);
    if (error)
        *error = reason;
    return false;
}

bool QtSerialPort::open(int portNumber, const QString& settings, QString* error)
{
    // Comes before name_ and settings_ change, so that the close event carries the port and
    // settings it was opened with.
    close();
    name_ = serialPortName(portNumber);
    settings_ = settings;
    const QString& name = name_;
    device_ = serialDevicePath(prefix_, portNumber);
    const QString& device = device_;
    if (device.isEmpty())
        return refuse(QStringLiteral("There is no serial port %1.").arg(name), error);
    const auto line = parseLineSettings(settings);
    if (!line)
        return refuse(QStringLiteral("%1 cannot be opened: the line settings \"%2\" cannot be used.")
                          .arg(name, settings),
                      error);
    if (!QFileInfo::exists(device))
        return refuse(QStringLiteral("%1 cannot be opened: the device %2 does not exist (no such device).")
                          .arg(name, device),
                      error);

    // A lock left by a program that was killed keeps nobody off the port.
    const std::optional<StaleLock> stale = staleLockOf(QFileInfo(device).canonicalFilePath());
    // The result is not checked here: if the lock is still there after a failed open, the
    // permission branch below reports it.
    if (stale)
        QFile::remove(stale->path);
    port_.setPortName(device);
    // A reader that falls behind leaves the rest in the device, which holds
    // the line back, instead of taking it all into memory.
    port_.setReadBufferSize(ReadBufferBytes);
    if (!port_.open(QIODevice::ReadOnly)) {
        // A permission error has three causes, told apart from the most specific to the least: the
        // user may not read the device, a dead process's lock could not be removed, or, when
        // neither holds, another program has the port. The last branch must stay behind the other
        // two, or it would hide their advice.
        const auto code = port_.error();
        if (code == QSerialPort::DeviceNotFoundError)
            return refuse(
                QStringLiteral("%1 cannot be opened: the device %2 does not exist (no such device).")
                    .arg(name, device),
                error);
        if (code == QSerialPort::PermissionError && !QFileInfo(device).isReadable())
            return refuse(
                QStringLiteral("%1 cannot be opened: no permission to use %2. Serial devices belong "
                               "to the dialout group: add the user to it (sudo adduser $USER dialout) "
                               "and log in again.")
                    .arg(name, device),
                error);
        if (code == QSerialPort::PermissionError && stale && QFile::exists(stale->path))
            return refuse(
                QStringLiteral("%1 cannot be opened: the lock %2 of process %3, which has ended, "
                               "cannot be removed by this user. Ask the administrator to delete it.")
                    .arg(name, stale->path)
                    .arg(stale->process),
                error);
        if (code == QSerialPort::PermissionError)
            return refuse(QStringLiteral("%1 cannot be opened: %2 is busy, in use by another program.")
                              .arg(name, device),
                          error);
        return refuse(QStringLiteral("%1 cannot be opened: %2.").arg(name, port_.errorString()), error);
    }
    // The chain stops at the first setting the device turns down. The cast is sound because the
    // parser allows 5 to 8 data bits, which are the values of QSerialPort's own constants.
    const bool accepted =
        port_.setBaudRate(line->baudRate) && port_.setDataBits(QSerialPort::DataBits(line->dataBits)) &&
        port_.setParity(parityOf(line->parity)) &&
        port_.setStopBits(line->stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!accepted) {
        // Closes port_ itself instead of calling close(), which would journal a close for a port
        // that was never journalled as open.
        port_.close();
        return refuse(QStringLiteral("%1 cannot be opened: %2 does not accept the line settings \"%3\".")
                          .arg(name, device, settings),
                      error);
    }
    journalSerial(QStringLiteral("open"), name, settings_);
    return true;
}

void QtSerialPort::close()
{
    // A second close, or one after onError has already closed the port, adds no event to the
    // journal.
    if (!port_.isOpen())
        return;
    port_.close();
    journalSerial(QStringLiteral("close"), portName(), settings_);
}

bool QtSerialPort::isOpen() const
{
    return port_.isOpen();
}

qint64 QtSerialPort::bytesWaiting()
{
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

QString QtSerialPort::readAll()
{
    // Latin-1 turns each byte into one character, so the text is as long as the number of bytes
    // read and no byte value is lost.
    return port_.isOpen() ? QString::fromLatin1(port_.readAll()) : QString();
}

QString QtSerialPort::portName() const
{
    return name_;
}

void QtSerialPort::onError(QSerialPort::SerialPortError code)
{
    // Open failures are reported by open; only a port that breaks while open
    // fails here.
    if (!port_.isOpen() || (code != QSerialPort::ResourceError && code != QSerialPort::ReadError))
        return;
    // Worded before the port is closed, since closing a QIODevice resets its error string.
    const QString reason =
        code == QSerialPort::ResourceError
            ? QStringLiteral("The connection to %1 broke off: the device %2 is gone.")
                  .arg(portName(), device_)
            : QStringLiteral("Reading from %1 failed: %2.").arg(portName(), port_.errorString());
    // Closed before the signal goes out, so handlers of failed find isOpen() false and may open
    // the port again.
    port_.close();
    journalSerial(QStringLiteral("error"), portName(), settings_, reason);
    emit failed(reason);
}

} // namespace platform
