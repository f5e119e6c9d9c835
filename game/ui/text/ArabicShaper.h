// Arabic text for renderers that lay text out left to right: letters joined into their contextual
// presentation forms and each line put in display order (right to left, runs of other scripts and
// numbers kept in their own order), by FriBidi.
#pragma once

#include <string>
#include <string_view>

class ArabicShaper {
public:
    // Each line (at line feeds) shaped on its own. Without tashkeel the diacritic marks are dropped;
    // with Hindu numbers the digits 0-9 become Eastern Arabic digits.
    static std::string Fix(std::string_view text, bool showTashkeel, bool useHinduNumbers);
    static std::u32string FixLine(std::u32string line, bool showTashkeel, bool useHinduNumbers);
};
