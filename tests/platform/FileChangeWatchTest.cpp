/*
 * Checks that a watched file counts as changed after a rewrite, a replacement, a removal, a
 * renaming or a new time stamp, and that reading it does not count. One FileChangeWatch serves all
 * the steps, so each watch() has to clear the change the step before left behind.
 */
#include "platform/files/FileChangeWatch.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

using platform::FileChangeWatch;

namespace {

void write(const QString& path, const QByteArray& bytes)
{
    // WriteOnly empties an existing file, and the destructor closes it, so the bytes are written
    // out before the caller goes on.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(FileChangeWatch, AWatchedFileIsUnchangedUntilSomethingHappensToIt)
{
    QTemporaryDir folder;
    const QString watched = folder.filePath(QStringLiteral("52.WAV"));
    const QString other = folder.filePath(QStringLiteral("53.WAV"));
    const QString moved = folder.filePath(QStringLiteral("54.WAV"));
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"written again", [&] { write(watched, "b"); }},
        {"replaced by a rename",
         [&] {
             write(other, "c");
             // std::rename puts the new file over the watched one; QFile::rename would refuse an
             // existing target.
             ASSERT_EQ(
                 std::rename(QFile::encodeName(other).constData(), QFile::encodeName(watched).constData()),
                 0);
         }},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(watched)); }},
        {"renamed away", [&] { ASSERT_TRUE(QFile::rename(watched, moved)); }},
        {"its time set",
         [&] {
             // ReadWrite keeps the content, so the time, five seconds ahead, is what differs.
             QFile file(watched);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                          QFileDevice::FileModificationTime));
         }},
    };
    FileChangeWatch changes;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // QFile::rename refuses a name already taken, so the moved file goes before each step.
        QFile::remove(moved);
        write(watched, "a");
        ASSERT_TRUE(changes.watch(watched));
        {
            QFile file(watched);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), "a");
        }
        EXPECT_TRUE(changes.unchanged(watched)) << "reading it changes nothing";
        step.change();
        EXPECT_FALSE(changes.unchanged(watched));
        EXPECT_FALSE(changes.unchanged(watched)) << "and it stays changed until watched again";
    }
    EXPECT_FALSE(changes.unchanged(folder.filePath(QStringLiteral("55.WAV")))) << "never watched";
    EXPECT_FALSE(changes.watch(folder.filePath(QStringLiteral("55.WAV")))) << "no such file";
}
