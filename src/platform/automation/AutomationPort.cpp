#include "platform/automation/AutomationPort.h"

#include "platform/Platform.h"
#include "platform/automation/AutomationCommand.h"
#include "platform/automation/Journal.h"
#include "platform/automation/WidgetLookup.h"
#include "platform/automation/WidgetSnapshot.h"
#include "platform/files/WholeFile.h"
#include "platform/keys/UserInput.h"
#include "platform/sockets/LineServer.h"

#include <QAbstractSlider>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <deque>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A command line is at most MaxLineBytes (LineServer.h) long; the rest of a
// longer line is skipped and the line answered with an error, so that a
// client cannot make the program hold unbounded input. What is held of a
// client's input at most, in the socket and in our buffer each: a whole
// longest line and more.
constexpr qint64 BufferedBytes = 2 * MaxLineBytes;

// Clients taken up to wait behind the served one, each with its socket
// open. Taking every one would let a crowd of them use up the process's
// file descriptors, and a server that then cannot accept closes itself and
// its socket file is gone. Those beyond wait in the server's own short
// queue and the system's queue of the listening socket, or are refused.
constexpr std::size_t MaxWaitingClients = 16;
constexpr int MaxPendingConnections = 4;

using Step = std::function<void()>;

// A press and release of one button as a person's hand makes them: the
// release goes to the widget that took the press, wherever the pointer is.
struct Press {
    QPointer<QWidget> widget; // the named widget the point is given for
    QPoint pos;
    Qt::MouseButton button = Qt::LeftButton;
    QPointer<QWidget> grabber;
};

// The middle pixel as a person aims at it: half the width and height in
// (QRect::center() rounds an even size down one further).
QPoint centreOf(const QRect& r)
{
    return r.topLeft() + QPoint(r.width() / 2, r.height() / 2);
}

// "Level is a QSlider, not a tab strip"
QString wrongKind(const QWidget* w, const char* wanted)
{
    return QStringLiteral("%1 is a %2, not %3")
        .arg(w->objectName(), QLatin1String(w->metaObject()->className()), QLatin1String(wanted));
}

QTabBar* tabStrip(QWidget* w)
{
    if (auto* bar = qobject_cast<QTabBar*>(w))
        return bar;
    if (auto* tabs = qobject_cast<QTabWidget*>(w))
        return tabs->tabBar();
    return nullptr;
}

} // namespace

struct AutomationPort::Private {
    AutomationPort* q;
    Journal& journal;
    AutomationState& state;
    std::function<QJsonObject()> vars;
    QLocalServer server;
    QPointer<QLocalSocket> client;
    std::deque<QPointer<QLocalSocket>> waiting; // connected after client, served in turn
    QByteArray received;                        // received from client, not yet served
    bool discarding = false;                    // skipping the rest of an overlong line
    bool handlerPending = false;                // a command's handler has not started yet
    bool serving = false;

    Private(AutomationPort* owner, Journal& j, AutomationState& s) : q(owner), journal(j), state(s) {}

    void acceptClients();
    void takePending();
    void takeNextClient();
    void readIn();
    void serve();
    bool serveOneLine();
    void send(const QJsonObject& reply);
    void ok(QJsonObject fields = {});
    void fail(const QString& message);
    void carryOut(const AutomationCommand& c);
    // The commands, one a kind (click and mouse share one).
    void reportState(const AutomationCommand& c);
    void handOverEvents(const AutomationCommand& c);
    void pressAt(const AutomationCommand& c);
    void doubleClickWidget(const AutomationCommand& c);
    void pointAt(const AutomationCommand& c);
    void setText(const AutomationCommand& c);
    void typeKeys(const AutomationCommand& c);
    void setValue(const AutomationCommand& c);
    void selectTab(const AutomationCommand& c);
    void queueAnswer(const AutomationCommand& c);
    void queueFile(const AutomationCommand& c);
    void grabPicture(const AutomationCommand& c);
    void closeWindow(const AutomationCommand& c);
    QWidget* widgetNamed(const QString& name, bool mustBeVisible);
    void runSteps(std::vector<Step> steps);
    void postStep(std::shared_ptr<std::vector<Step>> steps, std::size_t index);

