/*
 * Tests the dialogs that answer themselves from queues instead of waiting for a person, and the
 * factory that chooses between them and the Qt dialogs. The fixture installs a global platform
 * whose DOS drives live under a temporary directory. A test puts answers or file names into the
 * shared automation state, calls a dialog, then takes the journal and compares both the returned
 * value and the recorded events. The queue has to be filled before the call, and the journal taken
 * after it.
 */
#include "platform/dialogs/AutomatedDialogs.h"
#include "platform/Platform.h"
#include "platform/dialogs/QtDialogs.h"

#include "QtPrinters.h"

#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::Dialogs;

namespace {

class AutomatedDialogsTest : public ::testing::Test {
protected:
    // The file system is put in place before installPlatform takes over the services. The
    // directory drive_c/TRAKON stands for C:\TRAKON, which a test below makes the current
    // directory.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON")));
        auto services = std::make_unique<platform::Platform>();
        services->files = std::make_unique<platform::DosFileSystem>(prefix.path());
        platform::installPlatform(std::move(services));
    }
    // Runs before the fixture's members are destroyed, so the platform is gone by the time the
    // temporary directory is removed.
    void TearDown() override { platform::uninstallPlatform(); }

    // Returns a reference to the installed platform's own state, so what a test pushes here is
    // what the dialogs see. It may be used only while a platform is installed.
    static platform::AutomationState& automation() { return platform::platform().automation; }
    // Taking the journal also empties it. The row loops depend on this, as they expect exactly one
    // event for each row.
    static QJsonArray journal() { return platform::platform().journal.take(); }

    QTemporaryDir prefix;
    platform::AutomatedDialogs dialogs;
};

const QString Title = QStringLiteral("VENTORO");
const QStringList Lines = {QStringLiteral("WARNING!"), QString(), QStringLiteral("NO FILE FOUND!")};

} // namespace

TEST_F(AutomatedDialogsTest, BoxesAreJournalledAndAnsweredFromTheQueue)
{
    using A = Dialogs::Answer;
    struct Case {
        // No value means that the queue stays empty for this row; it is not an answer in itself.
        std::optional<A> queued;
        bool question;
        bool yes;           // what askYesNo returns
        const char* answer; // journalled
        const char* why;
    };
    // The journal records the button the box really has, not the queued word. A queued No on a
    // message is written as "ok", and Cancel on a question returns false and is written as "no".
    const Case cases[] = {
        {std::nullopt, false, false, "ok", "a message without an answer: OK"},
        {A::Ok, false, false, "ok", "a message answered OK"},
        {A::No, false, false, "ok", "a message has only OK"},
        {std::nullopt, true, true, "yes", "a question without an answer: its first button, Yes"},
        {A::Yes, true, true, "yes", "Yes"},
        {A::No, true, false, "no", "No"},
        {A::Cancel, true, false, "no", "cancel on a Yes/No box: not Yes"},
        {A::Ok, true, true, "yes", "OK on a Yes/No box: the affirmative"},
    };
    for (const auto& c : cases) {
        // Drops an answer that a failed row may have left behind, so one failure does not spread
        // to the next row.
        automation().answers.clear();
        if (c.queued)
            automation().answers.push_back(*c.queued);
        if (c.question)
            EXPECT_EQ(dialogs.askYesNo(Title, Lines), c.yes) << c.why;
        else
            dialogs.message(Title, Lines, Dialogs::Icon::Info);
        // A plain message uses up an answer as well, even though it has only one button. Scripts
        // that queue answers must count messages along with questions.
        EXPECT_TRUE(automation().answers.empty()) << c.why << ": the answer was used up";
        const QJsonArray events = journal();
        ASSERT_EQ(events.size(), 1) << c.why;
        const QJsonObject box = events[0].toObject();
        EXPECT_EQ(box[QStringLiteral("type")].toString(), QStringLiteral("messagebox")) << c.why;
        EXPECT_EQ(box[QStringLiteral("title")].toString(), Title) << c.why;
        EXPECT_EQ(box[QStringLiteral("icon")].toString(),
                  QString::fromLatin1(c.question ? "question" : "info"))
            << c.why;
        // The empty middle line must survive as an element of its own, so the array has three
        // entries.
        EXPECT_EQ(box[QStringLiteral("lines")].toArray(), QJsonArray::fromStringList(Lines)) << c.why;
        EXPECT_EQ(box[QStringLiteral("answer")].toString(), QString::fromLatin1(c.answer)) << c.why;
    }
}

