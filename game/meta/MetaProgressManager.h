// The current painting and the won levels counted toward it. Stand-in: the subsystem "Meta
// progression" replaces it; until then every painting is the project's own picture and needs
// `RequiredLevels` won levels, counted from the levels won so far.
#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderTypes.h"

struct CurrentPaintingProgress {
    int counted = 0;
    int required = 1;
};

class MetaProgressManager {
public:
    static constexpr int RequiredLevels = 5;
    static constexpr const char* PaintingName = "Harbour at Dawn";
    static constexpr const char* ArtistName = "Lexora project";

    // At level n the player has won n - 1 levels: none counts for a first painting, and the painting
    // that the last win completed shows full until the next win starts a new one.
    static CurrentPaintingProgress ProgressAtLevel(int currentLevel) {
        const int won = currentLevel > 1 ? currentLevel - 1 : 0;
        return {won == 0 ? 0 : (won - 1) % RequiredLevels + 1, RequiredLevels};
    }
    static std::shared_ptr<Engine::Sprite> CurrentPaintingSprite();
};
