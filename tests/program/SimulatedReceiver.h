#pragma once
// gpssim as the receiver of an installation: started with its options and
// linked as COMn of the installation's prefix, ended with SIGTERM (it then
// removes its link). Header-only, shared by the whole-program tests and the
// benchmarks.

#include <QProcess>
#include <QStringList>

namespace driver {

class SimulatedReceiver {
public:
    ~SimulatedReceiver() { stop(); }

    // Starts gpssim with arguments plus the link as COM<port> under prefix;
    // true once the link is made.
    bool start(const QString& gpssim, const QString& prefix, const QStringList& arguments, int port = 1)
    {
        process_.setProcessChannelMode(QProcess::SeparateChannels);
        process_.start(gpssim, arguments + QStringList{QStringLiteral("--prefix"), prefix,
                                                       QStringLiteral("--com"), QString::number(port)});
        if (!process_.waitForStarted(10000))
            return false;
        // First the device, then "linked as ...".
        while (process_.waitForReadyRead(10000) || process_.canReadLine()) {
            while (process_.canReadLine()) {
                const QByteArray line = process_.readLine().trimmed();
                if (line.startsWith("linked as "))
                    return true;
                announced_ << QString::fromLocal8Bit(line);
            }
            if (process_.state() == QProcess::NotRunning)
                return false;
        }
        return false;
    }

    // What gpssim said before the link: its device, and with --gpsd the
    // gpsd that reads it ("gpsd://127.0.0.1:PORT reads it (gpsd process N)").
    const QStringList& announced() const { return announced_; }

    // Without an event loop in the caller the process's end is only seen
    // when asked for.
    bool running()
    {
        if (process_.state() != QProcess::NotRunning)
            process_.waitForFinished(0);
        return process_.state() != QProcess::NotRunning;
    }
    qint64 pid() const { return process_.processId(); }

    // Waits for gpssim to end by itself; whether it did with exit code 0.
    bool waitForEnd(int timeoutMs)
    {
        if (running() && !process_.waitForFinished(timeoutMs))
            return false;
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    }
    // What gpssim wrote to its standard error so far.
    QByteArray messages() { return process_.readAllStandardError(); }

    void stop()
    {
        if (!running())
            return;
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

private:
    QProcess process_;
    QStringList announced_;
};

} // namespace driver
