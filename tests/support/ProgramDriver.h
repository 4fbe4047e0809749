#pragma once
// Drives a program of ours as a process through its automation port: an
// installation made on a temporary prefix, the program started in its
// installation folder with the automation variables, and a blocking client
// of the port (one command out, one JSON reply back). Header-only, so that
// the whole-program tests of both programs and the benchmarks share it.

#include "RecordBytes.h"

#include "navigator/voice/PromptWave.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <map>
#include <vector>

#include <csignal>
#include <sys/prctl.h>

#include <gtest/gtest.h>

namespace driver {

// Long enough for a loaded machine; a reply normally takes microseconds.
inline constexpr int ReplyTimeoutMs = 20000;

// An installation on C: as the navigator expects it: the program file (a
// link to the built program), the settings record, the prompt sets of both
// languages and any further program links.
class Installation {
public:
    Installation() { QDir(root()).mkpath(QStringLiteral("drive_c/TRAKON")); }

    QString root() const { return prefix_.path(); }
    QString hostPath(const QString& relative) const { return root() + u'/' + relative; }
    QString trakonFolder() const { return hostPath(QStringLiteral("drive_c/TRAKON")); }

    void write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = hostPath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(hostPath(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void remove(const QString& relative) const { QFile::remove(hostPath(relative)); }
    // A program link: relative name -> host program.
    void link(const QString& relative, const QString& program) const
    {
        QFile::remove(hostPath(relative));
        QFile::link(program, hostPath(relative));
    }

    // The settings record: filler "#" with the given fields (recordBytes).
    void writeRecord(const std::map<QString, QString>& fields) const
    {
        write(recordFile(), recordBytes(fields));
    }
    static QString recordFile() { return QStringLiteral("drive_c/WINDOWS/QUIMBLE.DLL"); }

    // Every prompt the navigator plays or reads, in both sound folders: valid
    // PCM files of the given play time.
    void writePrompts(int playMs = 100) const
    {
        static const char* const names[] = {"Welkom5",  "Navig1", "Navig2", "Route1", "Route2", "Instel1",
                                            "Totziens", "Mzoom0", "Mzoom1", "Mzoom2", "Mzoom3", "Mzoom4",
                                            "Mzoom5",   "kmh",    "mph",    "kts",    "Koers",  "Graden",
                                            "Positie",  "Komma",  "RXfout1"};
        const QByteArray file = voice::promptWaveFile(
            QByteArray(voice::PromptSampleRate * playMs / 1000, char(voice::SilentSample)));
        for (const char* folder : {"SOUND", "GELUID"})
            for (const char* name : names)
                write(QStringLiteral("drive_c/TRAKON/%1/%2.WAV")
                          .arg(QLatin1String(folder), QLatin1String(name)),
                      file);
    }

private:
    QTemporaryDir prefix_;
};

// One program under automation.
class Program {
public:
    ~Program() { stop(); }

    // Starts program in folder with the automation socket beside the
    // installation; extra: more environment (NAME=value).
    bool start(const QString& program, const Installation& installation, const QString& folder,
               const QStringList& extra = {})
    {
        socketPath_ = installation.hostPath(QStringLiteral("a.sock"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TRAKON_PREFIX"), installation.root());
        env.insert(QStringLiteral("TRAKON_AUTOMATION"), socketPath_);
        env.insert(QStringLiteral("TRAKON_CLOCK"), QStringLiteral("2026-02-03T09:05:07"));
        env.insert(QStringLiteral("TRAKON_AUDIO"), QStringLiteral("silent"));
        // Offscreen unless the caller chose a platform (a benchmark under Xvfb).
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        for (const QString& setting : extra)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        process_.setProcessEnvironment(env);
        process_.setWorkingDirectory(folder);
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.setProgram(program);
        // A test that dies takes its program with it: an orphan would keep
        // the test's output open and hold the test run until its time-out.
        process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        started_.start();
        process_.start();
        if (!process_.waitForStarted(ReplyTimeoutMs))
            return false;
        return connect();
    }

    // Connects to the port of a program that another program started (the
    // settings program that the navigator's SETUP runs).
    bool attach(const QString& socketPath)
    {
        socketPath_ = socketPath;
        attached_ = true;
        started_.start();
        return connect();
    }

    // Milliseconds since the start.
    qint64 elapsedMs() const { return started_.elapsed(); }
    qint64 pid() const { return process_.processId(); }

    // Sends a command; its reply, or {"ok": false, "error": ...} when the
    // program gave none.
    QJsonObject send(const QString& command)
    {
        if (socket_.state() != QLocalSocket::ConnectedState)
            return failure(QStringLiteral("not connected"));
        socket_.write(command.toUtf8() + '\n');
        socket_.flush();
        while (!socket_.canReadLine())
            if (!socket_.waitForReadyRead(ReplyTimeoutMs))
                return failure(QStringLiteral("no reply to ") + command);
        return QJsonDocument::fromJson(socket_.readLine()).object();
    }
    // A command that must succeed: the test fails, naming the command and
    // the program's error, when it does not.
    QJsonObject must(const QString& command)
    {
        const QJsonObject reply = send(command);
        EXPECT_TRUE(reply.value(QStringLiteral("ok")).toBool())
            << command.toStdString() << ": " << reply.value(QStringLiteral("error")).toString().toStdString();
        return reply;
    }

    QJsonObject state() { return send(QStringLiteral("state")); }
    QJsonObject vars() { return state().value(QStringLiteral("vars")).toObject(); }
    QJsonObject widget(const QString& name)
    {
        return state().value(QStringLiteral("widgets")).toObject().value(name).toObject();
    }

    // The journal since the program started, or its events of one type.
    // The port hands out each event once; the driver keeps them, so every
    // call sees the whole journal. from: a mark(), to see only what came
    // after it.
    QJsonArray events(const QString& type = {}, qsizetype from = 0)
    {
        fetchJournal();
        QJsonArray out;
        for (qsizetype i = from; i < journal_.size(); ++i)
            if (type.isEmpty() || journal_[i].toObject().value(QStringLiteral("type")).toString() == type)
                out.append(journal_[i]);
        return out;
    }
    // The journal's length now, for events(type, mark) later.
    qsizetype mark()
    {
        fetchJournal();
        return journal_.size();
    }
    QStringList statusTexts()
    {
        QStringList out;
        for (const auto& event : events(QStringLiteral("status")))
            out << event.toObject().value(QStringLiteral("text")).toString();
        return out;
    }
    QStringList prompts()
    {
        QStringList out;
        for (const auto& event : events(QStringLiteral("prompt")))
            out << event.toObject().value(QStringLiteral("path")).toString();
        return out;
    }

    // Asks until ready() holds or timeoutMs pass; whether it held.
    bool waitFor(const std::function<bool()>& ready, int timeoutMs = ReplyTimeoutMs)
    {
        QElapsedTimer waited;
        waited.start();
        while (!ready()) {
            if (waited.elapsed() > timeoutMs || (!attached_ && process_.state() == QProcess::NotRunning))
                return false;
            QThread::msleep(20);
        }
        return true;
    }
    // The window is up when the status line asks for a map.
    bool waitForWindow()
    {
        return waitFor([this] {
            const QString status = widget(QStringLiteral("Label6")).value(QStringLiteral("text")).toString();
            return status == u"  PLEASE LOAD A MAP" || status == u"  LAAD S.V.P. KAART";
        });
    }

    // Waits for the process to end; its exit code, -1 when it did not end.
    int waitForExit(int timeoutMs = ReplyTimeoutMs)
    {
        if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs))
            return -1;
        return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Asks the program to end, as the system does at shut-down (SIGTERM).
    void terminate() { process_.terminate(); }

    void stop()
    {
        socket_.abort();
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(ReplyTimeoutMs);
        }
    }

private:
    void fetchJournal()
    {
        const QJsonObject reply = send(QStringLiteral("events"));
        for (const auto& event : reply.value(QStringLiteral("events")).toArray())
            journal_.append(event);
    }
    bool connect()
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < ReplyTimeoutMs) {
            socket_.connectToServer(socketPath_);
            if (socket_.waitForConnected(1000))
                return true;
            socket_.abort();
            if (!attached_ && process_.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(5);
        }
        return false;
    }
    static QJsonObject failure(const QString& error)
    {
        return {{QStringLiteral("ok"), false}, {QStringLiteral("error"), error}};
    }

    QProcess process_;
    QLocalSocket socket_;
    QString socketPath_;
    bool attached_ = false; // to a process started by someone else
    QElapsedTimer started_;
    QJsonArray journal_;
};

// A size in kB from a process's status ("VmRSS", "VmStk"); 0 when it
// cannot be read.
inline long statusKb(qint64 pid, const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray name = field + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name))
            return line.mid(name.size()).trimmed().split(' ').value(0).toLong();
    return 0;
}
// Resident memory of a process in kB.
inline long residentKb(qint64 pid)
{
    return statusKb(pid, "VmRSS");
}
// How far the main thread's stack has ever grown, in kB: it never shrinks,
// so it shows the deepest call stack the process has had.
inline long stackKb(qint64 pid)
{
    return statusKb(pid, "VmStk");
}
// The files (and sockets, pipes) a process holds open.
inline int openFiles(qint64 pid)
{
    return int(
        QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::System).size());
}

} // namespace driver
