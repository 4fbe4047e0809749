// Every write of user data failed at each of its steps in turn: the N-th
// write, fsync or rename of the program on the file's folder fails (the
// preloaded fault library), for every N up to the last the write makes.
// After each, the old file is there byte for byte or the new one whole,
// nothing half-written lies beside it, a failure was said in words, and
// the next program reads the file.
#include "UserFileKinds.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using faults::FileKind;
using faults::Outcome;
using faults::run;

QProcessEnvironment faultEnvironment(const QString& folder, int failAt, const QString& countFile)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_PRELOAD"), faults::Shim);
    env.insert(QStringLiteral("TRAKON_FAULT_DIR"), folder);
    env.insert(QStringLiteral("TRAKON_FAULT_AT"), QString::number(failAt));
    env.insert(QStringLiteral("TRAKON_FAULT_COUNT"), countFile);
    // A sanitizer build wants its runtime first; the fault library is first.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("verify_asan_link_order=0:detect_leaks=0"));
    return env;
}

void restore(const QString& path, const std::optional<QByteArray>& bytes)
{
    QFile::remove(path);
    if (!bytes)
        return;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(*bytes);
}

class WriteFault : public testing::TestWithParam<FileKind> {};

TEST_P(WriteFault, EveryFailingStepLeavesTheOldFileOrTheWholeNewOne)
{
    const FileKind& kind = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.path();
    faults::prepareInstallation(prefix);
    const QString folder = prefix + u'/' + QString::fromLatin1(kind.folder);
    const QString path = prefix + u'/' + QString::fromLatin1(kind.file);
    const QString counts = prefix + QStringLiteral("/counts.txt");

    // The old file, then the new one with the steps it takes counted.
    const Outcome first = run(kind.command(prefix, 1), QProcessEnvironment::systemEnvironment());
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();
    const std::optional<QByteArray> old = faults::contentOf(path);
    ASSERT_TRUE(kind.readable(old));
    const QStringList oldNames = faults::namesIn(folder);
    const Outcome counted = run(kind.command(prefix, 2), faultEnvironment(folder, 0, counts));
    ASSERT_EQ(counted.exitCode, 0) << counted.output.toStdString();
    const std::optional<QByteArray> fresh = faults::contentOf(path);
    ASSERT_TRUE(fresh && fresh != old);
    QStringList steps;
    for (const QByteArray& line :
         faults::contentOf(counts).value_or(QByteArray()).trimmed().split('\n').mid(1))
        steps << QString::fromLatin1(line.trimmed());
    ASSERT_FALSE(steps.isEmpty()) << "the write made no step the fault library saw";

    int failures = 0;
    for (int n = 1; n <= steps.size(); ++n) {
        SCOPED_TRACE(QStringLiteral("%1: step %2 (%3) fails")
                         .arg(QLatin1String(kind.name))
                         .arg(n)
                         .arg(steps[n - 1])
                         .toStdString());
        restore(path, old);
        const Outcome r = run(kind.command(prefix, 2), faultEnvironment(folder, n, counts));
        const std::optional<QByteArray> now = faults::contentOf(path);
        if (r.exitCode == 0) {
            EXPECT_EQ(now, fresh) << "the program said nothing, yet the new file is not whole";
        } else {
            ++failures;
            EXPECT_EQ(r.exitCode, 1) << r.output.toStdString();
            EXPECT_FALSE(r.output.trimmed().isEmpty()) << "a failure without a message";
            // The sentence file is scratch: it may be gone after a failure.
            const bool gone = QLatin1String(kind.name) == QLatin1String("sentence") && !now;
            EXPECT_TRUE(now == old || gone) << "a failed write changed the old file";
        }
        EXPECT_TRUE(kind.readable(now)) << "the next program would not read the file";
        QStringList names = faults::namesIn(folder);
        names.removeAll(QStringLiteral("counts.txt"));
        QStringList expected = oldNames;
        expected.removeAll(QStringLiteral("counts.txt"));
        if (!now)
            expected.removeAll(QFileInfo(path).fileName());
        EXPECT_EQ(names, expected) << "a file was left beside the written one";
    }
    EXPECT_GT(failures, 0) << "no injected fault was noticed: " << steps.join(u' ').toStdString();
    std::fprintf(stderr, "%s: %d steps (%s), %d told as failures, the rest harmless\n", kind.name,
                 int(steps.size()), qPrintable(steps.join(u' ')), failures);
}

INSTANTIATE_TEST_SUITE_P(UserFiles, WriteFault, testing::ValuesIn(faults::fileKinds()),
                         [](const testing::TestParamInfo<FileKind>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
