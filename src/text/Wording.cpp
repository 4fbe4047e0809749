/*
 * Picks the language by exact comparison: "00" or an empty text counts as English.
 */
#include "text/Wording.h"

namespace text {

bool isDutch(const QString& language)
{
    return language == u"0";
}

} // namespace text