    // The steps of the mouse commands.
    Step movePointer(std::shared_ptr<Press> press);
    Step pressButton(std::shared_ptr<Press> press);
    Step releaseButton(std::shared_ptr<Press> press);
    Step doubleClick(std::shared_ptr<Press> press);
    std::vector<Step> click(QWidget* w, QPoint pos, Qt::MouseButton button);
};

AutomationPort::AutomationPort(const QString& socketPath, Journal& journal, AutomationState& state,
                               QObject* parent)
    : QObject(parent), d(new Private(this, journal, state))
{
    d->server.setSocketOptions(QLocalServer::UserAccessOption);
    d->server.setMaxPendingConnections(MaxPendingConnections);
    // Only a stale socket is replaced; a file or folder of that name is
    // somebody's data and stays.
    const QFileInfo existing(socketPath);
    if (existing.isFile() || existing.isDir() || existing.isSymLink()) {
        qWarning("automation: %s exists and is no socket; not listening", qPrintable(socketPath));
        return;
    }
    QLocalServer::removeServer(socketPath);
    if (!d->server.listen(socketPath)) {
        qWarning("automation: cannot listen at %s: %s", qPrintable(socketPath),
                 qPrintable(d->server.errorString()));
        return;
    }
    connect(&d->server, &QLocalServer::newConnection, this, [this] { d->acceptClients(); });
}

AutomationPort::~AutomationPort()
{
    if (d->client)
        d->client->disconnect(this);
    d->server.close();
    delete d;
}

bool AutomationPort::isListening() const
{
    return d->server.isListening();
}

void AutomationPort::setVarsProvider(std::function<QJsonObject()> provider)
{
    d->vars = std::move(provider);
}

// One client at a time: a second one that connects meanwhile waits, its
// commands unread, until the first has left and its last command has run.
// Connections are taken as soon as there is room among the waiting, so
// that their buffers are bounded too.
void AutomationPort::Private::acceptClients()
{
    takePending();
    takeNextClient();
}

void AutomationPort::Private::takePending()
{
    while (waiting.size() < MaxWaitingClients) {
        QLocalSocket* next = server.nextPendingConnection();
        if (!next)
            return;
        next->setReadBufferSize(BufferedBytes);
        waiting.push_back(next);
    }
}

void AutomationPort::Private::takeNextClient()
{
    // A client that connects while another is served waits: taking it up
    // here again would drop the lines the served one has sent but not yet
    // had carried out.
    if (client)
        return;
    takePending();
    while (!client && !waiting.empty()) {
        client = waiting.front();
        waiting.pop_front();
        takePending();
    }
    if (!client)
        return;
    discarding = false;
    received.clear();
    QLocalSocket* next = client;
    connect(next, &QLocalSocket::readyRead, q, [this] { serve(); });
    connect(next, &QLocalSocket::disconnected, q, [this] { serve(); });
    serve();
}

// Everything the client has sent comes into our own buffer as soon as it
// arrives: a socket whose client has gone drops what is left in its own.
void AutomationPort::Private::readIn()
{
    if (client && received.size() < BufferedBytes)
        received += client->read(BufferedBytes - received.size());
}

void AutomationPort::Private::serve()
{
    readIn();
    if (serving || handlerPending)
        return;
    serving = true;
    while (client && !handlerPending && serveOneLine())
        readIn();
    serving = false;
    if (client && !handlerPending && client->state() != QLocalSocket::ConnectedState &&
        !received.contains('\n')) {
        // The client has left and everything it sent has been carried out;
        // an unfinished last line is no command.
        client->disconnect(q);
        client->deleteLater();
        client = nullptr;
        received.clear();
        takeNextClient();
    }
}

