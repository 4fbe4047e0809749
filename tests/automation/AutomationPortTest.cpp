// Drives a small window of its own through the automation port over a real
// local socket. The client runs on a second thread with blocking socket
// calls; the GUI thread meanwhile handles events, as a program under test
// does, so a handler's loop can run while the client goes on.

#include "platform/automation/AutomationPort.h"
#include "platform/EventPump.h"
#include "platform/Platform.h"
#include "platform/automation/Journal.h"

#include "QtPrinters.h"
#include "SocketCrowd.h"
#include "TestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>

#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

// Readable failures for JSON values.
inline void PrintTo(const QJsonValue& v, std::ostream* os)
{
    *os << QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

using platform::AutomationPort;
using platform::AutomationState;
using platform::Journal;

namespace {

// Long enough for a loaded machine; a reply normally comes in microseconds.
constexpr int ReplyTimeoutMs = 20000;

// A client of the port on its own thread: one command out, one reply back.
class Client {
public:
    // Only begins to connect; connected() waits for the outcome. A Qt socket belongs to the thread
    // that made it, so a Client has to be built inside the script given to runClients, not outside
    // it.
    explicit Client(const QString& path) { socket_.connectToServer(path); }

    bool connected() { return socket_.waitForConnected(ReplyTimeoutMs); }

    // Returns once the bytes have left Qt's buffer. The client thread runs no event loop that
    // would send them later, so without the wait a command could stay unsent. A failed or
    // timed-out wait ends the loop quietly and shows up as a missing reply.
    void write(const QByteArray& bytes)
    {
        socket_.write(bytes);
        while (socket_.bytesToWrite() > 0 && socket_.waitForBytesWritten(ReplyTimeoutMs)) {
        }
    }

    // The next reply line, parsed; an empty object when none came.
    QJsonObject reply()
    {
        // A loop, because new bytes may be just part of a line. Further replies that came along
        // stay in the socket's buffer for the next call.
        while (!socket_.canReadLine()) {
            if (!socket_.waitForReadyRead(ReplyTimeoutMs)) {
                ADD_FAILURE() << "no reply";
                return {};
            }
        }
        const QByteArray line = socket_.readLine();
        EXPECT_TRUE(line.endsWith('\n'));
        EXPECT_EQ(line.count('\n'), 1) << "one reply a line";
        // Text that is no JSON object also gives an empty object, whose "ok" is undefined and so
        // neither true nor false.
        return QJsonDocument::fromJson(line).object();
    }

    // Leaves "ok" unchecked, for commands that are expected to fail; must() is the checked form.
    QJsonObject send(const QString& command)
    {
        write(command.toUtf8() + '\n');
        return reply();
    }

    // Sends a command that must succeed; its reply.
    QJsonObject must(const QString& command)
    {
        const QJsonObject r = send(command);
        EXPECT_TRUE(r.value("ok").toBool())
            << command.toStdString() << ": " << r.value("error").toString().toStdString();
        return r;
    }

    // Lets the next client have its turn. Bytes still unsent go out before the socket closes,
    // which can already be done when disconnectFromServer returns; waiting for a disconnection is
    // only valid while the socket is not yet unconnected.
    void leave()
    {
        socket_.disconnectFromServer();
        if (socket_.state() != QLocalSocket::UnconnectedState)
            socket_.waitForDisconnected(ReplyTimeoutMs);
    }

private:
    QLocalSocket socket_;
};

// Runs script on a client thread while this (the GUI) thread handles events.
void runClients(const std::function<void()>& script)
{
    std::atomic<bool> done{false};
    std::thread client([&] {
        // An ASSERT in the script returns from the script alone. The flag is still set after it,
        // so the pump ends, and the test body goes on after runClients with whatever results were
        // filled in.
        script();
        done = true;
        // Posted after the flag is set. In the other order the pump could wake, find the flag
        // still false and sleep again for up to a second.
        QMetaObject::invokeMethod(
            qApp, [] {}, Qt::QueuedConnection); // wakes the pump
    });
    while (!done)
        platform::waitForEvents(1000);
    // After the join the results the script stored by reference can be read on this thread without
    // a lock.
    client.join();
}

// Records what the mouse does to it, and the buttons the automation state
// holds at each event. Painted blue with a red square at (5, 5, 10, 10).
class Recorder : public QWidget {
public:
    struct Event {
        QEvent::Type type;
        Qt::MouseButton button;
        QPoint pos;
        Qt::MouseButtons held; // AutomationState::buttons as the handler saw them
    };

    Recorder(const QString& name, QWidget* parent, const AutomationState& state)
        : QWidget(parent), state_(state)
    {
        setObjectName(name);
        // Qt hands a widget moves without a held button only when it tracks the mouse; the
        // expected lists below begin with such moves.
        setMouseTracking(true);
    }

    std::vector<Event> events;

protected:
    // None of these overrides calls the base class, so the event stays accepted and does not go on
    // to the parent. That is why a press on Spot never appears in the list of Pad.
    void mousePressEvent(QMouseEvent* e) override { record(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { record(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { record(e); }
    void mouseMoveEvent(QMouseEvent* e) override { record(e); }
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(0, 0, 255));
        p.fillRect(QRect(5, 5, 10, 10), QColor(255, 0, 0));
    }

private:
    void record(QMouseEvent* e)
    {
        // The held buttons are copied at this moment, since the release that follows changes them.
        // The position is relative to the widget that received the event.
        events.push_back({e->type(), e->button(), e->position().toPoint(), state_.buttons});
    }
    // The state belongs to the fixture and must outlive the widget.
    const AutomationState& state_;
};

// Turns a list into text for a failure message. A middle-button release at (10, 65) with nothing
// held reads "[3 b4 10,65 held 0]", with Qt's numbers for type and button.
std::string describe(const std::vector<Recorder::Event>& events)
{
    // A stream: "[" + std::to_string(...) makes GCC 12's optimiser warn of
    // an overlapping copy that cannot happen.
    std::ostringstream s;
    for (const auto& e : events)
        s << '[' << int(e.type) << " b" << int(e.button) << ' ' << e.pos.x() << ',' << e.pos.y() << " held "
          << int(e.held) << ']';
    return s.str();
}

// The program under test: a window of named widgets with handlers that
// record what ran, and one that loops until the Stop box is checked.
class TestWindow : public QWidget {
public:
    // Builds the widgets under the object names the commands use. Signals are connected after the
    // starting values are set wherever setting them would call a handler, so the log is empty when
    // a test begins.
    TestWindow(Journal& journal, const AutomationState& state) : journal_(journal)
    {
        setObjectName("Main");
        setWindowTitle("TEST WINDOW");
        setGeometry(0, 0, 420, 320);

        status = add<QLabel>("Status", {10, 10, 150, 20});
        status->setText("idle");
        status->setToolTip("what happens");

        entry = add<QLineEdit>("Entry", {10, 40, 150, 24});
        connect(entry, &QLineEdit::textEdited, this, [this](const QString& t) { log << "edited:" + t; });
        connect(entry, &QLineEdit::textChanged, this, [this](const QString& t) { log << "changed:" + t; });

        start = add<QPushButton>("Start", {10, 70, 80, 24});
        start->setText("&START");
        // The loop runs inside the clicked signal, so whoever delivers this click does not get
        // control back until Stop is checked.
        connect(start, &QPushButton::clicked, this, [this] { runLoop(); });

        stop = add<QCheckBox>("Stop", {100, 70, 80, 24});
        stop->setText("Stop");

        level = add<QSlider>("Level", {10, 100, 150, 20});
        level->setOrientation(Qt::Horizontal);
        level->setRange(0, 100);
        // Set before the signals are connected; later it would leave a "value 10" in the log of
        // each test.
        level->setValue(10);
        connect(level, &QSlider::sliderPressed, this, [this] { log << "pressed"; });
        connect(level, &QSlider::sliderMoved, this, [this](int v) { log << QString("moved %1").arg(v); });
        connect(level, &QSlider::valueChanged, this, [this](int v) { log << QString("value %1").arg(v); });
        connect(level, &QSlider::sliderReleased, this, [this] { log << "released"; });

        pages = add<QTabWidget>("Pages", {200, 10, 200, 110});
        for (const char* title : {"One", "Two", "Three"})
            pages->addTab(new QWidget, title);
        // Index 2 is the third tab, which the select command calls tab 3: commands count tabs from
        // 1, Qt from 0.
        pages->setTabEnabled(2, false);
        // Connected after the tabs are added, because the first tab becomes the current one on
        // being added and would be logged as a page change. The index logged here counts from 0.
        connect(pages, &QTabWidget::currentChanged, this,
                [this](int i) { log << QString("page %1").arg(i); });
        connect(pages, &QTabWidget::tabBarClicked, this,
                [this](int i) { log << QString("tab click %1").arg(i); });

        pad = new Recorder("Pad", this, state);
        pad->setGeometry(200, 140, 120, 80);
        // A child of Pad, so its place is relative to Pad: (200 + 60, 140 + 10) makes (260, 150)
        // in window pixels, the figures the state test expects.
        spot = new Recorder("Spot", pad, state);
        spot->setGeometry(60, 10, 20, 20);
        // Covers x 0 to 39 and y 60 to 79 of Pad. A label ignores mouse presses, so one at (10,
        // 65) goes on to Pad behind it.
        auto* padLabel = new QLabel("label", pad);
        padLabel->setObjectName("PadLabel");
        padLabel->setGeometry(0, 60, 40, 20);

        notes = add<QPlainTextEdit>("Notes", {10, 130, 150, 60});
        readOnly = add<QLineEdit>("Shown", {10, 200, 150, 24});
        readOnly->setReadOnly(true);
        disabled = add<QLineEdit>("Greyed", {10, 230, 150, 24});
        disabled->setEnabled(false);
        secret = add<QPushButton>("Secret", {10, 260, 80, 24});
        // Hidden explicitly, so it stays hidden when the window is shown with its other children.
        secret->hide();

        title = add<QLabel>("Title", {200, 230, 150, 20});
        title->setText("[MAP-TITLE]");
        QPalette yellowOnBlack = title->palette();
        yellowOnBlack.setColor(QPalette::WindowText, QColor(255, 255, 0));
        yellowOnBlack.setColor(QPalette::Window, QColor(0, 0, 0));
        title->setPalette(yellowOnBlack);
        // Makes Qt really paint the palette's Window colour behind the label; otherwise the
        // parent's background would show through.
        title->setAutoFillBackground(true);

        // Installed on the application, so that key presses for the child widgets pass through
        // eventFilter before the widgets get them.
        qApp->installEventFilter(this);
    }

    // The application object outlives this window, and the next test builds a window with a filter
    // of its own.
    ~TestWindow() override { qApp->removeEventFilter(this); }

    QStringList log;  // handler calls in the order they ran
    QStringList keys; // key presses as the key preview saw them
    // Counts requests whether they are granted or not; acceptClose decides what closeEvent
    // answers.
    int closeRequests = 0;
    bool acceptClose = false;
    // This flag and the loop count reach the client as the vars Running and Loops, through the
    // provider set in SetUp.
    bool running = false;
    int loops = 0;

    // These pointers do not own anything: the widgets are children of the window, or of Pad, and
    // are deleted with their parent.
    QLabel* status;
    QLineEdit* entry;
    QPushButton* start;
    QCheckBox* stop;
    QSlider* level;
    QTabWidget* pages;
    Recorder* pad;
    Recorder* spot;
    QPlainTextEdit* notes;
    QLineEdit* readOnly;
    QLineEdit* disabled;
    QPushButton* secret;
    QLabel* title;

protected:
    // Key preview: every key press meant for this window, before its widget.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter also sees the event on its way to the native window object, which
        // is no widget; that pass is left out here.
        if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // With no focus widget the window itself gets the keys. Comparing with the target
            // counts a press once: a key its widget ignores is offered to the parents in turn, and
            // each offer passes through this filter again.
            QWidget* target = focusWidget() ? focusWidget() : this;
            if (w == target && w->window() == this) {
                auto* k = static_cast<QKeyEvent*>(event);
                // Key and modifiers are hexadecimal and the text follows as it is. An A typed with
                // Shift gives "41/2000000/A".
                keys << QString("%1/%2/%3")
                            .arg(k->key(), 0, 16)
                            .arg(int(k->modifiers()), 0, 16)
                            .arg(k->text());
            }
        }
        // Never swallows the event, so the key still reaches its widget and is typed.
        return false;
    }

    // A refused event leaves the window shown, an accepted one hides it.
    void closeEvent(QCloseEvent* e) override
    {
        ++closeRequests;
        e->setAccepted(acceptClose);
    }

private:
    // The window becomes the parent, so it owns the widget and the geometry is in window pixels.
    // The name is what commands and the state reply know the widget by.
    template <typename W> W* add(const char* name, QRect geometry)
    {
        auto* w = new W(this);
        w->setObjectName(name);
        w->setGeometry(geometry);
        return w;
    }

    // The long activity of a real handler: a loop that pumps events until a
    // flag is set by another command.
    void runLoop()
    {
        // Set before the first pump, so a state command served from inside the loop already sees
        // it.
        running = true;
        ++loops;
        status->setText("running");
        journal_.record("status", {{"text", "running"}});
        // Commands arriving now are handled within this call, on the same stack as the click that
        // started it. Checking the Stop box doesn't end the loop by itself: the flag is read again
        // when the pump returns.
        while (!stop->isChecked())
            platform::waitForEvents(1000);
        status->setText("stopped");
        journal_.record("status", {{"text", "stopped"}});
        running = false;
    }

    Journal& journal_;
};

// Gives each test a fresh window, journal, state and port, with the socket in a temporary folder
// of its own. Widgets and port live on the GUI thread; a test sends its commands through
// runClients and checks the results afterwards.
class AutomationPortTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No widget may be created before the application object exists.
        testApplication();
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("port.sock");
        window = std::make_unique<TestWindow>(journal, state);
        window->show();
        window->activateWindow();
        // Focus and typed keys depend on the window being the active one, which happens through
        // events, so they are handled until it is. The loop has no time limit of its own.
        while (!window->isActiveWindow())
            platform::waitForEvents(100);
        port = std::make_unique<AutomationPort>(path, journal, state);
        ASSERT_TRUE(port->isListening());
        // The provider reads the window anew at each call, so the reply shows the values of that
        // moment.
        port->setVarsProvider([this] {
            return QJsonObject{{"Running", window->running}, {"Loops", window->loops}};
        });
    }

    void TearDown() override
    {
        // The port goes first, since its provider reads the window.
        port.reset();
        window.reset();
    }

    // The journal and the state are declared before the window and the port that are given them,
    // so they are destroyed after both.
    QTemporaryDir dir;
    QString path;
    Journal journal;
    AutomationState state;
    std::unique_ptr<TestWindow> window;
    std::unique_ptr<AutomationPort> port;
};

