// The HUD's controller, its view factory and the HUD context's installers. The controller opens the
// HUD at once on the level tab, fills the level panel at every level start, and runs the tabs: a tab's
// action opens its panel (a second tap closes it), every tab but the level tab blocks and fades the
// board and the bottom buttons; the settings panel's switches go to the settings controller and its
// Home button leaves the level for the menu.
#pragma once

#include <memory>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/level/LevelModel.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/IBoardController.h"
#include "game/core/services/IGameModeManager.h"
#include "game/core/services/InteractionManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/economy/PlayerInventory.h"
#include "game/hud/HudView.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/hud/RewardedHintButtonView.h"
#include "game/ui/widgets/PlainViewController.h"

class LevelStartStream;
class OpenCurrencyHUDSignal;
class UpdateCurrencyButtonImmediate;
class CurrencyChangedSignal;

class HUDViewController : public PlainViewController<IHUDView>,
                          public Quenor::Kelvar::IInitializable,
                          public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(HUDViewController)

public:
    void Initialize() override;
    void Dismiss() override;
    void Build() override {}

    HUDView* View() const;
    int CurrentTab() const;
    void CurrencyAction();
    void LevelAction();
    void FoundWordsAction();
    void SettingsAction();
    // Leaves the level from the settings panel: the board saves it, the flow loads the menu.
    void QuitAction();
    bool BoardBlocked() const { return _boardBlocked; }

    void OnLevelStart(LevelStartStream& stream);

private:
    void ChangeActiveTab(int index);
    void ShowCoins();
    void OnOpenCurrencyHUD(OpenCurrencyHUDSignal&) { CurrencyAction(); }
    void OnUpdateCurrencyButtonImmediate(UpdateCurrencyButtonImmediate&) { ShowCoins(); }
    void OnCurrencyChanged(CurrencyChangedSignal&) { ShowCoins(); }
    IBoardController* Board();
    bool IsDaily() const;
    template <class T, class... A> void Send(A&&... args);

    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<InfoBoxSmallPool> _infoBoxSmallPool;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<IGameModeManager> _gameModeManager;
    std::shared_ptr<IRewardedHintPlacementService> _rewardedHintPlacementService;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<IBoardController> _boardController;
    bool _boardBlocked = false;
    bool _following = false;
};

// Copies the HUD view template under the viewer; a view that comes back is destroyed.
class HUDViewFactory : public Quenor::Kelvar::ObjectFactory<HUDView>, public Quenor::Kelvar::IViewSource<IHUDView> {
public:
    bool HasSafeArea = false;
    IHUDView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IHUDView* view) override;
    using Quenor::Kelvar::ObjectFactory<HUDView>::Spawn;
};

// The HUD context: its controller and the settings controller, made at once.
class HUDInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

// The HUD view's source, over the HUD template.
class HUDMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    HUDView* _hudViewWithoutLegend = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(HUDViewController);
LEXORA_DECLARE_TYPE(HUDViewFactory);
LEXORA_DECLARE_TYPE(HUDInstaller);
LEXORA_DECLARE_TYPE(HUDMonoInstaller);
