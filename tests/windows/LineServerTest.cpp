#include "platform/sockets/LineServer.h"
#include "platform/EventPump.h"

#include "TestApplication.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

TEST(LineServer, ACrowdOfIdleClientsLeavesTheServerListeningAndTheNextClientIsServed)
{
    testApplication();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("lines.sock"));
    QLocalServer server;
    ASSERT_TRUE(server.listen(path));
    QStringList lines;
    platform::serveLines(server, [&](const QString& line) { lines << line; });

    // As a program that may hold few files open (1024 on many machines)
    // meets a crowd larger than that.
    QProcess crowd;
    crowd.start(QStringLiteral(TRAKON_BIN_DIR "/tests/socket_crowd"), {path, QStringLiteral("600")});
    ASSERT_TRUE(crowd.waitForStarted());
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    rlimit low = old;
    low.rlim_cur = rlim_t(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::System).size() + 200);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    while (!crowd.canReadLine() && crowd.state() == QProcess::Running)
        platform::waitForEvents(50);
    EXPECT_TRUE(server.isListening()) << crowd.readLine().toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)) << "the socket file is gone";

    crowd.closeWriteChannel();
    while (crowd.state() == QProcess::Running)
        platform::waitForEvents(50);
    QLocalSocket client;
    client.connectToServer(path);
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("after the crowd\n");
    client.waitForBytesWritten(5000);
    for (int k = 0; k < 100 && lines.isEmpty(); ++k)
        platform::waitForEvents(50);
    ::setrlimit(RLIMIT_NOFILE, &old);
    EXPECT_EQ(lines, QStringList{QStringLiteral("after the crowd")});
}
