/*
 * Checks that openRegularFile() opens an ordinary file for reading and turns down a FIFO, a
 * folder, a device and a missing path, giving the reason in words.
 */
#include "platform/files/RegularFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(RegularFile, OpensAFileWholeAndRefusesEveryOtherKindAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString plain = dir.filePath(QStringLiteral("plain"));
    {
        // Closed at the end of the block, so the bytes are written out before the file is opened
        // again.
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("bytes");
    }
    QFile file(plain);
    QString reason;
    ASSERT_TRUE(platform::openRegularFile(file, &reason)) << reason.toStdString();
    EXPECT_EQ(file.size(), 5);
    EXPECT_EQ(file.readAll(), QByteArray("bytes"));

    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Nobody writes to this FIFO: a plain blocking open for reading would wait on it for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        const char* reason;
    } rows[] = {
        {fifo, "it is a FIFO, not a file"},
        {dir.path(), "it is a folder, not a file"},
        {QStringLiteral("/dev/null"), "it is a character device, not a file"},
        {dir.filePath(QStringLiteral("missing")), "No such file or directory"},
    };
    for (const auto& row : rows) {
        QFile other(row.path);
        EXPECT_FALSE(platform::openRegularFile(other, &reason)) << row.path.toStdString();
        EXPECT_EQ(reason, QLatin1String(row.reason)) << row.path.toStdString();
        EXPECT_FALSE(other.isOpen());
    }
}
