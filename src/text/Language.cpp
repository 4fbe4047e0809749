/*
 * Compares the whole field with "0", so "00" or " 0" gives English.
 */
#include "text/Language.h"

namespace text {

Language languageOf(const QString& languageField)
{
    return languageField == u"0" ? Language::Dutch : Language::English;
}

bool isDutch(const QString& languageField)
{
    return languageOf(languageField) == Language::Dutch;
}

} // namespace text
