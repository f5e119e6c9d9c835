// A word found before, in a normal level: the path turns slate, the sphere shrinks away, the preview
// shakes and leaves, and the path is cleared at 0.6 s.
#pragma once

#include <vector>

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

// A word that is not accepted: the path is cleared at once and the preview leaves.
class InvalidWordSubmitAnimator : public GameAnimatorSingle {
public:
    BoardViewLinks AnimationComponentHelper;
    std::vector<HexagonTileController*> HexagonTiles;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};
