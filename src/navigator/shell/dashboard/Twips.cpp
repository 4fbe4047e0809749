/*
 * Converts layout twips to pixels, each number rounded by itself.
 */
#include "navigator/shell/dashboard/Twips.h"

#include "text/TextRules.h"

namespace shell {

int twipsToPixels(int twips)
{
    return int(text::roundToInteger(double(twips) / TwipsPerPixel));
}

QPoint twipsToPixels(QPoint twips)
{
    return {twipsToPixels(twips.x()), twipsToPixels(twips.y())};
}

QRect twipsToPixels(const QRect& twips)
{
    // Left 8 and width 8 give 1 and 1, though twip 16 is also pixel 1.
    return {twipsToPixels(twips.left()), twipsToPixels(twips.top()), twipsToPixels(twips.width()),
            twipsToPixels(twips.height())};
}

} // namespace shell
