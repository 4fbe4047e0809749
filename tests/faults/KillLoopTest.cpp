// The programs killed (SIGKILL) at random moments while they write user
// files, again and again: after each kill the file is one the next program
// reads without a box, old or new but never a part, and nothing
// half-written is read. TRAKON_KILLS sets the kills a kind (200).
#include "UserFileKinds.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <set>

namespace {

using faults::FileKind;

int killsAKind()
{
    const int n = qEnvironmentVariableIntValue("TRAKON_KILLS");
    return n > 0 ? n : 200;
}

class KillLoop : public testing::TestWithParam<FileKind> {};

TEST_P(KillLoop, AKilledWriteLeavesAWholeFile)
{
    const FileKind& kind = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.path();
    faults::prepareInstallation(prefix);
    const QString folder = prefix + u'/' + QString::fromLatin1(kind.folder);
    const QString path = prefix + u'/' + QString::fromLatin1(kind.file);

    // The old file, and how long one write takes from the program's start.
    QElapsedTimer clock;
    clock.start();
    QProcess first;
    const QStringList once = kind.command(prefix, 1);
    first.start(once.first(), once.mid(1));
    ASSERT_TRUE(first.waitForFinished(60000));
    ASSERT_EQ(first.exitCode(), 0) << first.readAll().toStdString();
    const qint64 oneRunMs = std::max<qint64>(clock.elapsed(), 5);
    const QStringList names = faults::namesIn(folder);
    const qint64 oldSize = QFileInfo(path).size();
    const bool writerLoops = once.first() == faults::Writer;

    QRandomGenerator random(20240611);
    std::set<QByteArray> seen;
    int leftBehind = 0;
    for (int k = 0; k < killsAKind(); ++k) {
        QStringList command = kind.command(prefix, 2 + k * 1000);
        QProcess p;
        if (writerLoops) {
            // The writer writes variant after variant until it is killed.
            command << QStringLiteral("loop");
            p.start(command.first(), command.mid(1));
            ASSERT_TRUE(p.waitForReadyRead(30000));
            QThread::usleep(random.bounded(30000));
        } else {
            // A tool writes once: killed anywhere from its start to its end.
            p.start(command.first(), command.mid(1));
            ASSERT_TRUE(p.waitForStarted(30000));
            QThread::usleep(random.bounded(quint32(oneRunMs * 1500)));
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(30000);

        const std::optional<QByteArray> now = faults::contentOf(path);
        ASSERT_TRUE(kind.readable(now))
            << kind.name << ": after kill " << k << " the next program would not read " << path.toStdString();
        if (now)
            seen.insert(now->left(64) + QByteArray::number(now->size()));
        // The appending writer grows the log by megabytes a second: the old
        // log again now and then, once its state has been judged.
        if (kind.append && now && now->size() > 8 * 1024 * 1024)
            QFile::resize(path, oldSize);
        QStringList present = faults::namesIn(folder);
        if (present != names && !(kind.append && present.size() == names.size())) {
            // A temporary file of the killed write: counted, then cleared so
            // the next kill is judged alone.
            for (const QString& name : present)
                if (!names.contains(name) && name != QFileInfo(path).fileName()) {
                    ++leftBehind;
                    QFile::remove(folder + u'/' + name);
                }
        }
    }
    // A killed write may leave its temporary file (the sentence file's, or
    // Qt's between naming and renaming its own): hidden, never read, and no
    // loss; counted for the record.
    RecordProperty("temporary_files_left", leftBehind);
    RecordProperty("distinct_results", int(seen.size()));
    std::fprintf(stderr, "%s: %d kills, %d distinct files after them, %d temporary files left\n", kind.name,
                 killsAKind(), int(seen.size()), leftBehind);
}

INSTANTIATE_TEST_SUITE_P(UserFiles, KillLoop, testing::ValuesIn(faults::fileKinds()),
                         [](const testing::TestParamInfo<FileKind>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
