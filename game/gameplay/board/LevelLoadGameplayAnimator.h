// Brings the gameplay screen in once a level's board is built: the HUD and the two booster buttons slide
// and fade in, the tiles rise and fade in row by row from the top, then a restored outline hint is filled
// in with its pointer. The board becomes playable when the tiles have appeared.
#pragma once

#include <functional>
#include <vector>

#include "game/gameplay/board/BoardRenderingData.h"
#include "game/ui/animation/GameAnimator.h"

namespace Engine {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace Engine
class AnimationComponentHelper;
class BoardRenderingManager;
class HexagonTileController;
class HUDView;
class UIButtonView;

// The HUD's pieces the load slides in, filled by whoever holds the HUD's views; any may be missing.
struct LevelLoadUiTargets {
    struct Piece {
        Engine::RectTransform* rect = nullptr;
        Engine::CanvasGroup* group = nullptr;
    };
    std::vector<Piece> boosterButtons;   // the hint and the rewarded button
    Engine::RectTransform* hudRect = nullptr;
    Engine::CanvasGroup* hudGroup = nullptr;
    Engine::Graphic* levelTabBackground = nullptr;
    Engine::RectTransform* carrierContent = nullptr;

    // The pieces of the scene's HUD and bottom buttons (either may be missing).
    static LevelLoadUiTargets Of(HUDView* hud, UIButtonView* buttons);
};

class LevelLoadGameplayAnimator : public GameAnimatorSingle {
public:
    static constexpr float UI_DURATION = 0.8f;
    static constexpr float BUTTON_RISE = 16;
    static constexpr float HUD_DROP = 32;
    static constexpr float CARRIER_DURATION = 1.0f;
    static constexpr float CARRIER_NARROWER = 80;
    static constexpr float ROW_STAGGER = 0.2f;
    static constexpr float TILE_FADE_DURATION = 0.3f;
    static constexpr float TILE_MOVE_DURATION = 0.7f;
    static constexpr float TILE_RISE = 25;
    static constexpr float TILE_START_SCALE = 0.5f;
    static constexpr float HINT_FILL_DURATION = 0.5f;
    static constexpr float HINT_POINTER_DURATION = 0.2f;

    AnimationComponentHelper* animationComponentHelper = nullptr;
    LevelLoadUiTargets uiTargets;
    BoardRenderingManager* boardRenderingManager = nullptr;
    std::vector<HexagonTileController*> tilesToFillWithHint;
    HexNeighbourDirection lastTileHintedDirection = HexNeighbourDirection::None;
    std::function<void()> onTilesAppear;
    std::function<void()> onHintComplete;

    // When a rendering tile's tweens start: the highest row at once, the lowest ROW_STAGGER later.
    static float TileStartDelay(int row, int minRow, int maxRow);

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    Engine::Sequence UiAppear();
    Engine::Sequence TilesAppear();
    Engine::Sequence HintTiles();
};
