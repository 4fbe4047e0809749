/*
 * Creates the platform with and without the automation variable and counts what its journal gives
 * back after three records: nothing without it, all three with it.
 */
#include "platform/Platform.h"

#include "EnvironmentVariable.h"
#include "TestApplication.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

int keptEvents(const char* automationSocket)
{
    QTemporaryDir prefix;
    // Both variables are in place before the platform is created and, as locals are destroyed in
    // reverse order, they outlast it.
    const EnvironmentVariable installation("TRAKON_PREFIX", prefix.path().toUtf8().constData());
    const EnvironmentVariable automation("TRAKON_AUTOMATION", automationSocket);
    const auto services = platform::createRealPlatform(QStringLiteral("orbelin"));
    for (int n = 0; n < 3; ++n)
        services->journal.record(QStringLiteral("status"), {{QStringLiteral("text"), n}});
    return int(services->journal.take().size());
}

} // namespace

TEST(Journal, OnlyAProgramWithATestPortKeepsItsEvents)
{
    testApplication();
    QTemporaryDir sockets;
    EXPECT_EQ(keptEvents(nullptr), 0) << "nobody could take them: a long drive would fill memory";
    EXPECT_EQ(keptEvents(sockets.filePath(QStringLiteral("a.sock")).toUtf8().constData()), 3);
}
