/*
 * Connects 600 clients that send nothing to a server run by serveLines, then checks that it still
 * listens and that a client coming after them gets its line through.
 */
#include "platform/sockets/LineServer.h"
#include "platform/EventPump.h"

#include "SocketCrowd.h"
#include "TestApplication.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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

    SocketCrowd crowd(path, 600);
    const QByteArray connected = crowd.waitUntilConnected();
    EXPECT_TRUE(server.isListening()) << connected.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)) << "the socket file is gone";
    // The crowd goes first, so the next client tests whether the server has recovered.
    crowd.leave();
    QLocalSocket client;
    client.connectToServer(path);
    ASSERT_TRUE(client.waitForConnected(5000));
    client.write("after the crowd\n");
    client.waitForBytesWritten(5000);
    // The server lives in this thread and reads only while events are handled here. The loop gives
    // it up to 100 rounds of at most about 50 ms.
    for (int k = 0; k < 100 && lines.isEmpty(); ++k)
        platform::waitForEvents(50);
    EXPECT_EQ(lines, QStringList{QStringLiteral("after the crowd")});
}