// An unknown name gives an empty object, whose fields are undefined and so differ from any value a
// test expects.
QJsonObject widget(const QJsonObject& stateReply, const char* name)
{
    return stateReply.value("widgets").toObject().value(name).toObject();
}

} // namespace

TEST_F(AutomationPortTest, StateShowsWhatAPersonSees)
{
    QJsonObject r;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        r = c.must("state");
    });
    struct Field {
        const char* widget;
        const char* field;
        QJsonValue expected;
        const char* why;
    };
    // Each row is one field of one widget from a single state reply; the expected values are those
    // the TestWindow constructor sets.
    const Field fields[] = {
        {"Main", "class", "QWidget", "the window itself is listed"},
        {"Main", "text", "TEST WINDOW", "a window's text is its caption"},
        {"Main", "geometry", QJsonArray{0, 0, 420, 320}, "a window lies at 0, 0 of itself"},
        {"Status", "class", "QLabel", "Qt class name"},
        {"Status", "text", "idle", "label text"},
        {"Status", "tooltip", "what happens", "tool tip"},
        {"Status", "visible", true, "shown"},
        {"Status", "enabled", true, "enabled"},
        {"Start", "text", "&START", "button caption as given"},
        {"Level", "value", 10, "slider value"},
        {"Level", "min", 0, "slider minimum"},
        {"Level", "max", 100, "slider maximum"},
        {"Stop", "value", 0, "an unchecked box is 0"},
        {"Stop", "max", 1, "a two-state box goes up to 1"},
        {"Pages", "text", "One", "a tab strip shows its current tab"},
        {"Spot", "geometry", QJsonArray{260, 150, 20, 20}, "a grandchild's geometry is in window pixels"},
        {"Secret", "visible", false, "a hidden button"},
        {"Greyed", "enabled", false, "a disabled box"},
        {"Title", "fg", "#ffff00", "foreground role as drawn"},
        {"Title", "bg", "#000000", "background role as drawn"},
    };
    for (const auto& f : fields)
        EXPECT_EQ(widget(r, f.widget).value(f.field), f.expected)
            << f.widget << "." << f.field << ": " << f.why;
    // A missing field is part of the contract too: contains() tells it from one that is present
    // but null.
    EXPECT_FALSE(widget(r, "Status").contains("value")) << "a label has no value";
    EXPECT_FALSE(r.value("widgets").toObject().contains("qt_tabwidget_tabbar"))
        << "Qt's own helpers are left out";
    EXPECT_EQ(r.value("vars").toObject(), (QJsonObject{{"Running", false}, {"Loops", 0}}));
}

