#pragma once
// A user text in its two wordings, chosen by the Language setting.

#include "text/Language.h"

#include <QString>
#include <QStringList>

namespace text {

struct Wording {
    QString dutch;
    QString english;
    const QString& in(const QString& language) const { return isDutch(language) ? dutch : english; }
};

// A message box: its title and its lines, joined by CR LF when shown.
struct MessageText {
    QString title;
    QStringList lines;
};

} // namespace text
