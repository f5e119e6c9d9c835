// A new word in a daily level: the touch sphere runs along the word, the path retracts behind it and
// the word's tiles vanish, since a found daily word leaves the board.
#pragma once

#include <memory>
#include <vector>

#include "game/gameplay/BaseBoardController.h"
#include "game/ui/animation/GameAnimator.h"

class ICongratsView;

class DailyCorrectWordSubmitAnimator : public GameAnimatorSingle {
public:
    static void CalculateWordSnakeTotalAnimationTime(int tilesCount, bool isLastWord, float& total, float& step);

    BoardViewLinks AnimationComponentHelper;
    ICongratsView* congratsView = nullptr;
    std::vector<HexagonTileController*> SelectedTiles;
    bool IsLastWord = false;
    GameAnimationCallback OnWordSubmit;

    void SkipCongratsAnim();
    bool HasCongratsAnimation() const { return _hasCongratsAnimation; }

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    Engine::Sequence AnimateBoardTilesSnakeAndDisappear(float total, float step);
    void SetupCongratsAnimation(Engine::Sequence& sequence);

    std::shared_ptr<GameAnimation> _createdCongratsAnimation;
    std::shared_ptr<GameAnimation> _congratsAnimation;
    bool _hasCongratsAnimation = false;
};