// Reads and carries out one command line; false when no whole line is there.
bool AutomationPort::Private::serveOneLine()
{
    qsizetype end = received.indexOf('\n');
    if (discarding) {
        received.remove(0, end < 0 ? received.size() : end + 1);
        if (end < 0)
            return false;
        discarding = false;
        end = received.indexOf('\n');
    }
    if (end < 0 ? received.size() > MaxLineBytes : end > MaxLineBytes) {
        fail(QStringLiteral("command line longer than %1 bytes").arg(MaxLineBytes));
        discarding = true;
        return true;
    }
    if (end < 0)
        return false;
    QByteArray bytes = received.left(end);
    received.remove(0, end + 1);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString line = utf8.decode(bytes);
    if (utf8.hasError()) {
        fail(QStringLiteral("command is not valid UTF-8"));
        return true;
    }
    const ParsedCommand parsed = parseAutomationCommand(line);
    if (!parsed.command)
        fail(parsed.error);
    else
        carryOut(*parsed.command);
    return true;
}

void AutomationPort::Private::send(const QJsonObject& reply)
{
    if (!client || client->state() != QLocalSocket::ConnectedState)
        return;
    client->write(QJsonDocument(reply).toJson(QJsonDocument::Compact) + '\n');
    // Out before any handler runs: a handler that loops must not hold it.
    client->flush();
}

void AutomationPort::Private::ok(QJsonObject fields)
{
    fields.insert(QStringLiteral("ok"), true);
    send(fields);
}

void AutomationPort::Private::fail(const QString& message)
{
    send(QJsonObject{{QStringLiteral("ok"), false}, {QStringLiteral("error"), message}});
}

// The named widget, or nothing after answering why not.
QWidget* AutomationPort::Private::widgetNamed(const QString& name, bool mustBeVisible)
{
    QWidget* w = findWidget(name);
    if (!w) {
        fail(QStringLiteral("no widget named \"%1\"").arg(name));
        return nullptr;
    }
    if (mustBeVisible && !w->isVisible()) {
        fail(name + QStringLiteral(" is not visible"));
        return nullptr;
    }
    return w;
}

// A handler runs right after its answer, posted to the event queue, so that
// a handler that starts a loop does not hold the reply. Later commands wait
// until the last step has started; from then on they are served, also from
// the event pump of a loop that step runs.
void AutomationPort::Private::runSteps(std::vector<Step> steps)
{
    if (steps.empty())
        return;
    handlerPending = true;
    postStep(std::make_shared<std::vector<Step>>(std::move(steps)), 0);
}

void AutomationPort::Private::postStep(std::shared_ptr<std::vector<Step>> steps, std::size_t index)
{
    QMetaObject::invokeMethod(
        q,
        [this, steps, index] {
            // The next step is queued first, so that it also comes when this
            // one runs a loop that pumps events (a release during a press
            // handler's loop, as a hand would make it).
            if (index + 1 < steps->size()) {
                postStep(steps, index + 1);
            } else {
                handlerPending = false;
                QMetaObject::invokeMethod(
                    q, [this] { serve(); }, Qt::QueuedConnection);
            }
            (*steps)[index]();
        },
        Qt::QueuedConnection);
}

Step AutomationPort::Private::movePointer(std::shared_ptr<Press> press)
{
    return [this, press] {
        if (!press->widget)
            return;
        state.pointer = press->widget->mapToGlobal(press->pos);
        input::sendMouse(QEvent::MouseMove, input::widgetAt(press->widget, press->pos), Qt::NoButton,
                         state.buttons);
    };
}

Step AutomationPort::Private::pressButton(std::shared_ptr<Press> press)
{
    return [this, press] {
        if (!press->widget)
            return;
        state.pointer = press->widget->mapToGlobal(press->pos);
        state.buttons |= press->button;
        const input::Hit hit = input::widgetAt(press->widget, press->pos);
        press->grabber = hit.widget;
        input::giveClickFocus(hit);
        input::sendMouse(QEvent::MouseButtonPress, hit, press->button, state.buttons);
    };
}

