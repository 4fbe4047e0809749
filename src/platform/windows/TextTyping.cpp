/*
 * Puts dictated text into whichever widget holds the keyboard focus, inserting whole strings into
 * Qt's own editors and falling back to synthetic key events for other widgets.
 */
#include "platform/windows/TextTyping.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace platform {

namespace {

void pressKeys(QWidget* target, const QString& text)
{
    for (QChar c : text) {
        // The key code is 0 and the character travels only as the event's text, so a widget must
        // read text() to receive it.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(target, &release);
    }
}

} // namespace

void typeText(QWidget* window, const QString& text)
{
    QWidget* target = window ? window->focusWidget() : nullptr;
    if (!target)
        target = QApplication::focusWidget();
    // Empty text stops here because inserting it would still delete a selection.
    if (!target || text.isEmpty())
        return;
    if (auto* line = qobject_cast<QLineEdit*>(target)) {
        if (!line->isReadOnly())
            line->insert(text);
    } else if (auto* edit = qobject_cast<QTextEdit*>(target)) {
        if (!edit->isReadOnly())
            edit->insertPlainText(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(target)) {
        if (!plain->isReadOnly())
            plain->insertPlainText(text);
    } else {
        pressKeys(target, text);
    }
}

} // namespace platform
