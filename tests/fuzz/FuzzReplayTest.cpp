// Every file under tests/data/fuzz/<target>/ through the entry its fuzz
// program runs: the inputs that once crashed, hung or leaked a reader, and
// seeds that reach the corners of a format. A reader that breaks again
// aborts this test with the target's message.
#include "FuzzTargets.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

TEST(FuzzReplay, EveryRegressionFileGoesThroughItsTargetAgain)
{
    const QDir root(QStringLiteral(TRAKON_TEST_DATA "/fuzz"));
    int replayed = 0;
    for (const fuzz::Target& target : fuzz::targets()) {
        const QDir folder(root.filePath(QString::fromLatin1(target.name)));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
            SCOPED_TRACE(folder.filePath(name).toStdString());
            const QByteArray bytes = bytesOf(folder.filePath(name));
            EXPECT_EQ(target.entry(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                   std::size_t(bytes.size())),
                      0);
            ++replayed;
        }
    }
    // The folders are there: an empty replay would prove nothing.
    EXPECT_GT(replayed, 0);
}

TEST(FuzzReplay, EveryFolderNamesATarget)
{
    // A regression file in a misspelt folder would never be replayed.
    const QDir root(QStringLiteral(TRAKON_TEST_DATA "/fuzz"));
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool known = false;
        for (const fuzz::Target& target : fuzz::targets())
            known = known || folder == QLatin1String(target.name);
        EXPECT_TRUE(known) << folder.toStdString();
    }
}

} // namespace
