#include "engine/ui/FontFaces.h"

#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/Text.h"

namespace Engine {

int FontFaces::Load(const std::string& mapPath) {
    auto text = Resources::LoadText(mapPath);
    if (!text) {
        Debug::LogError("Fonts: no face map " + mapPath);
        return 0;
    }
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
        if (slot < 0 || slot >= FontSlots::Count || regular.empty() || !extra.empty()) {
            Debug::LogError(mapPath + ":" + std::to_string(lineNo) + ": expected <slot 0-7> <regular> [<bold>]");
            continue;
        }
        // FontSlots::Load logs the face it cannot read.
        if (FontSlots::Load(slot, regular, bold)) ++filled;
    }
    return filled;
}

}  // namespace Engine
