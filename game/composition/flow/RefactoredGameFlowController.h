// Turns the play, menu, level-change and admin-win events into scene changes, and decides after each
// submitted word whether the level has ended and what a win does.
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class WordSubmitStream;
class DailyPuzzlePlayButtonClickedSignal;
class ChangeLevelSignal;
class LoadMenuSignal;

// A marker: the controller is resolved by nothing but its context.
class IGameFlowController {
public:
    virtual ~IGameFlowController() = default;
};

class RefactoredGameFlowController : public IGameFlowController,
                                     public Quenor::Kelvar::IInitializable,
                                     public Quenor::Kelvar::IDismissible {
public:
    void Initialize() override;
    void Dismiss() override;

    void LoadGameplay();
    void LoadDailyPuzzle(DailyPuzzlePlayButtonClickedSignal& signal);
    void ChangeLevel(ChangeLevelSignal& signal);
    void LoadMenu(LoadMenuSignal& signal);
    void CheckLevelEnd(WordSubmitStream& stream);
    void GameWon();

private:
    void FollowEvents();
    void UnfollowEvents();
    bool _following = false;
};

LEXORA_DECLARE_TYPE(IGameFlowController);
LEXORA_DECLARE_TYPE(RefactoredGameFlowController);
