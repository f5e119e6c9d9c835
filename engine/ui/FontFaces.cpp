/*
 * Reads a face map line by line, loads the fonts each line names and puts them in the text
 * component's font slots. Range and word checks come first, then the faces go through a cache
 * local to one call. A slot is written just when the line's faces have all loaded.
 */
#include "engine/ui/FontFaces.h"

#include <map>
#include <memory>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"

namespace Engine {

int FontFaces::Load(const std::string& mapPath) {
    auto text = Resources::LoadText(mapPath);
    if (!text) {
        Debug::LogError("Fonts: no face map " + mapPath);
        return 0;
    }
    // A face named by several slots is read once and shared (its glyph atlas too).
    std::map<std::string, std::shared_ptr<Font>> faces;
    auto face = [&](const std::string& path) -> std::shared_ptr<Font> {
        if (auto it = faces.find(path); it != faces.end()) return it->second;
        const std::string full = path.front() == '/' ? path : Application::DataPath() + "/" + path;
        std::string error;
        auto f = Font::Load(full, &error);
        if (!f) Debug::LogError("Font not loaded: " + full + (error.empty() ? "" : " (" + error + ")"));
        // A failed load is cached as null too, so a bad path shared by several lines is tried and
        // logged once.
        return faces[path] = f;
    };
    std::istringstream lines(*text);
    std::string line;
    int lineNo = 0, filled = 0;
    while (std::getline(lines, line)) {
        ++lineNo;
        const std::string body = line.substr(0, line.find('#'));
        if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream words(body);
        int slot = -1;
        std::string regular, bold, extra;
        words >> slot >> regular >> bold >> extra;
        // A slot that is not a number leaves `regular` empty, as the failed stream reads nothing
        // more, so this test catches it.
        if (slot < 0 || slot >= FontSlots::Count || regular.empty() || !extra.empty()) {
            Debug::LogError(mapPath + ":" + std::to_string(lineNo) + ": expected <slot 0-7> <regular> [<bold>]");
            continue;
        }
        auto regularFace = face(regular);
        auto boldFace = bold.empty() ? nullptr : face(bold);
        // A named bold that fails drops the whole line, even when the regular face loaded.
        if (!regularFace || (!bold.empty() && !boldFace)) continue;
        FontSlots::Set(slot, FontAsset{regularFace->Name(), regularFace, boldFace, nullptr});
        ++filled;
    }
    return filled;
}

}  // namespace Engine
