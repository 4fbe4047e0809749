/*
 * Checks how windows are announced under a caption, found by it and typed into, within this
 * process and across processes. Directories with the same prefix share a folder of socket files,
 * one for each shown window, and that is how other programs find it. OtherWindow runs a helper
 * program that shows such a window and reports over its output, so the tests can end or kill it.
 * The tests count the socket files as well, to see that none is left behind.
 */
#include "platform/windows/LocalWindowDirectory.h"
#include "platform/sockets/LineEscape.h"
#include "platform/sockets/LocalSocketRoot.h"

#include "QtPrinters.h"
#include "TestApplication.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <memory>

using platform::LocalWindowDirectory;

namespace {

const QString Settings = QStringLiteral("KVL NAVIGATOR - SETTINGS");

QStringList socketFiles(const LocalWindowDirectory& directory)
{
    // Sockets are no regular files: without QDir::System the list would leave them out.
    return QDir(directory.folder()).entryList(QDir::System | QDir::Files | QDir::Hidden);
}

// A window of another process (tests/helpers/caption_window).
class OtherWindow {
public:
    OtherWindow(const QString& prefix, const QString& caption)
    {
        process_.start(QStringLiteral(TRAKON_BIN_DIR "/tests/caption_window"), {prefix, caption, "60"});
        ready_ = process_.waitForStarted(10000) && readLine() == QStringLiteral("ready");
    }
    ~OtherWindow()
    {
        // Still running means that the test left it so or stopped at a failed ASSERT; without the
        // kill the program would outlive the test.
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
    bool ready() const { return ready_; }
    // The next line the window printed; "" when none came within 10 s.
    QString readLine()
    {
        // Output can arrive in pieces, so this waits until a whole line is there. The 10 s start
        // anew with each piece.
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(10000))
                return {};
        // Drops the line break that QProcess::readLine leaves at the end.
        return QString::fromUtf8(process_.readLine()).chopped(1);
    }
    // Ends the program as a person closing it would (its input closes).
    bool end()
    {
        process_.closeWriteChannel();
        return process_.waitForFinished(10000);
    }
    // Unlike end(), this gives the program no chance to clean up, so its socket file stays.
    bool kill()
    {
        process_.kill();
        return process_.waitForFinished(10000);
    }

private:
    QProcess process_;
    bool ready_ = false;
};

// The box is a child of window, which deletes it, so window must be declared before box and nobody
// else may delete the box.
struct WindowWithBox {
    QWidget window;
    QLineEdit* box = new QLineEdit(&window);
    WindowWithBox() { (new QVBoxLayout(&window))->addWidget(box); }
};

} // namespace

TEST(LocalWindowDirectory, AnnouncementFollowsTheWindowsLife)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());
    auto window = std::make_unique<QWidget>();

    directory.announce(window.get(), Settings);
    EXPECT_FALSE(directory.windowExists(Settings)) << "announced before it is shown";
    EXPECT_TRUE(socketFiles(directory).isEmpty());

    window->show();
    EXPECT_TRUE(directory.windowExists(Settings)) << "shown";
    EXPECT_EQ(socketFiles(directory).size(), 1) << "other processes find it by its socket";

    window->hide();
    EXPECT_FALSE(directory.windowExists(Settings)) << "hidden";
    EXPECT_TRUE(socketFiles(directory).isEmpty());

    window->show();
    EXPECT_TRUE(directory.windowExists(Settings)) << "shown again";

    const QString dutch = QStringLiteral("KVL NAVIGATOR - INSTELLINGEN");
    // Announcing a window again replaces its caption, and the one socket file left must carry the
    // new key.
    directory.announce(window.get(), dutch);
    EXPECT_FALSE(directory.windowExists(Settings)) << "renamed: the old caption is gone";
    EXPECT_TRUE(directory.windowExists(dutch)) << "renamed: found under the new caption";
    ASSERT_EQ(socketFiles(directory).size(), 1);
    EXPECT_TRUE(socketFiles(directory).first().startsWith(directory.captionKey(dutch) + u'.'));

    directory.withdraw(window.get());
    EXPECT_FALSE(directory.windowExists(dutch)) << "withdrawn";
    // Hiding and showing would announce the window again if the directory still watched it after
    // withdraw.
    window->hide();
    window->show();
    EXPECT_FALSE(directory.windowExists(dutch)) << "a withdrawn window stays unannounced";

    directory.announce(window.get(), dutch);
    EXPECT_TRUE(directory.windowExists(dutch));
    // The window is destroyed while shown and announced, so nobody has hidden or withdrawn it
    // before.
    window.reset();
    EXPECT_FALSE(directory.windowExists(dutch)) << "destroyed";
    EXPECT_TRUE(socketFiles(directory).isEmpty());
}

