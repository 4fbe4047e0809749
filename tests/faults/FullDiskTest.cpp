// A full disk and a read-only folder under every write of user data: a
// small tmpfs mounted by the test (root only; skipped with the reason
// where mounting is not allowed). Each write fails with a message, the old
// file stays byte for byte, and nothing half-written is left.
#include "UserFileKinds.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace {

using faults::FileKind;
using faults::Outcome;
using faults::run;

// A tmpfs of 1 MB at a temporary folder, unmounted at the end.
class SmallDisk {
public:
    SmallDisk()
    {
        if (::mount("tmpfs", qPrintable(dir_.path()), "tmpfs", 0, "size=1m") == 0)
            mounted_ = true;
        else
            reason_ = QString::fromLocal8Bit(std::strerror(errno));
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(qPrintable(dir_.path()), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const QString& reason() const { return reason_; }
    QString path() const { return dir_.path(); }
    // Fills the disk to its last byte.
    void fill()
    {
        QFile filler(dir_.path() + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray chunk(4096, 'x');
        while (filler.write(chunk) == chunk.size()) {
        }
        while (filler.write("x", 1) == 1) {
        }
    }
    bool makeReadOnly()
    {
        return ::mount("tmpfs", qPrintable(dir_.path()), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=1m") == 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    QString reason_;
};

// Writes every kind's old file, then spoils the disk and writes again.
void expectEveryWriteRefused(SmallDisk& disk, const std::function<bool()>& spoil, const char* what)
{
    const QString prefix = disk.path();
    faults::prepareInstallation(prefix);
    const std::vector<FileKind> kinds = faults::fileKinds();
    std::vector<std::optional<QByteArray>> old;
    std::vector<QStringList> names;
    for (const FileKind& kind : kinds) {
        const Outcome first = run(kind.command(prefix, 1));
        ASSERT_EQ(first.exitCode, 0) << kind.name << ": " << first.output.toStdString();
        old.push_back(faults::contentOf(prefix + u'/' + QString::fromLatin1(kind.file)));
    }
    for (const FileKind& kind : kinds)
        names.push_back(faults::namesIn(prefix + u'/' + QString::fromLatin1(kind.folder)));
    ASSERT_TRUE(spoil()) << what;
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const FileKind& kind = kinds[k];
        SCOPED_TRACE(std::string(kind.name) + " on a " + what);
        const QString path = prefix + u'/' + QString::fromLatin1(kind.file);
        const Outcome second = run(kind.command(prefix, 2));
        EXPECT_EQ(second.exitCode, 1) << second.output.toStdString();
        EXPECT_FALSE(second.output.trimmed().isEmpty()) << "a refused write without a message";
        EXPECT_FALSE(second.output.contains(QStringLiteral("Unknown error"))) << "a message that says why";
        EXPECT_EQ(faults::contentOf(path), old[k]) << "the old file changed";
        EXPECT_EQ(faults::namesIn(prefix + u'/' + QString::fromLatin1(kind.folder)), names[k])
            << "a file was left beside the written one";
        std::fprintf(stderr, "%s on a %s: %s\n", kind.name, what, qPrintable(second.output.trimmed()));
    }
}

TEST(FullDisk, EveryWriteIsRefusedWithAMessageAndTheOldFileKept)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs could be mounted (" << disk.reason().toStdString()
                     << "): the full-disk test needs root";
    expectEveryWriteRefused(
        disk,
        [&] {
            disk.fill();
            return true;
        },
        "full disk");
}

TEST(FullDisk, AReadOnlyFolderRefusesEveryWriteWithAMessage)
{
    SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs could be mounted (" << disk.reason().toStdString()
                     << "): the read-only test needs root (file modes do not stop root)";
    expectEveryWriteRefused(
        disk, [&] { return disk.makeReadOnly(); }, "read-only folder");
}

} // namespace
