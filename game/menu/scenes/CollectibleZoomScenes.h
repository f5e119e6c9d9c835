// Scenes that open the main menu with a collectible already zoomed: "PaintingZoom" (the current
// painting, as a tap on the menu's painting card opens it) and "StatueZoom" (January's statue in
// rotate mode). For looking at the zoom popup and for its screenshots.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"

namespace PaintingZoomScene {
inline constexpr const char* Name = "PaintingZoom";
void Build();
}  // namespace PaintingZoomScene

namespace StatueZoomScene {
inline constexpr const char* Name = "StatueZoom";
void Build();
}  // namespace StatueZoomScene

// Waits for the menu, then opens the zoom through the menu's own senders.
class ZoomSceneDriver : public Engine::Component {
public:
    bool statue = false;
    void Update() override;

private:
    int _step = 0;
    double _openedAt = 0;
};

LEXORA_DECLARE_TYPE(ZoomSceneDriver);
