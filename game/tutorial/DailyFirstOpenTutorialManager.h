// The scripted first-open tutorial of daily puzzles: a tooltip under the HUD's daily category naming
// the day's category, a word of the board highlighted (the board blocked meanwhile), then after the first correct word a text, then on
// the next tile tap the whole layer fades and the flow ends.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/tutorial/BaseTutorialFlow.h"

class AnimationComponentHelper;
class BoardView;
class HexagonTileController;
class ITutorialView;
namespace Engine {
class RectTransform;
}

class DailyFirstOpenTutorialManager : public BaseTutorialFlow {
public:
    ~DailyFirstOpenTutorialManager() override;

    std::shared_ptr<::AnimationComponentHelper> AnimationComponentHelper;
    BoardView* Board = nullptr;
    ITutorialView* TutorialView = nullptr;
    std::vector<HexagonTileController*> TilesToFillWithHint;
    std::optional<std::string> Word;
    // The HUD's daily-category text, which the tooltip stands under and names (none: the tooltip stays
    // at the middle).
    Engine::RectTransform* CategoryTarget = nullptr;

    // The first text: the key's text with "%@" replaced by the category (removed without one).
    static std::string StartText(const std::optional<std::string>& category);

    Engine::Sequence& RunningSequence() { return _tutorialSequence; }

protected:
    std::vector<BaseTutorialStep> CreateSteps() override;
    void Cleanup() override;
    std::string FlowTypeName() const override { return "DailyFirstOpenTutorialManager"; }

private:
    bool TutorialStart(OnTutorialStepCompleted onEnd);
    bool SubmitWord(OnTutorialStepCompleted onEnd);
    bool BoardTileClicked(OnTutorialStepCompleted onEnd);
    void SetBoardInteractable(bool value);

    Engine::Sequence _tutorialSequence;
};