// The question takes No and the error message takes Yes, which it records as "ok". The error box
// is preceded by a beep of its own, the question is not, and the last beep comes from the explicit
// call.
TEST_F(AutomatedDialogsTest, AWarningBeepsFirstAndAnswersAreTakenFrontFirst)
{
    automation().answers = {Dialogs::Answer::No, Dialogs::Answer::Yes};
    EXPECT_FALSE(dialogs.askYesNo(Title, Lines));
    dialogs.message(Title, Lines, Dialogs::Icon::Error);
    dialogs.beep();
    QStringList seen;
    // A beep event has no icon or answer. Missing fields read as empty strings, which leaves the
    // two trailing blanks in the expected "beep  ".
    for (const auto& event : journal())
        seen.append(event[QStringLiteral("type")].toString() + u' ' +
                    event[QStringLiteral("icon")].toString() + u' ' +
                    event[QStringLiteral("answer")].toString());
    EXPECT_EQ(seen, QStringList({"messagebox question no", "beep  ", "messagebox error ok", "beep  "}));
    EXPECT_TRUE(automation().answers.empty());
}

TEST_F(AutomatedDialogsTest, FileDialogsAnswerWithADosPathOrCancel)
{
    // Gives the bare file name in the table a known directory to be resolved against.
    ASSERT_TRUE(platform::platform().files->setCurrentDirectory(QStringLiteral("C:\\TRAKON")));
    const QString filter = QStringLiteral("BitMap files (*.bmp)|*.bmp|All Files (*.*)|*.*");
    struct Case {
        bool queued;
        // Two different cases end in a cancel: an entry without a file is queued, or the queue is
        // empty. The flag above tells them apart.
        std::optional<QString> file;
        std::optional<QString> expected;
        const char* why;
    };
    // The test creates none of these files, so the answers must be translated without looking for
    // them on disk. For the second row, drive_d directly under the prefix becomes D:, giving
    // D:\Kaart.bmp.
    const Case cases[] = {
        {true, QStringLiteral("C:\\Maps\\Paris1.bmp"), QStringLiteral("C:\\Maps\\Paris1.bmp"), "a DOS path"},
        {true, prefix.path() + QStringLiteral("/drive_d/Kaart.bmp"), QStringLiteral("D:\\Kaart.bmp"),
         "a host path under the prefix"},
        {true, QStringLiteral("/srv/maps/a.bmp"), QStringLiteral("Z:\\srv\\maps\\a.bmp"),
         "a host path elsewhere is on Z:"},
        {true, QStringLiteral("Paris1.bmp"), QStringLiteral("C:\\TRAKON\\Paris1.bmp"),
         "a bare name is in the current directory"},
        {true, std::nullopt, std::nullopt, "`file` alone cancels"},
        {false, std::nullopt, std::nullopt, "nothing queued cancels"},
    };
    for (const auto& c : cases) {
        automation().files.clear();
        if (c.queued)
            automation().files.push_back(c.file);
        EXPECT_EQ(dialogs.openFile(QStringLiteral("Open"), filter, QStringLiteral("C:\\")), c.expected)
            << c.why;
        const QJsonArray events = journal();
        ASSERT_EQ(events.size(), 1) << c.why;
        EXPECT_EQ(events[0][QStringLiteral("type")].toString(), QStringLiteral("filedialog")) << c.why;
        EXPECT_EQ(events[0][QStringLiteral("filter")].toString(), filter) << c.why;
        EXPECT_EQ(events[0][QStringLiteral("title")].toString(), QStringLiteral("Open")) << c.why;
        EXPECT_EQ(events[0][QStringLiteral("folder")].toString(), QStringLiteral("C:\\")) << c.why;
        // A cancelled dialog is journalled with an empty answer. An absent field would also read
        // as empty, so this check accepts either.
        EXPECT_EQ(events[0][QStringLiteral("answer")].toString(), c.expected.value_or(QString())) << c.why;
    }
}

TEST(CreateDialogs, AutomatedOnlyUnderAutomation)
{
    // The temporary owner lives until the end of the full expression, so the raw pointer is still
    // valid during the cast. The cast gives null for another class, which fails the check.
    EXPECT_TRUE(dynamic_cast<platform::AutomatedDialogs*>(platform::createDialogs(true).get()));
    EXPECT_TRUE(dynamic_cast<platform::QtDialogs*>(platform::createDialogs(false).get()));
}
