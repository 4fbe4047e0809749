/*
 * Tests the real Qt dialogs by operating them from inside their own event loops. Each test first
 * arms a polling timer with a handler, then makes the blocking dialog call; the handler notes what
 * the dialog shows and closes it, after which the test checks the notes and the returned value.
 * The fixture supplies an application object and a platform with drives C: and D: under a
 * temporary directory. Arming must come before the call, since nothing after the call runs until
 * the dialog is closed.
 */
#include "platform/dialogs/QtDialogs.h"
#include "platform/Platform.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

using platform::Dialogs;

namespace {

// Runs act on the modal dialog of type T once it is shown (the dialogs
// block in their own event loop meanwhile). act must close it.
template <typename T> void whenShown(std::function<void(T*)> act)
{
    // Lives on the heap because this function returns before the dialog opens. The timer later
    // fires from the dialog's event loop.
    auto* poll = new QTimer;
    // Both captures are copies, since the parameter is gone by the time the timer fires.
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        // The cast gives null when no modal widget is active as well as when it is of another
        // type, so in both cases polling simply goes on.
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // The timer is stopped before act runs, so the handler cannot be entered twice should
            // act process events. Deletion is deferred because this code is running from the
            // timer's own signal.
            poll->deleteLater();
            poll->stop();
            act(dialog);
        }
    });
    poll->start(10);
}

class QtDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first because Qt widgets and running timers need an application object.
        testApplication();
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_c/TRAKON")));
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("drive_d/Kaarten")));
        // An empty file is enough, as the file dialog test only selects it by name. Its capital
        // letters matter, since the DOS path that comes back is compared exactly.
        QFile map(prefix.path() + QStringLiteral("/drive_d/Kaarten/Paris1.bmp"));
        ASSERT_TRUE(map.open(QIODevice::WriteOnly));
        auto services = std::make_unique<platform::Platform>();
        services->files = std::make_unique<platform::DosFileSystem>(prefix.path());
        platform::installPlatform(std::move(services));
    }
    void TearDown() override { platform::uninstallPlatform(); }

    QString host(const char* below) const { return prefix.path() + u'/' + QString::fromLatin1(below); }

    QTemporaryDir prefix;
    platform::QtDialogs dialogs;
};

const QStringList Lines = {QStringLiteral("WARNING!"), QString(),
                           QStringLiteral("Map not found, although its name")};

} // namespace

TEST_F(QtDialogsTest, AMessageShowsTitleLinesAndIconWithOneButton)
{
    // The handler writes to these locals by reference. That works because message() returns only
    // after the box is closed, while they are still in scope.
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    whenShown<QMessageBox>([&](QMessageBox* box) {
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = int(box->buttons().size());
        box->button(QMessageBox::Ok)->click();
    });
    dialogs.message(QStringLiteral("VENTORO"), Lines, Dialogs::Icon::Error);
    EXPECT_EQ(title, QStringLiteral("VENTORO"));
    // Lines are joined with a carriage return and line feed, so the empty second line shows up as
    // two breaks in a row.
    EXPECT_EQ(text, QStringLiteral("WARNING!\r\n\r\nMap not found, although its name"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, 1);
}

TEST_F(QtDialogsTest, AQuestionReturnsThePersonsChoice)
{
    // Runs the question once for each button, so a result that ignores the choice would fail one
    // of the two rounds.
    for (const auto choice : {QMessageBox::Yes, QMessageBox::No}) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        whenShown<QMessageBox>([&](QMessageBox* box) {
            icon = box->icon();
            box->button(choice)->click();
        });
        EXPECT_EQ(dialogs.askYesNo(QStringLiteral("KVL NAVIGATOR - SETTINGS"), Lines),
                  choice == QMessageBox::Yes);
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

TEST_F(QtDialogsTest, TheFileDialogWorksInDosPaths)
{
    QString folder;
    QStringList filters;
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // A bare name is looked up in the dialog's current directory, so this also relies on the
        // start folder having been understood.
        dialog->selectFile(QStringLiteral("Paris1.bmp"));
        // The call is virtual, so QFileDialog's own accept still runs; the cast only gets past its
        // access level.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog hides it
    });
    const auto chosen = dialogs.openFile(QStringLiteral("Open"),
                                         QStringLiteral("BitMap files (*.bmp)|*.bmp|All Files (*.*)|*.*"),
                                         QStringLiteral("d:\\kaarten"));
    // The folder was passed as d:\kaarten, yet the answer has the capital drive letter and the
    // spelling of the directory on disk.
    EXPECT_EQ(chosen, std::optional<QString>(QStringLiteral("D:\\Kaarten\\Paris1.bmp")));
    EXPECT_EQ(folder, host("drive_d/Kaarten")) << "the DOS start folder, matched without regard to case";
    EXPECT_EQ(filters, QStringList({"BitMap files (*.bmp)", "All Files (*)"}));

    // Sets a directory other than the drive's root, so the fallback for the missing folder below
    // can be told from a fallback to C:\.
    ASSERT_TRUE(platform::platform().files->setCurrentDirectory(QStringLiteral("C:\\TRAKON")));
    whenShown<QFileDialog>([&](QFileDialog* dialog) {
        folder = dialog->directory().absolutePath();
        dialog->reject();
    });
    EXPECT_EQ(dialogs.openFile(QStringLiteral("Open"), QString(), QStringLiteral("C:\\Bestaat\\Niet")),
              std::nullopt)
        << "cancelled";
    EXPECT_EQ(folder, host("drive_c/TRAKON")) << "a missing start folder: the current directory";
}

