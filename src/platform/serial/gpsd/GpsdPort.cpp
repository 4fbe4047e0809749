/*
 * Reads NMEA sentences from a gpsd over TCP as if they came from a serial port. An open connects,
 * waits for the connection and sends the watch request; from then on socket bytes pass through
 * stream_ into waiting_, where the program reads them. open_ decides whether socket signals count:
 * it is set last when opening and cleared first when closing or breaking, so signals raised by
 * those steps themselves are ignored.
 */
#include "platform/serial/gpsd/GpsdPort.h"

#include <utility>

namespace platform {

namespace {

// Longest wait for gpsd to take the connection; a gpsd on this machine
// answers at once, one across a network within a second.
constexpr int ConnectMs = 5000;
// Sentences held for the program: 136 s of a 4800-baud line. Beyond that
// the rest stays with the socket and then with gpsd.
constexpr qint64 WaitingBytes = 65536;

} // namespace

GpsdPort::GpsdPort(QString prefix, QObject* parent) : SerialPort(parent), prefix_(std::move(prefix))
{
    // Caps what the socket takes in, so that a slow reader holds the sender back instead of
    // filling memory.
    socket_.setReadBufferSize(WaitingBytes);
    connect(&socket_, &QTcpSocket::readyRead, this, &GpsdPort::takeArrived);
    connect(&socket_, &QTcpSocket::disconnected, this, &GpsdPort::broke);
    connect(&socket_, &QTcpSocket::errorOccurred, this, &GpsdPort::broke);
}

GpsdPort::~GpsdPort()
{
    // Cleared first, so that a disconnect signalled by abort() does not make broke() report a
    // failure during destruction.
    open_ = false;
    socket_.abort();
}

bool GpsdPort::refuse(const QString& reason, QString* error)
{
    // Drops a connection that is half made or could not be used. The reason was put into words
    // before this call, so the abort cannot change it.
    socket_.abort();
    journalSerial(QStringLiteral("error"), portName(), settings_, reason);
    if (error)
        *error = reason;
    return false;
}

QString GpsdPort::connectionTrouble() const
{
    const QString where = QStringLiteral("gpsd at %1").arg(address_.text());
    switch (socket_.error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("%1 is not running (connection refused)").arg(where);
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("the host of %1 is not known").arg(where);
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("%1 does not answer").arg(where);
    default:
        return QStringLiteral("%1 cannot be reached: %2").arg(where, socket_.errorString());
    }
}

bool GpsdPort::open(int portNumber, const QString& settings, QString* error)
{
    close();
    name_ = serialPortName(portNumber);
    settings_ = settings;
    waiting_.clear();
    // A fresh stream, so that nothing kept from the previous connection runs into the new one.
    stream_ = GpsdStream();
    const std::optional<GpsdAddress> address = gpsdAddressOf(prefix_, portNumber);
    if (!address)
        return refuse(QStringLiteral("%1 does not name a gpsd.").arg(name_), error);
    address_ = *address;

    socket_.connectToHost(address_.host, address_.port);
    // Blocks the caller until the connection stands or the time is up. A failure signalled
    // meanwhile finds open_ false, so it is reported once, by the return value.
    if (!socket_.waitForConnected(ConnectMs))
        return refuse(QStringLiteral("%1 cannot be opened: %2.").arg(name_, connectionTrouble()), error);
    if (socket_.write(GpsdWatchRawNmea) < 0 || !socket_.flush())
        return refuse(QStringLiteral("%1 cannot be opened: %2.").arg(name_, connectionTrouble()), error);
    open_ = true;
    journalSerial(QStringLiteral("open"), name_, settings_);
    return true;
}

void GpsdPort::close()
{
    if (!open_)
        return;
    open_ = false;
    socket_.abort();
    waiting_.clear();
    journalSerial(QStringLiteral("close"), portName(), settings_);
}

bool GpsdPort::isOpen() const
{
    return open_;
}

void GpsdPort::takeArrived()
{
    if (!open_ || waiting_.size() >= WaitingBytes)
        return;
    // Reads no more than the room left: with 65000 bytes waiting, at most 536. The check above
    // keeps this length positive, and the rest stays in the socket.
    const QByteArray sentences = stream_.take(socket_.read(WaitingBytes - waiting_.size()));
    if (sentences.isEmpty())
        return;
    waiting_ += sentences;
    emit dataArrived();
}

qint64 GpsdPort::bytesWaiting()
{
    // Bytes may have reached the socket while takeArrived was turning them away, so an empty store
    // looks there again before it reports nothing.
    if (open_ && waiting_.isEmpty())
        takeArrived();
    return waiting_.size();
}

QString GpsdPort::readAll()
{
    if (open_ && waiting_.isEmpty())
        takeArrived();
    const QString text = QString::fromLatin1(waiting_);
    // Emptied before the refill below, which appends its sentences to waiting_ for the next read.
    waiting_.clear();
    // What the socket held back while the program was behind.
    if (open_ && socket_.bytesAvailable() > 0)
        takeArrived();
    return text;
}

QString GpsdPort::portName() const
{
    return name_;
}

void GpsdPort::broke()
{
    // Only a connection that breaks while open fails here; open reports its own.
    if (!open_)
        return;
    const QString reason = QStringLiteral("The connection to gpsd at %1 on %2 broke off: gpsd has gone away.")
                               .arg(address_.text(), name_);
    // A lost connection can raise both errorOccurred and disconnected, and abort() may signal too.
    // Clearing open_ first lets just the first of them through, so failed is emitted once, on a
    // port that is already closed.
    open_ = false;
    socket_.abort();
    waiting_.clear();
    journalSerial(QStringLiteral("error"), portName(), settings_, reason);
    emit failed(reason);
}

} // namespace platform
