// The scripted first-open tutorial of level 1: the text naming the tutorial word (its tiles outlined
// when the highlight configuration is on), then after the first correct word the second text, then
// on the next tile tap the text fades and the flow ends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/tutorial/BaseTutorialFlow.h"

class AnimationComponentHelper;
class BoardTileView;
class BoardView;
class HexagonTileController;
class ITutorialView;

class FirstOpenTutorialManager : public BaseTutorialFlow {
public:
    ~FirstOpenTutorialManager() override;

    std::shared_ptr<::AnimationComponentHelper> AnimationComponentHelper;
    // The live board view (the helper does not carry a concrete board view yet).
    BoardView* Board = nullptr;
    ITutorialView* TutorialView = nullptr;
    std::vector<HexagonTileController*> TilesToFillWithHint;

    // While the first text shows, only the tutorial word's tiles take the finger; the first correct
    // word (or the flow's end) opens the whole board again.
    void ReleaseBoardGate();
    bool BoardGated() const { return _gated; }

    Engine::Sequence& RunningSequence() { return _sequence; }

protected:
    std::vector<BaseTutorialStep> CreateSteps() override;
    void Cleanup() override;
    std::string FlowTypeName() const override { return "FirstOpenTutorialManager"; }

private:
    bool FirstOpenStep(OnTutorialStepCompleted onEnd);
    bool SubmitWord(OnTutorialStepCompleted onEnd);
    bool OnTileClicked(OnTutorialStepCompleted onEnd);
    void GateBoard();

    Engine::Sequence _sequence;
    std::vector<std::weak_ptr<BoardTileView>> _gatedTiles;
    bool _gated = false;
};