Step AutomationPort::Private::releaseButton(std::shared_ptr<Press> press)
{
    return [this, press] {
        state.buttons &= ~press->button;
        if (press->grabber) {
            const input::Hit hit{press->grabber, press->grabber->mapFromGlobal(state.pointer)};
            input::sendMouse(QEvent::MouseButtonRelease, hit, press->button, state.buttons);
        }
    };
}

Step AutomationPort::Private::doubleClick(std::shared_ptr<Press> press)
{
    return [this, press] {
        if (!press->widget)
            return;
        state.buttons |= press->button;
        const input::Hit hit = input::widgetAt(press->widget, press->pos);
        press->grabber = hit.widget;
        input::giveClickFocus(hit);
        input::sendMouse(QEvent::MouseButtonDblClick, hit, press->button, state.buttons);
    };
}

// Pointer there, press, release: each its own step, the button held in the
// automation state from the press to the release.
std::vector<Step> AutomationPort::Private::click(QWidget* w, QPoint pos, Qt::MouseButton button)
{
    auto press = std::make_shared<Press>(Press{w, pos, button, nullptr});
    return {movePointer(press), pressButton(press), releaseButton(press)};
}

void AutomationPort::Private::carryOut(const AutomationCommand& c)
{
    using Kind = AutomationCommand::Kind;
    using Handler = void (Private::*)(const AutomationCommand&);
    // Each command kind and what carries it out.
    static constexpr std::pair<Kind, Handler> Handlers[] = {
        {Kind::State, &Private::reportState},
        {Kind::Events, &Private::handOverEvents},
        {Kind::Click, &Private::pressAt},
        {Kind::Mouse, &Private::pressAt},
        {Kind::DoubleClick, &Private::doubleClickWidget},
        {Kind::Pointer, &Private::pointAt},
        {Kind::SetText, &Private::setText},
        {Kind::Key, &Private::typeKeys},
        {Kind::SetValue, &Private::setValue},
        {Kind::Select, &Private::selectTab},
        {Kind::Answer, &Private::queueAnswer},
        {Kind::File, &Private::queueFile},
        {Kind::Grab, &Private::grabPicture},
        {Kind::Close, &Private::closeWindow},
    };
    // Close is the last kind: a kind without a handler would leave its client without a reply.
    static_assert(std::size(Handlers) == std::size_t(Kind::Close) + 1, "every command kind has its handler");
    for (const auto& [kind, handler] : Handlers)
        if (kind == c.kind)
            return (this->*handler)(c);
}

void AutomationPort::Private::reportState(const AutomationCommand&)
{
    ok({{QStringLiteral("widgets"), snapshotWidgets()},
        {QStringLiteral("vars"), vars ? vars() : QJsonObject()}});
}

void AutomationPort::Private::handOverEvents(const AutomationCommand&)
{
    ok({{QStringLiteral("events"), journal.take()}});
}

void AutomationPort::Private::pressAt(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, true);
    if (!w)
        return;
    ok();
    const QPoint pos = c.kind == AutomationCommand::Kind::Click ? centreOf(w->rect()) : c.point;
    runSteps(click(w, pos, c.kind == AutomationCommand::Kind::Click ? Qt::LeftButton : c.button));
}

void AutomationPort::Private::doubleClickWidget(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, true);
    if (!w)
        return;
    ok();
    // Qt's order for a double click: press, release, double click, release.
    auto press = std::make_shared<Press>(Press{w, centreOf(w->rect()), Qt::LeftButton, nullptr});
    runSteps({movePointer(press), pressButton(press), releaseButton(press), doubleClick(press),
              releaseButton(press)});
}

void AutomationPort::Private::pointAt(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, true);
    if (!w)
        return;
    ok();
    runSteps({movePointer(std::make_shared<Press>(Press{w, c.point, Qt::NoButton, nullptr}))});
}

void AutomationPort::Private::setText(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, false);
    if (!w)
        return;
    QString reason;
    if (!input::acceptsText(w, &reason)) {
        fail(reason);
        return;
    }
    ok();
    QPointer<QWidget> target(w);
    runSteps({[target, text = c.text] {
        if (target)
            input::replaceText(target, text);
    }});
}

