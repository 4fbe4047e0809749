// Each tool given a FIFO, a device or a folder where it reads a file: a
// clear message at once, not a wait for a writer that never comes or a read
// that never ends.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString Bin = QStringLiteral(TRAKON_BIN_DIR "/src/");

TEST(NotAFile, EveryToolSaysWhatItWasGivenAndEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString fifo = dir.filePath(QStringLiteral("given.map"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = dir.filePath(QStringLiteral("folder.map"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        QString given;
        const char* said;
    } kinds[] = {
        {fifo, "it is a FIFO, not a file"},
        {QStringLiteral("/dev/zero"), "it is a character device, not a file"},
        {folder, "it is a folder, not a file"},
    };
    const struct {
        const char* tool;
        QStringList before; // the arguments before the file
        QStringList after;
    } tools[] = {
        {"trakon-route", {}, {}},
        {"trakon-route", {QStringLiteral("--csv")}, {}},
        {"freespeech", {QStringLiteral("--recognise")}, {}},
        {"trakon-mapimport", {}, {}},
        {"gpssim", {QStringLiteral("--log")}, {QStringLiteral("--fixes"), QStringLiteral("1")}},
        {"gpssim", {QStringLiteral("--route")}, {QStringLiteral("--fixes"), QStringLiteral("1")}},
    };
    for (const auto& tool : tools) {
        for (const auto& kind : kinds) {
            const QStringList args = tool.before + QStringList{kind.given} + tool.after;
            SCOPED_TRACE((QString::fromLatin1(tool.tool) + u' ' + args.join(u' ')).toStdString());
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(Bin + QLatin1String(tool.tool), args);
            // A tool that waits on the FIFO never ends on its own.
            if (!p.waitForFinished(20000)) {
                p.kill();
                p.waitForFinished();
                ADD_FAILURE() << "the tool waits";
                continue;
            }
            const QString said = QString::fromLocal8Bit(p.readAll());
            EXPECT_NE(p.exitCode(), 0) << said.toStdString();
            EXPECT_TRUE(said.contains(QLatin1String(kind.said))) << said.toStdString();
        }
    }
}

} // namespace
