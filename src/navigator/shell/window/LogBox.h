#pragma once
// The serial log box (Text1): a plain-text box that takes every line the
// receiver sends. Laying text into the box's document costs a layout pass
// and a round of signals, and the box lies off the window: lines added soon
// wait in a string and go in together, when the box is shown, with the next
// text added at once, before anyone reads the box's text from outside (the
// test port first sends platform's text-read event), and after the step in
// which LayChars of them came to wait.

#include <QPlainTextEdit>

namespace shell {

class LogBox : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr qsizetype LayChars = 8192;

    explicit LogBox(QWidget* parent = nullptr);

    // Text added at the end, as inserted there with the cursor at the end;
    // add lays it in at once, addSoon when it is due.
    void add(const QString& text);
    void addSoon(const QString& text);
    // The box holds text alone, the cursor at its end.
    void restart(const QString& text);
    // What the document's characterCount() will be once every line is in.
    qsizetype characterCount() const;
    // Everything added.
    QString wholeText();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void wait(const QString& text);
    void layWaiting();

    QString waiting_;
    qsizetype waitingCrLf_ = 0;
    bool layQueued_ = false;
};

} // namespace shell
