// A word found before, in a normal level: the path turns slate, the sphere shrinks away, the preview
// shakes and leaves, and the path is cleared at 0.6 s.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "game/gameplay/BoardViewLinks.h"
#include "game/ui/animation/GameAnimator.h"

class HexagonTileController;

class FoundWordSubmitAnimator : public GameAnimatorSingle {
public:
    BoardViewLinks AnimationComponentHelper;
    std::vector<HexagonTileController*> HexagonTiles;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

// A word that is not accepted: the path is cleared at once, the preview turns red, shakes and leaves.
class InvalidWordSubmitAnimator : public GameAnimatorSingle {
public:
    static constexpr float RefusedShakeSeconds = 0.24f;   // inside the preview's quarter-second exit
    static inline const Engine::Color RefusedPreviewColor{0.784f, 0.333f, 0.239f, 1.0f};   // #C8553D
    BoardViewLinks AnimationComponentHelper;
    std::vector<HexagonTileController*> HexagonTiles;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
