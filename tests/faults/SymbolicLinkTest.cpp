// Every writer of user data finds its file to be a symbolic link, to a file
// elsewhere or to nothing: it writes nothing through it (the other file is
// as it was, no file is made where the link points), leaves the link as it
// is and says why.
#include "UserFileKinds.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using faults::FileKind;
using faults::Outcome;
using faults::run;

// The table of user files, and the route log exported as CSV besides GPX.
std::vector<FileKind> linkedKinds()
{
    std::vector<FileKind> kinds = faults::fileKinds();
    kinds.push_back({"csv", "export", "export/drive.csv", false,
                     [](const QString& p, int) {
                         return QStringList{faults::RouteExport,
                                            p + QStringLiteral("/drive_c/TRAKON/ROUTE1.KVL"),
                                            QStringLiteral("--csv"), QStringLiteral("-o"),
                                            p + QStringLiteral("/export/drive.csv")};
                     },
                     nullptr});
    return kinds;
}

void expectRefused(const Outcome& r, const char* what)
{
    EXPECT_NE(r.exitCode, 0) << what << ": the write through the link was not refused";
    EXPECT_TRUE(r.output.contains(QStringLiteral("symbolic link"))) << what << ": " << r.output.toStdString();
}

class SymbolicLink : public testing::TestWithParam<FileKind> {};

TEST_P(SymbolicLink, TheWriterNeitherFollowsNorReplacesIt)
{
    const FileKind& kind = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.path() + QStringLiteral("/install");
    faults::prepareInstallation(prefix);
    const QString path = prefix + u'/' + QString::fromLatin1(kind.file);
    const QString victim = dir.path() + QStringLiteral("/passwd");
    const QByteArray victimBytes("root:x:0:0:root:/root:/bin/bash\n");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
    }

    // A link to a file the user may change.
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(victim, path));
    expectRefused(run(kind.command(prefix, 3)), "a link to a file");
    EXPECT_EQ(faults::contentOf(victim), victimBytes) << "the file the link points to was written";
    EXPECT_EQ(QFileInfo(path).symLinkTarget(), victim) << "the link itself was changed";

    // A link to nothing: no file is made where it points.
    const QString nowhere = dir.path() + QStringLiteral("/made-by-the-writer");
    QFile::remove(path);
    ASSERT_TRUE(QFile::link(nowhere, path));
    expectRefused(run(kind.command(prefix, 4)), "a dangling link");
    EXPECT_FALSE(QFileInfo::exists(nowhere)) << "the writer made the file a dangling link points to";
    EXPECT_TRUE(QFileInfo(path).isSymLink()) << "the link itself was changed";
}

INSTANTIATE_TEST_SUITE_P(UserFiles, SymbolicLink, testing::ValuesIn(linkedKinds()),
                         [](const testing::TestParamInfo<FileKind>& info) {
                             return std::string(info.param.name);
                         });

TEST(SymbolicLinkInstall, TheInstallerWritesNoPromptNorSettingsThroughALink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString prefix = dir.path() + QStringLiteral("/install");
    const QString installer = QStringLiteral(TRAKON_BIN_DIR "/src/trakon-install");
    // The installer records its prompt set first: it takes longer than the other writers.
    const auto install = [&] {
        return run({installer, prefix}, QProcessEnvironment::systemEnvironment(), 120000);
    };
    const Outcome first = install();
    ASSERT_EQ(first.exitCode, 0) << first.output.toStdString();

    const QString victim = dir.path() + QStringLiteral("/victim");
    const QByteArray victimBytes("not a prompt\n");
    {
        QFile f(victim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(victimBytes);
    }
    const QString prompt = prefix + QStringLiteral("/drive_c/TRAKON/GELUID/Navig1.WAV");
    const QString record = prefix + QStringLiteral("/drive_c/WINDOWS/QUIMBLE.DLL");
    const QString nowhere = dir.path() + QStringLiteral("/made-by-the-installer");
    ASSERT_TRUE(QFile::remove(prompt));
    ASSERT_TRUE(QFile::link(victim, prompt));
    expectRefused(install(), "a prompt file that is a link");
    EXPECT_EQ(faults::contentOf(victim), victimBytes);
    EXPECT_EQ(QFileInfo(prompt).symLinkTarget(), victim);

    // Kept unless it is missing: a dangling link is no record, yet not one to make.
    ASSERT_TRUE(QFile::remove(prompt));
    ASSERT_TRUE(QFile::remove(record));
    ASSERT_TRUE(QFile::link(nowhere, record));
    expectRefused(install(), "a settings record that is a dangling link");
    EXPECT_FALSE(QFileInfo::exists(nowhere));
    EXPECT_TRUE(QFileInfo(record).isSymLink());
}

} // namespace
