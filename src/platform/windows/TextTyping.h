#pragma once
// Dictated text arriving at a window: it is typed into the widget that has
// the keyboard focus in that window, as a person typing would, so the
// widget's change handlers run.

#include <QString>

class QWidget;

namespace platform {

// Types text into the focus widget of window (the application's focus widget
// when the window has none). Line edits and text edits get the text inserted
// at the cursor (replacing a selection); other widgets get one key press and
// release per character. Read-only text boxes take nothing.
void typeText(QWidget* window, const QString& text);

} // namespace platform
