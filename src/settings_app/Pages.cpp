/*
 * Holds the constant table of pages and hands it out whole or by row; the rows must stay in Page
 * order, because pageInfo uses the page number as index.
 */
#include "settings_app/Pages.h"

#include <array>

namespace kelvaro {

namespace {

constexpr auto Pages = std::to_array<PageInfo>({
    {Page::General, "Frame1", "Mtoets1", 1, 100},
    {Page::Ports, "Frame2", "Mtoets2", 2, 200},
    {Page::Map, "Frame3", "Mtoets3", 3, 300},
    {Page::Sound, "Frame4", "Mtoets4", 4, 400},
    {Page::Misc, "Frame5", "Mtoets5", 5, 500},
});

} // namespace

std::span<const PageInfo> pages()
{
    return Pages;
}

const PageInfo& pageInfo(Page page)
{
    // Page::Sound is 4 and takes row 3.
    return Pages[std::size_t(page) - 1];
}

} // namespace kelvaro
