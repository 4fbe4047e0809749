#pragma once
// What a page button says when the window speaks: a summary of the page's
// settings as prompt file names, in playing order.

#include "settings_app/Pages.h"
#include "settings_app/SettingPrompts.h"

namespace kelvaro {

QStringList pageSummary(Page page, const SpeechInputs& inputs);

} // namespace kelvaro
