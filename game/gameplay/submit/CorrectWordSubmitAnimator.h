// A new word in a normal level: the touch sphere runs along the word while each letter pulses, the
// points fly from the preview into the HUD's remaining-points counter, the found-words icon shakes, long
// words earn a praise and, during a progressive-mission event, a "+N" item rises from the last tile.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/gameplay/BaseBoardController.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "framework/platform/haptics/VibrationManager.h"

class ICongratsView;
class ProgressiveMissionAnimatableItemPool;
class PreviewPointTrailPool;
class PreviewPointTrail;
class HUDView;
class BoardPreview;
class SoundManager;

class CorrectWordSubmitAnimator : public GameAnimatorSingle {
public:
    class ProgressiveMissionRewardData {
    public:
        ProgressiveMissionRewardData() = default;
        ProgressiveMissionRewardData(bool hasReward, int itemCount, int itemType, ProgressiveMissionAnimatableItemPool* pool)
            : HasReward(hasReward), ItemCount(itemCount), ItemType(itemType), ProgressiveMissionAnimatableItemPool(pool) {}
        bool HasReward = false;
        int ItemCount = 0;
        int ItemType = 0;
        ::ProgressiveMissionAnimatableItemPool* ProgressiveMissionAnimatableItemPool = nullptr;
    };

    static Quenor::Vibrations::VibrationPreset VibrationPresetOfRun();

    // The total time T of a word of n tiles, and its step T / (n + 1).
    static void CalculateWordSnakeTotalAnimationTime(int tilesCount, bool isLastWord, float& total, float& step);

    BoardViewLinks AnimationComponentHelper;
    PreviewPointTrailPool* PointTrailPool = nullptr;
    SoundManager* soundManager = nullptr;
    ICongratsView* congratsView = nullptr;
    std::vector<HexagonTileController*> SelectedTiles;
    std::string Word;
    bool IsLastWord = false;
    int PointScore = 0;
    AnimationUpdatableData<int> remainingScoreValue;
    ProgressiveMissionRewardData ProgressiveMissionData;
    GameAnimationCallback OnWordSubmit;

    void SkipCongratsAnim();
    const std::shared_ptr<GameAnimation>& HudPointAnimation() const { return _hudPointAnimation; }
    const std::shared_ptr<GameAnimation>& CongratsAnimation() const { return _congratsAnimation; }
    const std::shared_ptr<GameAnimation>& CreatedCongratsAnimation() const { return _createdCongratsAnimation; }
    bool PointVisible() const { return _pointVisible; }

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    void SetInitialStateOfSubmit();
    Engine::Sequence AnimateBoardTilesSnakeAndDisappear(float total, float step);
    void SetupHudAnimation(Engine::Sequence& sequence);
    PreviewPointTrail* CreateAndInitializePreviewPointTrail(HUDView* hud, BoardPreview* preview);
    void SetupCongratsAnimation(Engine::Sequence& sequence);
    void SpawnProgressiveMissionItem();
    void OnMainAnimationSkipped();

    std::shared_ptr<GameAnimation> _hudPointAnimation;
    bool _pointVisible = false;
    std::shared_ptr<GameAnimation> _createdCongratsAnimation;
    std::shared_ptr<GameAnimation> _congratsAnimation;
    GameAnimation* _skipHandlerAttachedTo = nullptr;
};