TEST(LocalWindowDirectory, ASecondDirectoryFindsAndTypesThroughTheSocket)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory owner(prefix.path());
    // A second directory in the same process stands in for another program: the window was never
    // announced to it, so it must go by the socket.
    LocalWindowDirectory other(prefix.path());
    WindowWithBox shown;
    shown.window.show();
    shown.box->setFocus();
    // Announced when already shown, so it must be found at once, without waiting for a show event.
    owner.announce(&shown.window, Settings);
    EXPECT_TRUE(other.windowExists(Settings));
    ASSERT_TRUE(other.typeInto(Settings, QStringLiteral("ja")));
    QElapsedTimer clock;
    clock.start();
    // typeInto has only handed the text over when it returns. The owner lives in this same thread,
    // so nothing is typed until events are handled here.
    while (shown.box->text().isEmpty() && clock.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(shown.box->text(), QStringLiteral("ja")) << "typed when the owner handles its events";
    shown.window.hide();
    EXPECT_FALSE(other.windowExists(Settings));
}

TEST(LocalWindowDirectory, CaptionKeysAreExactAndFitASocketAddress)
{
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());
    const QString longCaption = QString(300, u'x');
    struct Case {
        QString a, b;
        const char* why;
    };
    const Case different[] = {
        {Settings, Settings + u' ', "a trailing blank makes another caption"},
        {Settings, Settings.toLower(), "captions are compared exactly, with case"},
        {QStringLiteral("a.b"), QStringLiteral("a/b"), "dots and slashes are kept apart"},
        {longCaption, longCaption + u'x', "long captions are hashed, still exact"},
        {QString(), QStringLiteral(" "), "an empty caption is a caption of its own"},
    };
    for (const auto& c : different)
        EXPECT_NE(directory.captionKey(c.a), directory.captionKey(c.b)) << c.why;
    for (const QString& caption : {Settings, longCaption, QStringLiteral("Kaart: Zürich\\Noord\n漢字")}) {
        const QString key = directory.captionKey(caption);
        // A socket file is named by the key, a dot and more. The folder, the longest key and 19
        // further characters must still fit, or the socket could not be bound.
        EXPECT_TRUE(platform::fitsSocketAddress(directory.folder() + u'/' + key +
                                                QStringLiteral(".4194304.4294967295")))
            << qPrintable(caption);
        // The key ends at the first dot of the file name, and a slash would point into another
        // folder.
        EXPECT_FALSE(key.contains(u'.') || key.contains(u'/')) << qPrintable(caption);
    }
}

