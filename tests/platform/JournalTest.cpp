#include "platform/Platform.h"

#include "TestApplication.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Sets an environment variable for the life of the object.
class Variable {
public:
    Variable(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), saved_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~Variable()
    {
        if (wasSet_)
            qputenv(name_, saved_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

int keptEvents(const QByteArray& automationSocket)
{
    QTemporaryDir prefix;
    const Variable installation("TRAKON_PREFIX", prefix.path().toUtf8());
    const Variable automation("TRAKON_AUTOMATION", automationSocket);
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
    EXPECT_EQ(keptEvents(QByteArray()), 0) << "nobody could take them: a long drive would fill memory";
    EXPECT_EQ(keptEvents(sockets.filePath(QStringLiteral("a.sock")).toUtf8()), 3);
}