TEST_F(AutomationPortTest, BadCommandsGetAClearErrorAndThePortGoesOn)
{
    struct Case {
        QByteArray line;
        const char* error;
        const char* why;
    };
    // The prefix has 14 bytes and the text 1,048,576, so the line comes to 1,048,590 bytes before
    // its line end.
    const QByteArray tooLong = QByteArray("settext Entry ") + QByteArray(1 << 20, 'x');
    // Bytes rather than text, because one row is not valid UTF-8. The rows pair with the replies
    // by index, and each expected error is a part of the message, so the limit of a long line need
    // not be spelled out.
    const Case cases[] = {
        {"fly Start", "unknown command \"fly\"", "unknown command"},
        {"click Nobody", "no widget named \"Nobody\"", "missing widget"},
        {"click", "expected \"click NAME\"", "wrong arguments"},
        {"setvalue Status 3", "Status is a QLabel, not a slider or scroll bar", "widget of the wrong kind"},
        {"select Level 1", "Level is a QSlider, not a tab strip", "not a tab strip"},
        {"settext Start x", "Start is a QPushButton, not a text box", "not a text box"},
        {"settext Shown x", "Shown is read-only", "nobody can type into a read-only box"},
        {"settext Greyed x", "Greyed is disabled", "nobody can type into a disabled box"},
        {"click Secret", "Secret is not visible", "nobody can click a hidden button"},
        {"select Pages 4", "Pages has no tab 4 (it has 3)", "tab out of range"},
        {"select Pages 3", "tab 3 of Pages is disabled", "disabled tab"},
        {"", "empty command", "empty line"},
        {"settext Entry \xff\xfe", "not valid UTF-8", "bytes that are no UTF-8"},
        {tooLong, "command line longer than", "a line beyond the limit is refused, not held"},
        {"grab Pad " + dir.filePath("missing/pad.png").toUtf8(), "cannot write", "folder missing"},
    };
    std::vector<QJsonObject> replies;
    QJsonObject after;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        // All rows go over one connection. The refused long line must be skipped up to its line
        // end, or the next row would get the wrong reply.
        for (const auto& k : cases) {
            c.write(k.line + '\n');
            replies.push_back(c.reply());
        }
        after = c.send("state");
    });
    // The loop below indexes both lists, so a script that stopped early must end the test here.
    ASSERT_EQ(replies.size(), std::size(cases));
    for (std::size_t i = 0; i < replies.size(); ++i) {
        // Compared with false itself, not merely tested: an empty reply has an undefined "ok",
        // which fails this check.
        EXPECT_EQ(replies[i].value("ok"), QJsonValue(false)) << cases[i].why;
        EXPECT_TRUE(replies[i].value("error").toString().contains(cases[i].error))
            << cases[i].why << ": " << replies[i].value("error").toString().toStdString();
    }
    EXPECT_EQ(after.value("ok"), QJsonValue(true)) << "the port serves on after errors";
    EXPECT_EQ(widget(after, "Entry").value("text"), QJsonValue("")) << "no refused command changed anything";
    // The log shows that no handler ran, even one whose effect was undone again.
    EXPECT_TRUE(window->log.isEmpty()) << window->log.join(", ").toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("missing/pad.png")));
}