TEST(LocalWindowDirectory, FindsWindowsOfOtherProcessesUntilTheyEnd)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());
    struct Case {
        QString caption;
        const char* why;
    };
    const Case cases[] = {
        {Settings, "the settings program's caption"},
        {QStringLiteral("FreeSpeech - Dicteermodus"), "the dictation program's caption"},
        {QStringLiteral("Kaart: Zürich\\Noord/Oost. 漢字\tend"), "any characters"},
        {QString(200, u'W'), "a caption too long to spell out in a socket name"},
    };
    // Held by pointer because a QProcess can be neither copied nor moved. All four programs run
    // before the first lookup, so each caption is found among the others.
    std::vector<std::unique_ptr<OtherWindow>> others;
    for (const auto& c : cases)
        others.push_back(std::make_unique<OtherWindow>(prefix.path(), c.caption));
    for (std::size_t i = 0; i < others.size(); ++i) {
        ASSERT_TRUE(others[i]->ready()) << cases[i].why;
        EXPECT_TRUE(directory.windowExists(cases[i].caption)) << cases[i].why;
        // A caption without its last character must not match, so a lookup by beginning would fail
        // here.
        EXPECT_FALSE(directory.windowExists(cases[i].caption.chopped(1))) << cases[i].why;
    }
    for (std::size_t i = 0; i < others.size(); ++i) {
        ASSERT_TRUE(others[i]->end()) << cases[i].why;
        EXPECT_FALSE(directory.windowExists(cases[i].caption)) << cases[i].why;
    }
    EXPECT_TRUE(socketFiles(directory).isEmpty()) << "programs that end remove their sockets";
}

TEST(LocalWindowDirectory, AKilledProgramsWindowIsGoneAndItsSocketRemoved)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());
    OtherWindow other(prefix.path(), Settings);
    ASSERT_TRUE(other.ready());
    ASSERT_TRUE(directory.windowExists(Settings));
    ASSERT_TRUE(other.kill());
    // Count before looking: it is the windowExists below that finds the socket dead and removes
    // it.
    EXPECT_EQ(socketFiles(directory).size(), 1) << "a killed program leaves its socket behind";
    EXPECT_FALSE(directory.windowExists(Settings));
    EXPECT_TRUE(socketFiles(directory).isEmpty()) << "the lookup removed the stale socket";
}

TEST(LocalWindowDirectory, ALongPrefixKeepsItsSocketsInTheTemporaryFolder)
{
    testApplication();
    QTemporaryDir base;
    // 80 characters more leave too little room for a file name in a socket address, which holds
    // 108 bytes on Linux. The directory must therefore choose a folder outside the prefix.
    const QString prefix = base.path() + u'/' + QString(80, u'p');
    ASSERT_TRUE(QDir().mkpath(prefix));
    LocalWindowDirectory directory(prefix);
    EXPECT_FALSE(directory.folder().startsWith(prefix));
    // The other program is given only the prefix and must arrive at the same substitute folder by
    // itself.
    OtherWindow other(prefix, Settings);
    ASSERT_TRUE(other.ready());
    EXPECT_TRUE(directory.windowExists(Settings));
    ASSERT_TRUE(other.end());
    EXPECT_FALSE(directory.windowExists(Settings));
    // This folder lies outside base, so the temporary folder does not remove it at the end.
    QDir(platform::localSocketRoot(prefix)).removeRecursively();
}

TEST(LocalWindowDirectory, TypesIntoTheFocusedBoxOfAnotherProgram)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());
    OtherWindow other(prefix.path(), Settings);
    ASSERT_TRUE(other.ready());

    EXPECT_TRUE(directory.typeInto(Settings, QStringLiteral("algemeen")));
    EXPECT_EQ(other.readLine(), QStringLiteral("edited algemeen")) << "typed as a person would";
    // Holds a backslash followed by n as well as a real line break, which must stay different on
    // the way there and back.
    const QString awkward = QStringLiteral(" ja\\nee\r\n\tok");
    EXPECT_TRUE(directory.typeInto(Settings, awkward));
    // The helper reports the whole text of the box, so the second typing shows up behind the
    // first. It reports it escaped, as the line break would otherwise split the report in two.
    EXPECT_EQ(other.readLine(),
              QStringLiteral("edited ") + platform::escapeLine(QStringLiteral("algemeen") + awkward))
        << "escapes survive the trip";
    EXPECT_FALSE(directory.typeInto(QStringLiteral("FreeSpeech - Dicteermodus"), QStringLiteral("x")))
        << "no such window";
}