TEST_F(QtDialogsTest, TheDialogsSpeakTheProgramsLanguage)
{
    QString language = QStringLiteral("0");
    // Hands over a function rather than a value, so the dialogs can ask for the language again
    // each time. The function refers to a local variable here.
    dialogs.setLanguage([&] { return language; });
    struct Seen {
        QString title, accept, lookIn, fileName, fileType, yes, no;
        // Starts as true, so the check that the dialog is not native fails if the handler never
        // ran.
        bool native = true;
    };
    // Opens a file dialog and then a question in the current language and returns the texts they
    // showed. The second handler is armed only after the first dialog has closed, and both have
    // finished before seen is returned.
    const auto see = [&] {
        Seen seen;
        whenShown<QFileDialog>([&](QFileDialog* dialog) {
            seen.title = dialog->windowTitle();
            seen.accept = dialog->labelText(QFileDialog::Accept);
            seen.lookIn = dialog->labelText(QFileDialog::LookIn);
            seen.fileName = dialog->labelText(QFileDialog::FileName);
            seen.fileType = dialog->labelText(QFileDialog::FileType);
            seen.native = !dialog->testOption(QFileDialog::DontUseNativeDialog);
            dialog->reject();
        });
        // The title comes from the caller and must be shown unchanged; the button and label texts
        // are the dialogs' own.
        dialogs.openFile(language == u"0" ? QStringLiteral("Kaart laden") : QStringLiteral("Load map"),
                         QStringLiteral("BitMap files (*.bmp)|*.bmp"), QStringLiteral("D:\\Kaarten"));
        whenShown<QMessageBox>([&](QMessageBox* box) {
            seen.yes = box->button(QMessageBox::Yes)->text();
            seen.no = box->button(QMessageBox::No)->text();
            box->button(QMessageBox::No)->click();
        });
        dialogs.askYesNo(QStringLiteral("KVL NAVIGATOR"), Lines);
        return seen;
    };
    const Seen dutch = see();
    EXPECT_EQ(dutch.title, QStringLiteral("Kaart laden"));
    EXPECT_EQ(dutch.accept, QStringLiteral("&Openen"));
    EXPECT_EQ(dutch.lookIn, QStringLiteral("Zoeken in:"));
    EXPECT_EQ(dutch.fileName, QStringLiteral("Bestands&naam:"));
    EXPECT_EQ(dutch.fileType, QStringLiteral("Bestandstype:"));
    // The ampersand marks the letter used as keyboard shortcut, and it differs by language: J for
    // Ja, Y for Yes.
    EXPECT_EQ(dutch.yes, QStringLiteral("&Ja"));
    EXPECT_EQ(dutch.no, QStringLiteral("&Nee"));
    EXPECT_FALSE(dutch.native) << "the desktop's own dialog would speak the desktop's language";

    // The same dialogs object is used again without another setLanguage call, which proves that
    // the language is not remembered from the first round.
    language = QStringLiteral("1"); // changed in the settings: the next dialog follows
    const Seen english = see();
    EXPECT_EQ(english.title, QStringLiteral("Load map"));
    EXPECT_EQ(english.accept, QStringLiteral("&Open"));
    EXPECT_EQ(english.lookIn, QStringLiteral("Look in:"));
    EXPECT_EQ(english.yes, QStringLiteral("&Yes"));
    EXPECT_EQ(english.no, QStringLiteral("&No"));
    // Removes the function while the local variable it refers to still exists; the dialogs object
    // belongs to the fixture and outlives this test body.
    dialogs.setLanguage({});
}
