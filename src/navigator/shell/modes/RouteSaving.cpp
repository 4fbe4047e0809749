// The route log seen from the window: the block of the records collected
// when navigation ends, and what the user and the journal learn when the
// log cannot take a block.

#include "navigator/shell/window/Form2.h"
#include "navigator/shell/window/Navigator.h"
#include "navigator/shell/texts/ShellTexts.h"
#include "platform/Platform.h"

#include <QJsonObject>

namespace shell {

using namespace Qt::StringLiterals;

void Navigator::closeRouteBlock()
{
    if (const auto outcome = route::endRouteBlock(routeBuffer_, *services_.files, state_.InstallDrive))
        routeAppended(*outcome);
}

void Navigator::routeAppended(const route::RouteAppend& outcome)
{
    if (outcome.error.isEmpty() && !outcome.hadWaiting)
        return; // a block appended as usual
    services_.journal.record(u"route-log"_s, {{u"error"_s, outcome.error},
                                              {u"written"_s, outcome.written},
                                              {u"waiting"_s, outcome.waiting},
                                              {u"dropped"_s, outcome.dropped}});
    if (!outcome.firstFailure)
        return;
    // Once a run, and no box that needs a click while driving.
    const QString& language = state_.Settings.Language;
    setStatus(status::RouteNotSaved.in(language));
    const QStringList lines =
        routeNotSavedLines(language, state_.InstallDrive + route::RouteLogPath,
                           route::UnsavedBlockLimit * (route::RouteBlockRecords - 1), outcome.error);
    logText(u"\r\n"_s + lines.join(u"\r\n"_s) + u"\r\n"_s);
}

} // namespace shell