TEST(LocalWindowDirectory, TypingIntoOwnWindowRunsTheBoxesChangeHandlers)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());

    WindowWithBox line;
    int edits = 0;
    // QLineEdit emits textEdited for a user's edits but not for setText, so the count of 1 further
    // down shows that the text came in as typing.
    QObject::connect(line.box, &QLineEdit::textEdited, [&] { ++edits; });
    line.box->setText(QStringLiteral("Zeg wat"));
    // Selects the 3 characters from position 4, "wat", so typing "iets" gives "Zeg iets".
    line.box->setSelection(4, 3);
    line.window.show();
    line.box->setFocus();
    directory.announce(&line.window, Settings);
    EXPECT_TRUE(directory.typeInto(Settings, QStringLiteral("iets")));
    EXPECT_EQ(line.box->text(), QStringLiteral("Zeg iets")) << "the selection is replaced, as typing does";
    EXPECT_EQ(edits, 1);

    line.box->setReadOnly(true);
    // True says that the window was found, not that a box took the text.
    EXPECT_TRUE(directory.typeInto(Settings, QStringLiteral("!")));
    EXPECT_EQ(line.box->text(), QStringLiteral("Zeg iets")) << "a read-only box takes nothing";
    // Frees the caption, so that Settings stands for the next window only.
    directory.withdraw(&line.window);

    QWidget window;
    auto* plain = new QPlainTextEdit(&window);
    auto* rich = new QTextEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(plain);
    layout->addWidget(rich);
    int plainChanges = 0;
    QObject::connect(plain, &QPlainTextEdit::textChanged, [&] { ++plainChanges; });
    window.show();
    directory.announce(&window, Settings);
    // The window has two boxes, and the focus alone decides which one gets the text.
    plain->setFocus();
    EXPECT_TRUE(directory.typeInto(Settings, QStringLiteral("een\ntwee")));
    EXPECT_EQ(plain->toPlainText(), QStringLiteral("een\ntwee"));
    // At least 1, as a text of two lines may be reported in more than one change.
    EXPECT_GE(plainChanges, 1);
    rich->setFocus();
    EXPECT_TRUE(directory.typeInto(Settings, QStringLiteral("<b>drie</b>")));
    EXPECT_EQ(rich->toPlainText(), QStringLiteral("<b>drie</b>")) << "text, not markup";
}

TEST(LocalWindowDirectory, TheActiveWindowIsTheOneAnotherProgramShowedLast)
{
    testApplication();
    QTemporaryDir prefix;
    LocalWindowDirectory directory(prefix.path());
    EXPECT_EQ(directory.activeWindow(), "") << "no window anywhere";
    WindowWithBox own;
    own.window.show();
    directory.announce(&own.window, QStringLiteral("FreeSpeech - Dicteermodus"));
    // Announced and shown, but left out because it belongs to this process.
    EXPECT_EQ(directory.activeWindow(), "") << "this program's own window is never the target";

    OtherWindow settings(prefix.path(), Settings);
    ASSERT_TRUE(settings.ready());
    EXPECT_EQ(directory.activeWindow(), Settings);
    {
        const QString other = QStringLiteral("KVL NAVIGATOR - INSTELLINGEN");
        OtherWindow later(prefix.path(), other);
        ASSERT_TRUE(later.ready());
        EXPECT_EQ(directory.activeWindow(), other) << "shown last";
        // Killed, so its socket file may still be there: the next lookup must pass over it and
        // fall back to the window shown before it.
        ASSERT_TRUE(later.kill());
    }
    EXPECT_EQ(directory.activeWindow(), Settings) << "the last one is gone: the one before it";
    ASSERT_TRUE(settings.end());
    EXPECT_EQ(directory.activeWindow(), "");
}