namespace {

// Asks for the state until check holds: a loop sees its flag only after its
// pump returns, so the state may lag one round behind a command.
QJsonObject stateWhen(Client& c, const std::function<bool(const QJsonObject&)>& check)
{
    QJsonObject r;
    // Each round is a full exchange with the port, which paces the loop without a sleep. When the
    // rounds run out, the last state is returned so that the caller's own checks can show what it
    // was.
    for (int round = 0; round < 1000; ++round) {
        r = c.must("state");
        if (check(r))
            return r;
    }
    ADD_FAILURE() << "the state never came";
    return r;
}

// Reads the var from the fixture's provider; a reply without it counts as not running.
bool running(const QJsonObject& r)
{
    return r.value("vars").toObject().value("Running").toBool();
}

} // namespace

// The click on Start enters runLoop on the GUI thread and stays there. Everything the client sends
// after it is served from the pump inside that loop, down to the click on Stop that ends it.
TEST_F(AutomationPortTest, AClickThatStartsALoopIsAnsweredAndCommandsRunInsideIt)
{
    QJsonObject whileRunning, insideLoop, afterStop, events, noMoreEvents;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("click Start"); // answered although its handler never returns by itself
        whileRunning = c.must("state");
        c.must("settext Entry typed meanwhile");
        insideLoop = c.must("state");
        c.must("click Stop");
        // The reply to the click may come before the loop has looked at the box again, so a single
        // state request could still find it running.
        afterStop = stateWhen(c, [](const QJsonObject& r) { return !running(r); });
        events = c.must("events");
        noMoreEvents = c.must("events");
    });
    EXPECT_TRUE(running(whileRunning)) << "the loop runs while the client is served";
    EXPECT_EQ(widget(whileRunning, "Status").value("text"), QJsonValue("running"));
    EXPECT_EQ(widget(insideLoop, "Entry").value("text"), QJsonValue("typed meanwhile"))
        << "a command served from the loop's own pump";
    EXPECT_EQ(widget(afterStop, "Status").value("text"), QJsonValue("stopped"));
    EXPECT_EQ(widget(afterStop, "Stop").value("value"), QJsonValue(1));
    EXPECT_EQ(window->loops, 1) << "one click, one loop";

    const QJsonArray list = events.value("events").toArray();
    // Must hold before the two entries are indexed; a failure prints the whole reply.
    ASSERT_EQ(list.size(), 2) << QJsonDocument(events).toJson().toStdString();
    EXPECT_EQ(list[0].toObject().value("text"), QJsonValue("running")) << "oldest first";
    EXPECT_EQ(list[1].toObject().value("text"), QJsonValue("stopped"));
    EXPECT_EQ(list[0].toObject().value("type"), QJsonValue("status"));
    // Not strictly less: both records may fall on the same tick of the clock.
    EXPECT_LE(list[0].toObject().value("t").toInteger(), list[1].toObject().value("t").toInteger());
    EXPECT_TRUE(noMoreEvents.value("events").toArray().isEmpty()) << "events are handed out once";
}

