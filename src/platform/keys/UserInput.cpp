/*
 * Acts on widgets as a person at the mouse and keyboard would. Mouse and key events are delivered
 * with sendEvent, so their handlers have run when a call returns. widgetAt turns a point into a
 * Hit, which sendMouse and giveClickFocus then take, while each key event goes to the widget
 * keyboardTarget picks at that moment. replaceText tests nothing itself; acceptsText is the
 * separate question whether a widget may be written to.
 */
#include "platform/keys/UserInput.h"

#include "platform/automation/WidgetLookup.h"

#include <QAbstractSlider>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <array>

namespace platform::input {

namespace {

struct ModifierKey {
    Qt::KeyboardModifier modifier;
    int key;
};

// In the order a hand presses them; released the other way round.
constexpr std::array<ModifierKey, 3> modifierKeys{{
    {Qt::ControlModifier, Qt::Key_Control},
    {Qt::AltModifier, Qt::Key_Alt},
    {Qt::ShiftModifier, Qt::Key_Shift},
}};

void sendKey(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // Looked up for every event: a handler may move the focus or close the
    // window between the press and the release.
    QWidget* target = keyboardTarget();
    if (!target)
        return;
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(target, &event);
}

} // namespace

// pos is in widget's own coordinates, yet the result may be another widget: whichever child lies
// on top at that point, or the window where there is none. The position returned is relative to
// that one. A point outside the window gives an empty Hit, which sendMouse ignores.
Hit widgetAt(QWidget* widget, QPoint pos)
{
    QWidget* window = widget->window();
    const QPoint inWindow = widget->mapTo(window, pos);
    if (!window->rect().contains(inWindow))
        return {};
    QWidget* child = window->childAt(inWindow);
    QWidget* hit = child ? child : window;
    return {hit, hit->mapFrom(window, inWindow)};
}

void sendMouse(QEvent::Type type, const Hit& hit, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    if (!hit.widget)
        return;
    const QPoint inWindow = hit.widget->mapTo(hit.widget->window(), hit.pos);
    const QPoint global = hit.widget->mapToGlobal(hit.pos);
    QMouseEvent event(type, QPointF(hit.pos), QPointF(inWindow), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(hit.widget, &event);
}

void giveClickFocus(const Hit& hit)
{
    const auto takesClickFocus = [](const QWidget* w) {
        // ClickFocus is one bit of the policy; StrongFocus contains it too, so a test for equality
        // would miss such widgets.
        return (w->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
    };
    QPoint pos = hit.pos;
    for (QWidget* w = hit.widget; w; w = w->parentWidget()) {
        // Focus set on w ends up at the last proxy in the chain, so that one must take clicks as
        // well.
        QWidget* proxy = w;
        while (proxy->focusProxy())
            proxy = proxy->focusProxy();
        if (w->isEnabled() && w->rect().contains(pos) && takesClickFocus(w) && takesClickFocus(proxy)) {
            w->setFocus(Qt::MouseFocusReason);
            return;
        }
        // The window's focus, also while the window is not the active one.
        if (w->isWindow() || proxy->window()->focusWidget() == proxy)
            return;
        // Into the parent's coordinates: (3, 4) in a child at (10, 20) is (13, 24) there.
        pos += w->pos();
    }
}

QWidget* keyboardTarget()
{
    QWidget* window = QApplication::activeWindow();
    if (!window)
        window = mainWindow();
    if (!window)
        return nullptr;
    // A window remembers its focus widget while inactive, so this works for the mainWindow()
    // fallback too.
    QWidget* focus = window->focusWidget();
    return focus ? focus : window;
}

// For "^+d" the events are Ctrl down, Shift down, D down, D up, Shift up, Ctrl up. KeypadModifier
// has no key of its own and shows only in the events of the stroke itself.
void typeKeyStroke(const KeyStroke& stroke)
{
    // A modifier key's own event carries the state from before it, as the
    // window system reports it; QKeyEvent::modifiers() then flips that key's
    // bit, so a handler sees Shift held on the press of Shift.
    Qt::KeyboardModifiers held;
    for (const auto& m : modifierKeys) {
        if (stroke.modifiers & m.modifier) {
            sendKey(QEvent::KeyPress, m.key, held, QString());
            held |= m.modifier;
        }
    }
    sendKey(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
    sendKey(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
    for (auto it = modifierKeys.rbegin(); it != modifierKeys.rend(); ++it) {
        if (stroke.modifiers & it->modifier) {
            sendKey(QEvent::KeyRelease, it->key, held, QString());
            held &= ~it->modifier;
        }
    }
}

// widget must not be null, reason may be. The first failing test sets the reason; labels pass
// without a read-only test.
bool acceptsText(const QWidget* widget, QString* reason)
{
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const QString name = widget->objectName();
    const bool textBox = qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
                         qobject_cast<const QPlainTextEdit*>(widget);
    if (!textBox && !qobject_cast<const QLabel*>(widget))
        return refuse(name + QStringLiteral(" is a ") + QLatin1String(widget->metaObject()->className()) +
                      QStringLiteral(", not a text box"));
    if (!widget->isVisible())
        return refuse(name + QStringLiteral(" is not visible"));
    if (!widget->isEnabled())
        return refuse(name + QStringLiteral(" is disabled"));
    bool readOnly = false;
    if (auto* line = qobject_cast<const QLineEdit*>(widget))
        readOnly = line->isReadOnly();
    else if (auto* edit = qobject_cast<const QTextEdit*>(widget))
        readOnly = edit->isReadOnly();
    else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        readOnly = plain->isReadOnly();
    if (readOnly)
        return refuse(name + QStringLiteral(" is read-only"));
    return true;
}

void replaceText(QWidget* widget, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // insert() over a full selection is what typing does: textEdited
        // runs besides textChanged, and the validator has its say.
        line->selectAll();
        line->insert(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(widget)) {
        // Keeps the undo history, which setPlainText would clear.
        edit->selectAll();
        edit->insertPlainText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget)) {
        plain->selectAll();
        plain->insertPlainText(text);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(text);
    }
}

// Holding the slider down makes Qt emit sliderMoved, as a drag does. The release commits the
// position as the value for a slider without tracking, whose value would not follow before it. Qt
// bounds the position to the slider's range.
void dragSlider(QAbstractSlider* slider, int value)
{
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

} // namespace platform::input
