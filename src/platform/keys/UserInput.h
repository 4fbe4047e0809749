#pragma once
// Input as a person makes it, delivered through Qt's own event path so that
// the same handlers run: mouse events land on the widget under the point
// (and travel to its parents when it does not take them), key events on the
// focus widget of the active window (application event filters, shortcuts
// and the window's own key handlers see them), text and slider changes run
// the change handlers that typing and dragging run.
//
// Coordinates are pixels of the widget they are given for. Each call takes
// effect before it returns; handlers it runs may process events.

#include "platform/keys/SendKeys.h"

#include <QEvent>
#include <QPoint>
#include <QString>

class QAbstractSlider;
class QWidget;

namespace platform::input {

// The widget a pointer at pos of widget would touch: the deepest visible
// child of widget's window under that point (the window itself where no
// child is), and the point in that widget's pixels. Nothing when the point
// lies outside the window.
struct Hit {
    QWidget* widget = nullptr;
    QPoint pos;
};
Hit widgetAt(QWidget* widget, QPoint pos);

// One mouse event of type (move, press, release, double click) at pos of
// hit.widget; button is the button that changed, buttons those held after
// the event. Screen coordinates are the point mapped to global.
void sendMouse(QEvent::Type type, const Hit& hit, Qt::MouseButton button, Qt::MouseButtons buttons);

// The keyboard focus as a person's press at hit gives it (before the press
// is delivered): to the widget under the point when it takes the focus by a
// click, else to the nearest parent that does; nothing moves when a widget
// on the way already has the focus or none takes it up to the window.
void giveClickFocus(const Hit& hit);

// The widget typed keys go to: the focus widget of the active window, else
// the active window; without an active window the same for the first visible
// top-level window. Nothing when no window is shown.
QWidget* keyboardTarget();

// Presses and releases one key at keyboardTarget(), with presses and
// releases of its Shift, Ctrl and Alt around it as a keyboard makes them.
void typeKeyStroke(const KeyStroke& stroke);

// Can a person type into widget? A shown, enabled, writable QLineEdit,
// QTextEdit or QPlainTextEdit, or a QLabel. Otherwise the reason in words.
bool acceptsText(const QWidget* widget, QString* reason);
// Replaces the whole text of such a widget as typing would: a line edit's
// textEdited and textChanged run (its validator and length limit apply),
// a text edit's textChanged.
void replaceText(QWidget* widget, const QString& text);

// Drags slider's handle to value (kept within its range): sliderPressed,
// sliderMoved, actionTriggered, valueChanged and sliderReleased run as for a
// drag with the mouse.
void dragSlider(QAbstractSlider* slider, int value);

} // namespace platform::input
