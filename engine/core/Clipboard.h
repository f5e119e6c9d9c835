// The system clipboard's text. The desktop window installs the real clipboard; without one (headless
// runs, tests) the text is only kept here, so what was copied can still be read back.
#pragma once

#include <functional>
#include <string>

namespace Engine {

class Clipboard {
public:
    // Copies the text; false when the system clipboard refused it (the text is kept here either way).
    static bool SetText(const std::string& text);
    // The text last copied through SetText in this process ("" before any).
    static std::string LastText();
    // The window's clipboard; none: text is only kept. Answers whether the system took the text.
    static void SetSystemClipboard(std::function<bool(const std::string&)> setter);
    static void Reset();
};

}  // namespace Engine
