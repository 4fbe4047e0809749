#pragma once
// The five pages of the settings window: the frame that holds each, the
// button and tab that show it, and the dialogue step it sets.

#include <QString>
#include <span>

namespace kelvaro {

enum class Page { General = 1, Ports, Map, Sound, Misc };

struct PageInfo {
    Page page;
    const char* frame;  // Frame1 .. Frame5
    const char* button; // Mtoets1 .. Mtoets5
    int tab;            // 1 .. 5 of TabStrip1
    int dialogueStep;   // 100 .. 500
};

std::span<const PageInfo> pages();
const PageInfo& pageInfo(Page page);

} // namespace kelvaro
