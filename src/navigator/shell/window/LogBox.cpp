#include "navigator/shell/window/LogBox.h"

#include "platform/automation/TextReadEvent.h"

namespace shell {

LogBox::LogBox(QWidget* parent) : QPlainTextEdit(parent)
{
    // A log: every line appended would otherwise be kept for undoing.
    setUndoRedoEnabled(false);
}

void LogBox::add(const QString& text)
{
    wait(text);
    layWaiting();
}

void LogBox::addSoon(const QString& text)
{
    wait(text);
    if (isVisible()) {
        layWaiting();
    } else if (waiting_.size() >= LayChars && !layQueued_) {
        // After the step that added the text: a fix's steps do not wait for
        // the box.
        layQueued_ = true;
        QMetaObject::invokeMethod(this, &LogBox::layWaiting, Qt::QueuedConnection);
    }
}

void LogBox::wait(const QString& text)
{
    // The box takes CR LF as one line end, but a CR and an LF inserted
    // apart as two: texts are joined only where that changes nothing.
    if (waiting_.endsWith(u'\r') && text.startsWith(u'\n'))
        layWaiting();
    waiting_ += text;
    waitingCrLf_ += text.count(QStringLiteral("\r\n"));
}

void LogBox::restart(const QString& text)
{
    waiting_.clear();
    waitingCrLf_ = 0;
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

qsizetype LogBox::characterCount() const
{
    // Every character is one place in the document, a CR LF one as well.
    return document()->characterCount() + waiting_.size() - waitingCrLf_;
}

QString LogBox::wholeText()
{
    layWaiting();
    return toPlainText();
}

bool LogBox::event(QEvent* event)
{
    if (event->type() == platform::textReadEventType()) {
        layWaiting();
        return true;
    }
    return QPlainTextEdit::event(event);
}

void LogBox::showEvent(QShowEvent* event)
{
    layWaiting();
    QPlainTextEdit::showEvent(event);
}

void LogBox::layWaiting()
{
    layQueued_ = false;
    if (waiting_.isEmpty())
        return;
    // Moving a cursor that is at the end already would lay the box out
    // again for nothing.
    if (!textCursor().atEnd())
        moveCursor(QTextCursor::End);
    insertPlainText(waiting_);
    waiting_.clear();
    waitingCrLf_ = 0;
}

} // namespace shell
