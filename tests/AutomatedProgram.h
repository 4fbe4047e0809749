#pragma once
// One of our programs started as a process under automation, on a prefix of
// the test's, and driven through its automation port (AUTOMATION.md): one
// command a line out, one JSON reply a line back. Blocking calls, so a test
// needs no event loop of its own.

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

class AutomatedProgram {
public:
    static constexpr int ReplyTimeoutMs = 20000;

    ~AutomatedProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(ReplyTimeoutMs);
        }
    }

    // Starts program (a host path) with its automation socket at socketPath,
    // the clock at clock, silent audio and the offscreen screen (qpa names
    // it); true once the port answers.
    bool start(const QString& program, const QString& prefix, const QString& socketPath,
               const QDateTime& clock, const QString& qpa = "offscreen")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TRAKON_PREFIX", prefix);
        env.insert("TRAKON_AUTOMATION", socketPath);
        env.insert("TRAKON_CLOCK", clock.toString("yyyy-MM-ddTHH:mm:ss"));
        env.insert("TRAKON_AUDIO", "silent");
        env.insert("QT_QPA_PLATFORM", qpa);
        process_.setProcessEnvironment(env);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(program, {});
        if (!process_.waitForStarted(ReplyTimeoutMs))
            return false;
        for (int attempt = 0; attempt < ReplyTimeoutMs / 50; ++attempt) {
            socket_.connectToServer(socketPath);
            if (socket_.waitForConnected(1000))
                return true;
            if (process_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(50);
        }
        return false;
    }

    // The reply to one command; an empty object when none came.
    QJsonObject send(const QString& command)
    {
        socket_.write(command.toUtf8() + '\n');
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(ReplyTimeoutMs)) {
        }
        while (!socket_.canReadLine())
            if (!socket_.waitForReadyRead(ReplyTimeoutMs)) {
                ADD_FAILURE() << "no reply to " << command.toStdString();
                return {};
            }
        return QJsonDocument::fromJson(socket_.readLine()).object();
    }

    // A command that must succeed.
    QJsonObject must(const QString& command)
    {
        const QJsonObject reply = send(command);
        EXPECT_TRUE(reply.value("ok").toBool())
            << command.toStdString() << ": " << reply.value("error").toString().toStdString();
        return reply;
    }

    QJsonObject vars() { return must("state").value("vars").toObject(); }
    QJsonObject widget(const QString& name)
    {
        return must("state").value("widgets").toObject().value(name).toObject();
    }
    // The journal's events of one type since the last call of events().
    QJsonArray events(const QString& type)
    {
        QJsonArray picked;
        for (const auto& event : must("events").value("events").toArray())
            if (event.toObject().value("type").toString() == type)
                picked.append(event);
        return picked;
    }

    // Waits for the program to end; its exit code, -1 when it did not end
    // normally in time.
    int waitForExit(int timeoutMs = ReplyTimeoutMs)
    {
        if (!process_.waitForFinished(timeoutMs) || process_.exitStatus() != QProcess::NormalExit)
            return -1;
        return process_.exitCode();
    }

    void terminate() { process_.terminate(); }
    qint64 processId() const { return process_.processId(); }

private:
    QProcess process_;
    QLocalSocket socket_;
};