TEST_F(AutomationPortTest, CommandsInOneWriteRunInOrder)
{
    std::vector<QJsonObject> replies;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        // Four commands arrive together, the first ending in CR LF. The two state commands at
        // index 1 and 3 must each see the command before them carried out.
        c.write("settext Entry one\r\nstate\nsetvalue Level 55\nstate\n");
        for (int i = 0; i < 4; ++i)
            replies.push_back(c.reply());
    });
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(widget(replies[1], "Entry").value("text"), QJsonValue("one"))
        << "a command queued behind a handler sees it done (and a CR before the LF is no part of the text)";
    EXPECT_EQ(widget(replies[3], "Level").value("value"), QJsonValue(55));
}

TEST_F(AutomationPortTest, TextIsTypedWithItsHandlersAndEscapes)
{
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("settext Entry 52,5");
        // The port receives "\n", "\t" and "\\" as escapes for a line break, a tab and one
        // backslash. "\T" is no escape, so the backslash in C:\TRAKON stays as it is.
        c.must("settext Notes first\\nsecond\\tcol\\\\end C:\\TRAKON");
        // Two blanks follow the name: the first separates, the second belongs to the text, as does
        // the one at the end.
        c.must("settext Title  spaced ");
        c.must("state"); // served once the last handler has run
    });
    // Four characters arrive as one edit, so each signal is logged once. Notes and Title have no
    // handlers connected and add nothing.
    EXPECT_EQ(window->log, (QStringList{"edited:52,5", "changed:52,5"})) << "typing runs textEdited too";
    EXPECT_EQ(window->notes->toPlainText(), "first\nsecond\tcol\\end C:\\TRAKON");
    EXPECT_EQ(window->title->text(), " spaced ") << "blanks of the text are kept";
}

TEST_F(AutomationPortTest, KeysAreTypedIntoTheFocusWidgetAndSeenByTheKeyPreview)
{
    bool entryHadFocus = false;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("click Entry"); // a click gives the box the focus, as for a person
        // "+" holds Shift for the next key alone. The box gets A, then b, loses the b, gets c, and
        // "~" presses Enter, which leaves "Ac".
        c.must("key +ab{BACKSPACE}c~");
        // Ctrl and Shift together apply to d; the key is seen by the preview but puts no text in
        // the box.
        c.must("key ^+d");
        const QJsonObject r = c.must("state");
        // The text is the evidence for the focus: keys sent elsewhere would have left the box
        // empty.
        entryHadFocus = widget(r, "Entry").value("text") == QJsonValue("Ac");
    });
    EXPECT_TRUE(entryHadFocus);
    EXPECT_EQ(window->entry->text(), "Ac");
    // Each entry is key/modifiers/text as eventFilter writes it. Shift is 2000000 and Ctrl
    // 4000000, so both held make 6000000. Modifier keys are pressed as events of their own, and
    // their press already carries the modifier. Ctrl with D gives control character 4, D being the
    // fourth letter.
    const QStringList expected = {
        "1000020/2000000/", // Shift down
        "41/2000000/A",     // a with Shift
        "42/0/b",           //
        "1000003/0/\b",     // Backspace
        "43/0/c",           //
        "1000004/0/\r",     // Enter from "~"
        "1000021/4000000/", // Ctrl down
        "1000020/6000000/", // Shift down, Ctrl held
        "44/6000000/\x04",  // Ctrl+Shift+D
    };
    EXPECT_EQ(window->keys, expected) << window->keys.join(" | ").toStdString();
}

