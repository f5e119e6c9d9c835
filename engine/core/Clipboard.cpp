/*
 * Keeps the last copied text and an optional system setter in one state behind a mutex. SetText
 * stores the text before it offers it to the setter.
 */
#include "engine/core/Clipboard.h"

#include <mutex>

namespace Engine {
namespace {

struct ClipboardState {
    std::mutex mutex;
    std::string last;
    std::function<bool(const std::string&)> system;
};

ClipboardState& Board() {
    static ClipboardState s;
    return s;
}

}  // namespace

bool Clipboard::SetText(const std::string& text) {
    std::function<bool(const std::string&)> system;
    {
        std::lock_guard lock(Board().mutex);
        Board().last = text;
        system = Board().system;
    }
    // Called on a copy after the lock is released, so a setter may call back into Clipboard
    // without deadlock.
    return system ? system(text) : true;
}

std::string Clipboard::LastText() {
    std::lock_guard lock(Board().mutex);
    return Board().last;
}

void Clipboard::SetSystemClipboard(std::function<bool(const std::string&)> setter) {
    std::lock_guard lock(Board().mutex);
    Board().system = std::move(setter);
}

void Clipboard::Reset() {
    std::lock_guard lock(Board().mutex);
    // The installed setter stays; only the text goes.
    Board().last.clear();
}

}  // namespace Engine
