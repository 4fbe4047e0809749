#pragma once
// The read-out boxes of the main window beside the texts that fill them:
// navigation, the route play-back and the track display show their texts
// through here, and journal what the boxes show.

#include "navigator/gps/FixReadouts.h"

#include <QJsonObject>

class QLineEdit;
class QString;

namespace shell {

class Form2;

// The texts of the boxes as they stand.
gps::FixReadouts shownReadouts(const Form2& window);
// Puts the texts into their boxes; a box whose text is already there is
// not touched (no repaint).
void showReadouts(Form2& window, const gps::FixReadouts& texts);
// Puts a text into one box unless it is there already: setting a box's
// text lays it out and repaints it even when the text is the same.
void setTextIfChanged(QLineEdit& box, const QString& text);
// The texts as a JSON object under the boxes' names, for the journal.
QJsonObject readoutsJson(const gps::FixReadouts& texts);

} // namespace shell