TEST_F(AutomationPortTest, PressesGiveTheFocusAsAPersonsPressDoes)
{
    // Replaces the provider from SetUp for this test, so the vars now hold the name of the focus
    // widget, or an empty string when there is none.
    port->setVarsProvider([this] {
        QWidget* focus = window->focusWidget();
        return QJsonObject{{"Focus", focus ? focus->objectName() : QString()}};
    });
    struct Row {
        const char* command;
        const char* focus; // the focus widget after it
        const char* reason;
    };
    // The order of the rows matters: each starts from the focus the row before it left. "click
    // Title" expects Entry because the double click above it put the focus there.
    const Row rows[] = {
        {"click Notes", "Notes", "a text box takes the focus by a click"},
        {"dblclick Entry", "Entry", "so by a double click"},
        {"click Title", "Entry", "a label takes none: the focus stays"},
        {"mouse Pad 30 40 2", "Entry", "nor does the pad, with any button"},
        {"click Stop", "Stop", "a check box takes it"},
        {"mouse Shown 5 5 1", "Shown", "a read-only box too, wherever it is pressed"},
        {"dblclick Spot", "Shown", "a child of the pad, which takes none either"},
    };
    std::vector<QString> focus;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        for (const Row& row : rows) {
            c.must(row.command);
            // A state request follows each command, so the focus is noted before the next press
            // can move it.
            focus.push_back(c.must("state").value("vars").toObject().value("Focus").toString());
        }
        // Moves the focus from Shown, where the rows end, to Entry, which is still empty; the keys
        // typed next must land there.
        c.must("dblclick Entry");
        c.must("key 4,9");
        c.must("state");
    });
    ASSERT_EQ(focus.size(), std::size(rows));
    for (std::size_t i = 0; i < focus.size(); ++i)
        EXPECT_EQ(focus[i], rows[i].focus) << rows[i].command << ": " << rows[i].reason;
    EXPECT_EQ(window->entry->text(), "4,9") << "typed into the box double-clicked last";
}

TEST_F(AutomationPortTest, MouseCommandsMoveThePointerAndHoldTheButton)
{
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("pointer Pad 10 20");
        c.must("mouse Pad 30 40 2");
        // Spot begins at (60, 10) of Pad, so the child sees this press at (65 - 60, 15 - 10), that
        // is (5, 5).
        c.must("mouse Pad 65 15 1"); // over the child Spot
        // Pad records the press and release here but no move: the label does not track the mouse,
        // and Qt keeps moves without a button from such a widget.
        c.must("mouse Pad 10 65 4"); // over a label, which passes presses on
        // Without a point the middle of the widget is used: (10, 10) in a widget of 20 by 20.
        c.must("dblclick Spot");
        // At x 190, y 145 of the window, where neither Recorder lies, so both lists stay as they
        // were while the pointer still moves.
        c.must("mouse Pad -10 5 1"); // beside the pad
        c.must("state");             // served once the last handler has run
    });
    using E = Recorder::Event;
    // Compares field by field, since Event has no equality operator. Unequal lengths are sorted
    // out first so that the indexing stays in range.
    auto same = [](const std::vector<E>& got, const std::vector<E>& want) {
        if (got.size() != want.size())
            return false;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i].type != want[i].type || got[i].button != want[i].button || got[i].pos != want[i].pos ||
                got[i].held != want[i].held)
                return false;
        }
        return true;
    };
    // The held buttons follow Qt's rule for mouse events: a press already includes its own button,
    // a release no longer does.
    const std::vector<E> padExpected = {
        {QEvent::MouseMove, Qt::NoButton, {10, 20}, Qt::NoButton},
        {QEvent::MouseMove, Qt::NoButton, {30, 40}, Qt::NoButton},
        {QEvent::MouseButtonPress, Qt::RightButton, {30, 40}, Qt::RightButton},
        {QEvent::MouseButtonRelease, Qt::RightButton, {30, 40}, Qt::NoButton},
        {QEvent::MouseButtonPress, Qt::MiddleButton, {10, 65}, Qt::MiddleButton},
        {QEvent::MouseButtonRelease, Qt::MiddleButton, {10, 65}, Qt::NoButton},
    };
    EXPECT_TRUE(same(window->pad->events, padExpected)) << "pad saw " << describe(window->pad->events);
    // A double click is a whole first click, then the double-click event in place of a second
    // press, then another release.
    const std::vector<E> spotExpected = {
        {QEvent::MouseMove, Qt::NoButton, {5, 5}, Qt::NoButton},
        {QEvent::MouseButtonPress, Qt::LeftButton, {5, 5}, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::LeftButton, {5, 5}, Qt::NoButton},
        {QEvent::MouseMove, Qt::NoButton, {10, 10}, Qt::NoButton},
        {QEvent::MouseButtonPress, Qt::LeftButton, {10, 10}, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10}, Qt::NoButton},
        {QEvent::MouseButtonDblClick, Qt::LeftButton, {10, 10}, Qt::LeftButton},
        {QEvent::MouseButtonRelease, Qt::LeftButton, {10, 10}, Qt::NoButton},
    };
    EXPECT_TRUE(same(window->spot->events, spotExpected)) << "spot saw " << describe(window->spot->events);
    // Only the last command decides this: the point left of Pad, converted to screen pixels.
    EXPECT_EQ(state.pointer, window->pad->mapToGlobal(QPoint(-10, 5))) << "screen pixels of the last point";
    EXPECT_EQ(state.buttons, Qt::NoButton) << "nothing held after the release";
}

