// A build as a packager or a user configures it (any build type, plain
// cmake) keeps the warnings but does not stop on one: a newer compiler's
// false alarm must not fail their build. Our own test builds make every
// warning an error.

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString SourceDir = QStringLiteral(TRAKON_TEST_DATA "/../..");

struct Configured {
    int code = -1;
    QString output;
    int commands = 0; // compile commands of our own code
    int withWall = 0;
    int withWerror = 0;
};

Configured configure(const QStringList& options)
{
    QTemporaryDir build;
    Configured c;
    QProcess cmake;
    cmake.setProcessChannelMode(QProcess::MergedChannels);
    cmake.start(QStringLiteral("cmake"), QStringList{QStringLiteral("-S"), SourceDir, QStringLiteral("-B"),
                                                     build.path(), QStringLiteral("-DTRAKON_BENCH=OFF")} +
                                             options);
    if (!cmake.waitForFinished(120000))
        return c;
    c.code = cmake.exitCode();
    c.output = QString::fromLocal8Bit(cmake.readAll());
    QFile commands(build.filePath(QStringLiteral("compile_commands.json")));
    if (!commands.open(QIODevice::ReadOnly))
        return c;
    for (const QJsonValue& entry : QJsonDocument::fromJson(commands.readAll()).array()) {
        const QString file = entry.toObject().value(QStringLiteral("file")).toString();
        if (file.contains(QStringLiteral("_autogen/")))
            continue;
        const QString command = entry.toObject().value(QStringLiteral("command")).toString();
        ++c.commands;
        c.withWall += command.contains(QStringLiteral(" -Wall"));
        c.withWerror += command.contains(QStringLiteral(" -Werror"));
    }
    return c;
}

TEST(BuildType, WarningsAreErrorsOnlyInOurOwnBuilds)
{
    const struct {
        const char* why;
        QStringList options;
        bool errors;
    } cases[] = {
        {"a packager's Release build", {QStringLiteral("-DCMAKE_BUILD_TYPE=Release")}, false},
        {"a user's build of no given type", {}, false},
        {"our own test build", {QStringLiteral("-DTRAKON_WERROR=ON")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        const Configured r = configure(c.options);
        ASSERT_EQ(r.code, 0) << r.output.toStdString();
        ASSERT_GT(r.commands, 50);
        EXPECT_EQ(r.withWall, r.commands) << "some code builds without the usual warnings";
        EXPECT_EQ(r.withWerror, c.errors ? r.commands : 0);
    }
}

} // namespace
