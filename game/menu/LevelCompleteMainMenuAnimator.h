// The home page's two entrances. The opening animator grows the play button into place (with a flash
// of its outline, or its difficulty badge's own entrance) and pops the feature buttons in row by row
// from the bottom. The level-complete animator runs after a won level: the play button counts on to
// the next level, the painting's progress bar fills by one step with a sound and a shine, and a full
// bar gets an extra sweep and a haptic tick.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "architecture/view/ViewController.h"
#include "game/ui/widgets/PlainViewController.h"
#include "engine/core/TypeDeclare.h"
#include "engine/render/RenderTypes.h"
#include "game/economy/PlayerInventory.h"
#include "game/economy/PlayerTransferInventory.h"
#include "game/core/level/LevelModel.h"
#include "game/ui/animation/AnimationUpdatableData.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"

class AnimationComponentHelper;
class IMenuUIButtonView;
class MenuFeatureButton;

class MainMenuOpeningAnimator : public GameAnimatorSingle {
public:
    IMenuUIButtonView* MenuView = nullptr;
    std::vector<MenuFeatureButton*> FeatureButtons;

    Engine::Sequence GetPlayButtonAnimation();
    Engine::Sequence GetFeatureButtonsAnimation();
    // The start times (within the feature sequence) of the groups, lowest row first, with each
    // group's buttons: what GetFeatureButtonsAnimation schedules.
    struct Group {
        float startTime = 0;
        std::vector<MenuFeatureButton*> buttons;
    };
    std::vector<Group> GroupFeatureButtons() const;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

class MenuLevelProgressionModel {
public:
    std::shared_ptr<Engine::Sprite> PaintingSprite;
    Difficulty LevelDifficulty = Difficulty::Normal;
    AnimationUpdatableData<std::string> LevelText;
    AnimationUpdatableData<std::string> ProgressAmountText;
    AnimationUpdatableData<float> ProgressSliderAmount;
    GameAnimationSoundCallback ProgressSoundCallback;
    std::function<void()> AnimationEndCallback;
    bool ProgressReachedEnd = false;
};

class LevelCompleteMainMenuAnimator : public GameAnimatorSingle {
public:
    static const StrokeAnimationParameters _SliderStrokeAnimParams;

    std::shared_ptr<MenuLevelProgressionModel> menuLevelProgressionModel;
    AnimationComponentHelper* animationComponentHelper = nullptr;

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;
};

// The menu's reward view: registered in the menu, with no visible behaviour.
class IMenuRewardView {
public:
    virtual ~IMenuRewardView() = default;
};

class MenuRewardView : public Engine::Component, public IMenuRewardView {};

class DailyQuestPanelClosedSignal;

class MenuRewardViewController : public PlainViewController<IMenuRewardView>,
                                 public Quenor::Kelvar::IInitializable,
                                 public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(MenuRewardViewController)

public:
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;
    void HandleRewardAnimation(DailyQuestPanelClosedSignal& signal) { (void)signal; }

private:
    std::shared_ptr<PlayerTransferInventory> _playerTransferInventory;
    std::shared_ptr<PlayerInventory> _playerInventory;
};

LEXORA_DECLARE_TYPE(LevelCompleteMainMenuAnimator);
LEXORA_DECLARE_TYPE(IMenuRewardView);
LEXORA_DECLARE_TYPE(MenuRewardView);
LEXORA_DECLARE_TYPE(MenuRewardViewController);