void AutomationPort::Private::typeKeys(const AutomationCommand& c)
{
    if (!input::keyboardTarget()) {
        fail(QStringLiteral("no window is shown"));
        return;
    }
    ok();
    std::vector<Step> steps;
    for (const KeyStroke& stroke : c.keys)
        steps.push_back([stroke] { input::typeKeyStroke(stroke); });
    runSteps(std::move(steps));
}

void AutomationPort::Private::setValue(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, false);
    if (!w)
        return;
    auto* slider = qobject_cast<QAbstractSlider*>(w);
    if (!slider) {
        fail(wrongKind(w, "a slider or scroll bar"));
        return;
    }
    if (!slider->isVisible() || !slider->isEnabled()) {
        fail(c.name +
             (slider->isVisible() ? QStringLiteral(" is disabled") : QStringLiteral(" is not visible")));
        return;
    }
    ok();
    QPointer<QAbstractSlider> target(slider);
    runSteps({[target, value = c.number] {
        if (target)
            input::dragSlider(target, value);
    }});
}

void AutomationPort::Private::selectTab(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, false);
    if (!w)
        return;
    QTabBar* bar = tabStrip(w);
    if (!bar) {
        fail(wrongKind(w, "a tab strip"));
        return;
    }
    const int index = c.number - 1;
    if (index < 0 || index >= bar->count()) {
        fail(c.name + QStringLiteral(" has no tab %1 (it has %2)").arg(c.number).arg(bar->count()));
        return;
    }
    if (!bar->isVisible() || !bar->isTabVisible(index)) {
        fail(QStringLiteral("tab %1 of ").arg(c.number) + c.name + QStringLiteral(" is not visible"));
        return;
    }
    if (!bar->isEnabled() || !bar->isTabEnabled(index)) {
        fail(QStringLiteral("tab %1 of ").arg(c.number) + c.name + QStringLiteral(" is disabled"));
        return;
    }
    ok();
    const QPoint centre = centreOf(bar->tabRect(index));
    if (bar->rect().contains(centre)) {
        runSteps(click(bar, centre, Qt::LeftButton));
    } else {
        // Scrolled out of the strip: a person scrolls it into view first.
        QPointer<QTabBar> target(bar);
        runSteps({[target, index] {
            if (target)
                target->setCurrentIndex(index);
        }});
    }
}

void AutomationPort::Private::queueAnswer(const AutomationCommand& c)
{
    state.answers.push_back(c.answer);
    ok();
}

void AutomationPort::Private::queueFile(const AutomationCommand& c)
{
    std::optional<QString> file = c.file;
    if (file && file->startsWith(u'/') && hasPlatform() && platform().files)
        file = platform().files->toDos(*file);
    state.files.push_back(file);
    ok();
}

void AutomationPort::Private::grabPicture(const AutomationCommand& c)
{
    QWidget* w = widgetNamed(c.name, false);
    if (!w)
        return;
    // Written whole or not at all.
    QSaveFile out(c.text);
    QString reason;
    if (!openWhole(out, QIODevice::WriteOnly, &reason)) {
        fail(QStringLiteral("cannot write \"%1\": %2").arg(c.text, reason));
        return;
    }
    if (!w->grab().save(&out, "PNG") || !commitWhole(out, &reason)) {
        if (reason.isEmpty())
            reason = out.errorString();
        out.cancelWriting();
        fail(QStringLiteral("cannot write \"%1\": %2").arg(c.text, reason));
        return;
    }
    ok();
}

void AutomationPort::Private::closeWindow(const AutomationCommand&)
{
    QWidget* window = mainWindow();
    if (!window) {
        fail(QStringLiteral("no window is shown"));
        return;
    }
    ok();
    QPointer<QWidget> target(window);
    runSteps({[target] {
        if (target)
            target->close();
    }});
}

} // namespace platform
