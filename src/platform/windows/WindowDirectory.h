#pragma once
// Top-level windows that other processes of ours can find by exact caption.
// A window of ours announces its caption; windowExists(caption) answers from
// any of our processes under the same prefix. The real form keeps one local
// socket per announced window under <prefix>/windows/; a window whose
// process has ended is no longer found.
//
// The same socket carries dictated text: typeInto(caption, text) makes the
// program that owns that window type the text into its focused widget, as a
// dictation program does. The window a dictation program types into is the
// active one: of our windows in other processes, the one last shown or
// activated.

#include <QString>

class QWidget;

namespace platform {

class WindowDirectory {
public:
    virtual ~WindowDirectory() = default;

    // Announces window under caption while it is shown; a second call with
    // another caption renames it. The announcement ends when the window is
    // hidden or destroyed, or by withdraw.
    virtual void announce(QWidget* window, const QString& caption) = 0;
    virtual void withdraw(QWidget* window) = 0;
    virtual bool windowExists(const QString& caption) = 0;
    // Types text into the focused widget of the process that shows the
    // window; false when no such window exists.
    virtual bool typeInto(const QString& caption, const QString& text) = 0;
    // The caption of the window of another of our processes that was shown
    // or activated last and still exists; "" when there is none.
    virtual QString activeWindow() = 0;
};

} // namespace platform
