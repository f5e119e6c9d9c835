// The game's palette, as the screens' templates write it ("#RRGGBB" for TemplateBuilders::Hex).
#pragma once

namespace Palette {

constexpr const char* Ink = "#2B2B2B";        // text
constexpr const char* Ivory = "#F6F1E7";      // pages
constexpr const char* Card = "#FFFDF8";       // cards on a page
constexpr const char* Gold = "#D9A441";       // fills, rules, highlights
constexpr const char* Teal = "#2F7F86";       // buttons and accents
constexpr const char* Sage = "#5FA36A";       // done and completed
constexpr const char* Slate = "#8A94A6";      // quiet text and tracks
constexpr const char* Midnight = "#1E2A3A";   // dark backdrops

}  // namespace Palette