TEST_F(AutomationPortTest, SlidersAreDraggedAndTabsClicked)
{
    QJsonObject r;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        // The slider starts at 10 with a range of 0 to 100. This drag reaches 40, the next asks
        // for 500 and stops at 100, and the third finds the slider already there.
        c.must("setvalue Level 40");
        c.must("setvalue Level 500");
        c.must("setvalue Level 100");
        c.must("select Pages 2");
        r = c.must("state");
    });
    // The order within a drag counts too: a handler for sliderMoved runs before the one for
    // valueChanged. In the last row the command's tab 2 appears as Qt's index 1.
    const QStringList expected = {
        "pressed",     "moved 40",  "value 40",  "released", // a drag
        "pressed",     "moved 100", "value 100", "released", // past the end stops at the end
        "pressed",     "released",                           // no move, no change
        "tab click 1", "page 1",                             // a click on the second tab
    };
    EXPECT_EQ(window->log, expected) << window->log.join(", ").toStdString();
    EXPECT_EQ(widget(r, "Pages").value("text"), QJsonValue("Two"));
}

TEST_F(AutomationPortTest, AnswersAndFilesWaitForTheDialogs)
{
    QTemporaryDir prefix;
    // The folder that C:\TRAKON stands for under this prefix. The bitmap itself is never created,
    // so turning its path into the DOS form can't depend on the file being there.
    ASSERT_TRUE(QDir(prefix.path()).mkpath("drive_c/TRAKON"));
    const QString hostMap = prefix.filePath("drive_c/TRAKON/Paris1.bmp");
    // No dialog is open, so the commands just put their answers and files in the state, where they
    // wait in the order they came.
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("answer yes");
        c.must("answer NO");
        c.must("file C:\\ORBELIN\\Paris1.bmp");
        c.must("file");
        c.must("file /tmp/host map.bmp"); // no platform yet: kept as given
    });
    // With a file system installed, a host path under the prefix is stored in its DOS form:
    // hostMap becomes C:\TRAKON\Paris1.bmp, as the last expected entry shows.
    auto services = std::make_unique<platform::Platform>();
    services->files = std::make_unique<platform::DosFileSystem>(prefix.path());
    platform::installPlatform(std::move(services));
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("file " + hostMap);
    });
    // Must be undone before the test ends, as other tests here run without an installed platform.
    platform::uninstallPlatform();

    using A = platform::Dialogs::Answer;
    EXPECT_EQ(state.answers, (std::deque<A>{A::Yes, A::No}));
    // The empty optional in second place is the bare "file" command, a cancelled dialog that takes
    // its turn in the queue like a path.
    const std::deque<std::optional<QString>> files = {QString("C:\\ORBELIN\\Paris1.bmp"), std::nullopt,
                                                      QString("/tmp/host map.bmp"),
                                                      QString("C:\\TRAKON\\Paris1.bmp")};
    EXPECT_EQ(state.files, files);
}

TEST_F(AutomationPortTest, GrabWritesWhatIsShownIncludingChildren)
{
    // The blank in the name checks that the path runs to the end of the line.
    const QString png = dir.filePath("pad shot.png");
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("grab Pad " + png);
    });
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(120, 80));
    struct Pixel {
        QPoint at;
        QColor colour;
        const char* why;
    };
    // Spot lies at (60, 10) of Pad and its red square starts 5 pixels further in, covering x 65 to
    // 74 and y 15 to 24. The point (70, 20) falls inside it, where Pad alone would be blue.
    const Pixel pixels[] = {
        {{2, 2}, QColor(0, 0, 255), "the pad's own background"},
        {{10, 10}, QColor(255, 0, 0), "the pad's own square"},
        {{70, 20}, QColor(255, 0, 0), "the square painted by the child Spot"},
        {{62, 12}, QColor(0, 0, 255), "the child's background"},
    };
    // name() gives the colour as #rrggbb, so the alpha channel plays no part in the comparison.
    for (const auto& p : pixels)
        EXPECT_EQ(image.pixelColor(p.at).name(), p.colour.name()) << p.why;
}

// Three closes succeed in turn: the main window refuses, then accepts, then the second window
// goes. With nothing left to close, the fourth is an error.
TEST_F(AutomationPortTest, CloseIsTheMainWindowsCloseBox)
{
    QWidget other;
    other.setObjectName("Other");
    other.setGeometry(0, 0, 100, 100);
    other.show();
    QJsonObject refused, closed, last, none;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("close");
        refused = c.must("state");
    });
    // Changed between two scripts, while no client is running, so the first close is surely
    // handled with the old value.
    window->acceptClose = true;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        c.must("close");
        closed = c.must("state");
        c.must("close"); // now the other window is the first one shown
        // Sent with send(), because an error is the right answer here.
        none = c.send("close");
    });
    // The third close went to the other window, so it must not be counted here.
    EXPECT_EQ(window->closeRequests, 2) << "the handler may refuse, as a program that asks first does";
    EXPECT_EQ(widget(refused, "Main").value("visible"), QJsonValue(true));
    EXPECT_EQ(widget(closed, "Main").value("visible"), QJsonValue(false));
    EXPECT_EQ(widget(closed, "Other").value("visible"), QJsonValue(true));
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(none.value("error"), QJsonValue("no window is shown"));
}

TEST_F(AutomationPortTest, ASecondClientWaitsUntilTheFirstLeaves)
{
    QJsonObject firstSees, secondReply, secondSees;
    runClients([&] {
        Client first(path);
        ASSERT_TRUE(first.connected());
        // A full exchange before the second client connects, so that the first is the one being
        // served.
        first.must("state");
        Client second(path);
        // Being connected doesn't mean being served: the connection succeeds while the first
        // client still holds the port.
        ASSERT_TRUE(second.connected());
        // Written before the first client's own settext. Were both served at once, the two
        // commands would compete for the same box.
        second.write("settext Entry from second\n");
        first.must("settext Entry from first");
        firstSees = first.must("state");
        first.leave();
        // Belongs to the command written earlier, which waited in the socket until the first
        // client left.
        secondReply = second.reply();
        secondSees = second.must("state");
    });
    EXPECT_EQ(widget(firstSees, "Entry").value("text"), QJsonValue("from first"))
        << "the waiting client's command has not run";
    EXPECT_EQ(secondReply.value("ok"), QJsonValue(true));
    EXPECT_EQ(widget(secondSees, "Entry").value("text"), QJsonValue("from second"));
}

TEST_F(AutomationPortTest, AnOldSocketIsReplacedButNoFile)
{
    const QString taken = dir.filePath("taken.sock");
    // Still listening, so its socket file exists when the new port wants the same path. It never
    // answers a command, so a reply to the client below must come from the new port.
    QLocalServer old;
    ASSERT_TRUE(old.listen(taken));
    AutomationPort replacing(taken, journal, state);
    EXPECT_TRUE(replacing.isListening());
    QJsonObject r;
    runClients([&] {
        Client c(taken);
        ASSERT_TRUE(c.connected());
        r = c.send("state");
    });
    EXPECT_EQ(r.value("ok"), QJsonValue(true)) << "the new port answers at the old path";

    const QString data = dir.filePath("data.txt");
    {
        // The inner block closes the file, so its contents are on disk before the port is pointed
        // at it.
        QFile f(data);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // The path holds an ordinary file, not a socket. The port must then stay closed and leave the
    // contents alone.
    AutomationPort refused(data, journal, state);
    EXPECT_FALSE(refused.isListening());
    QFile f(data);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

TEST_F(AutomationPortTest, AClientArrivingMidLineLeavesTheServedOnesLineWhole)
{
    QJsonObject served, waited;
    runClients([&] {
        Client first(path);
        ASSERT_TRUE(first.connected());
        // One whole command and the start of another. The reply to the first shows that this
        // client is being served when the second one arrives.
        first.write("settext Entry first\nsetvalue Le");
        first.reply();
        Client second(path);
        ASSERT_TRUE(second.connected());
        // Time for the port to take up the new connection before the rest
        // of the first client's line comes.
        QThread::msleep(200);
        // Completes "setvalue Le" to "setvalue Level 77". If the new connection had cleared the
        // unfinished line, the port would see an unknown command "vel".
        first.write("vel 77\n");
        served = first.reply();
        first.leave();
        waited = second.must("state");
    });
    EXPECT_EQ(served.value("ok"), QJsonValue(true)) << served.value("error").toString().toStdString();
    EXPECT_EQ(widget(waited, "Level").value("value"), QJsonValue(77));
}

TEST_F(AutomationPortTest, CommandsSentJustBeforeLeavingStillRun)
{
    QJsonObject r;
    runClients([&] {
        {
            // The block ends this client before the next one connects. It leaves without reading a
            // reply, so the port has to work off the two commands with their sender gone.
            Client hasty(path);
            ASSERT_TRUE(hasty.connected());
            hasty.write("settext Entry written and gone\nsetvalue Level 77\n");
            hasty.leave();
        }
        Client next(path);
        ASSERT_TRUE(next.connected());
        // The slider's drag may still be under way when the next client is
        // served; what counts is that both commands run. A loaded machine
        // may take seconds for it: wait up to 10 s.
        for (int attempt = 0; attempt < 500; ++attempt) {
            r = next.must("state");
            // The slider command is the second of the two, so once its value shows, the text
            // command before it has been carried out as well.
            if (widget(r, "Level").value("value") == QJsonValue(77))
                break;
            QThread::msleep(20);
        }
    });
    EXPECT_EQ(widget(r, "Entry").value("text"), QJsonValue("written and gone"));
    EXPECT_EQ(widget(r, "Level").value("value"), QJsonValue(77));
}

TEST_F(AutomationPortTest, ACrowdOfWaitingClientsLeavesThePortListening)
{
    // The crowd of 600 is three times the 200 further files this process may open while the object
    // lives, so the port cannot take in all the clients.
    SocketCrowd crowd(path, 600);
    // Handles events on this thread, which is also the port's, so the port deals with the crowd
    // while the test waits.
    const QByteArray connected = crowd.waitUntilConnected();
    EXPECT_TRUE(port->isListening()) << connected.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path)) << "the socket file is gone";
    // Leaves by hand so that the places are free before the next client comes. The lowered file
    // limit stays until the object is destroyed at the end of the test.
    crowd.leave();
    QJsonObject r;
    runClients([&] {
        Client c(path);
        ASSERT_TRUE(c.connected());
        r = c.send(QStringLiteral("state"));
    });
    EXPECT_EQ(r.value("ok"), QJsonValue(true)) << "the port serves after the crowd";
}
