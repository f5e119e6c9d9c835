// The museum: a page of the navigation bar with its title, an info button and four tabs (art
// movements, busts, heritage, achievements), each over a panel with its own list or the reason it is
// empty. It opens on `MuseumSignal`, picks its default tab, lists the movements with collected
// paintings (most first), every heritage and the achievement tiers, whose rows open their rooms and
// details, keeps the tab badges, highlights the first row at the first visit, logs each tab visit and
// the time in the museum, and opens the bought artifact's room on `NavigateToHeritageSignal`.
// The busts tab's cells are the statue list's own (MuseumStatueList.h); the page only gates them.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "game/achievements/AchievementAssetLoader.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/services/SoundManager.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/achievements/AchievementItemView.h"
#include "game/achievements/AchievementScreens.h"
#include "game/museumkit/HeritageService.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class Graphic;
class ScrollRect;
}  // namespace Engine
class BaseButtonView;
class Fade;
class InfoBoxLarge;
class SDFRenderer;
class VirtualAchievementList;
class CloseStatueRoomSignal;
class EngagedTimer;
class HeritageCollectionItemView;
class CollectionPageInfoView;
class HeritageCollectionItemViewController;
class HeritageRoomModel;
class InfoBoxSmallPool;
class InternetConnectionChecker;
class MovementDictionary;
class MovementItemViewController;
class MuseumSignal;
class VirtualStatueList;
class NavigateToHeritageSignal;
class QuenorTMP;
class RoomPopupModel;
class ScrollRectEventRelay;

class CollectionTabPanel : public Engine::Component {
public:
    Engine::CanvasGroup* canvasGroup = nullptr;
    Engine::GameObject* enabledBar = nullptr;    // the list
    Engine::GameObject* disabledBar = nullptr;   // the empty text
    Engine::CanvasGroup* CanvasGroup() const { return canvasGroup; }
    void SetPanelInteractable(bool on);
    void SetEnabledVisuals(bool on);
};

// The achievements tab's panel: besides its list and empty text, a bar for each reason it is disabled.
class AchievementsCollectionTabPanel : public CollectionTabPanel {
public:
    enum class DisabledReason { None = 0, NoInternet = 1, NoPlatformAuth = 2 };
    Engine::GameObject* noInternetBar = nullptr;
    Engine::GameObject* noPlatformAuthBar = nullptr;
    QuenorTMP* noPlatformAuthText = nullptr;
    DisabledReason CurrentDisabledReason = DisabledReason::None;
    // Records the reason and shows exactly its bar (none for None).
    void SetDisabledState(DisabledReason reason);
    void SetPlatformAuthText(const std::string& text);
};

class CollectionTabButton : public Engine::Component {
public:
    Engine::RectTransform* rectTransform = nullptr;
    BaseButtonView* _buttonView = nullptr;
    Engine::Graphic* backgroundGraphic = nullptr;
    Engine::Graphic* textGraphic = nullptr;
    CollectionTabPanel* _collectionTabPanel = nullptr;
    Engine::GameObject* _notifBadge = nullptr;   // optional
    Engine::Color defaultBackgroundColor, selectedBackgroundColor, defaultTextColor, selectedTextColor;
    float labelFullSize = 14;                  // the label's size when the row has room for it
    static constexpr float LabelEnds = 10;     // room between the label and each end of the pill

    Engine::RectTransform* RectTransform() const { return rectTransform; }
    BaseButtonView* ButtonView() const { return _buttonView; }
    CollectionTabPanel* Panel() const { return _collectionTabPanel; }
    bool IsBadgeActive() const;
    void SetBadge(bool on);
    void SetSelected(bool selected);
    Engine::Sequence AnimateButtonActive(bool active, float duration);
    Engine::Sequence AnimatePanelActive(bool active, float duration);
};

// The movements with collected paintings, most collected first, one row each, built once per page.
class VirtualMovementList : public Engine::Component {
public:
    using RoomAction = std::function<void(std::shared_ptr<RoomPopupModel>)>;
    Engine::RectTransform* content = nullptr;
    const char* movementItemPrefab = nullptr;   // a template name
    Engine::ScrollRect* scrollRect = nullptr;
    float itemHeight = 136;
    float spacing = 10;

    void Initialize(const MovementDictionary& data, const MetaAssetLoader* metaAssetLoader, RoomAction onClickToRoomAction,
                    const std::shared_ptr<SoundManager>& soundManager);
    MovementItemViewController* GetFirstMovementItem() const;
    const std::vector<std::shared_ptr<MovementItemViewController>>& Controllers() const { return _movementItemControllers; }
    Engine::ScrollRect* ScrollRect() const { return scrollRect; }

private:
    std::vector<std::shared_ptr<MovementItemViewController>> _movementItemControllers;
};

// Every heritage, one row each, built once per page.
class VirtualHeritageList : public Engine::Component {
public:
    using RoomAction = std::function<void(std::shared_ptr<HeritageRoomModel>)>;
    Engine::RectTransform* content = nullptr;
    const char* heritageItemPrefab = nullptr;   // a template name
    Engine::ScrollRect* scrollRect = nullptr;
    float itemHeight = 136;
    float spacing = 10;

    void Initialize(const std::vector<HeritageMetaData>& data, RoomAction onClickToHeritageAction,
                    const std::shared_ptr<HeritageService>& heritageService);
    const std::vector<std::shared_ptr<HeritageCollectionItemViewController>>& HeritageItemControllers() const {
        return _heritageItemControllers;
    }
    Engine::ScrollRect* ScrollRect() const { return scrollRect; }

private:
    std::vector<std::shared_ptr<HeritageCollectionItemViewController>> _heritageItemControllers;
};

class CollectionPageView : public Engine::Component {
public:
    VirtualMovementList* _movementList = nullptr;
    VirtualStatueList* _statueList = nullptr;
    VirtualHeritageList* _heritageList = nullptr;
    VirtualAchievementList* _achievementList = nullptr;
    std::vector<ScrollRectEventRelay*> _scrollRelays;
    QuenorTMP* _title = nullptr;
    BaseButtonView* infoButton = nullptr;
    Engine::ScrollRect* _navButtonsScrollRect = nullptr;
    std::vector<CollectionTabButton*> _navButtons;
    QuenorTMP* _emptyWarningTextMovement = nullptr;
    QuenorTMP* _emptyWarningTextBust = nullptr;
    QuenorTMP* _emptyWarningTextHeritage = nullptr;
    QuenorTMP* _emptyWarningTextAchievements = nullptr;
    // The first-visit highlight: its tooltip, the page scroll it locks and the fade under the row.
    InfoBoxLarge* _infoBox = nullptr;
    Engine::ScrollRect* _scrollRect = nullptr;
    ::Fade* _fade = nullptr;

    VirtualMovementList* MovementList() const { return _movementList; }
    VirtualAchievementList* AchievementList() const { return _achievementList; }
    InfoBoxLarge* TutorialInfoBox() const { return _infoBox; }
    ::Fade* TutorialFade() const { return _fade; }
    bool TutorialRunning() const { return _tutorialRow != nullptr; }
    // Lifts the first movement row above the fade and points the tooltip at it; nothing without rows.
    void InitializeTutorial();
    void CloseTutorial();
    void OnDestroy() override;
    VirtualStatueList* StatueList() const { return _statueList; }
    VirtualHeritageList* HeritageList() const { return _heritageList; }
    QuenorTMP* Title() const { return _title; }
    const std::vector<CollectionTabButton*>& NavButtons() const { return _navButtons; }
    int SelectedButtonIndex() const { return _selectedButtonIndex; }
    void SetSelectedButtonIndex(int index) { _selectedButtonIndex = index; }
    void SetInfoButtonVisible(bool on);

private:
    int _selectedButtonIndex = -1;
    Engine::GameObject* _tutorialRow = nullptr;
    SDFRenderer* _tutorialRenderer = nullptr;
    Engine::Sequence _tutorialSequence;
    Engine::Tween _strokeTween;
};

class CollectionPageViewController : public PlainViewController<CollectionPageView>,
                                     public Quenor::Kelvar::IInitializable,
                                     public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CollectionPageViewController)

public:
    static constexpr int PANEL_TAB_ID_MOVEMENTS = MuseumTabStateService::MovementsTab;
    static constexpr int PANEL_TAB_ID_STATUES = MuseumTabStateService::StatuesTab;
    static constexpr int PANEL_TAB_ID_HERITAGES = MuseumTabStateService::HeritagesTab;
    static constexpr int PANEL_TAB_ID_ACHIEVEMENTS = MuseumTabStateService::AchievementsTab;
    static constexpr const char* HERITAGE_LEVEL_GATE_LOC_KEY = "HeritageCollectionLocked";

    CollectionPageViewController();
    ~CollectionPageViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OnMuseum(MuseumSignal& signal);
    void OpenCollectionPage(bool isTutorial);
    void OnNavigateToHeritage(NavigateToHeritageSignal& signal);
    void OnCloseStatueRoom(CloseStatueRoomSignal& signal);
    void OnTabButtonClicked(int tab);
    int CurrentTabId() const { return _currentTabId; }
    const Engine::Sequence& TabTransition() const { return _tabTransitionAnimation; }

    // The default tab (the heritage tab once when artifacts came, else the last allowed one).
    static int ResolveDefaultTab(int lastSelectedTab, bool artifactHasContent, bool heritageTabVisible, bool achievementsIsActive);
    static std::string TabAnalyticsName(int tab);
    static std::string SanitizeAnalyticsKey(const std::string& text);
    // "actions1", "actions2" … with the actions joined by ",", cut into pieces of 99 characters.
    static std::vector<std::pair<std::string, std::string>> ActionParameters(const std::vector<std::string>& actions);
    void AppendTabAction(const std::string& action);
    void AppendTabAction(const std::string& action, const std::string& target);
    const std::vector<std::string>& TabActions() const { return _currentTabActions; }
    std::string EmptyReason(int tab) const;

private:
    void SetEnabledTab(int index);
    void AnimateEnabledTab(int index, std::function<void()> onComplete);
    void OnTabChanged(int tab, const std::string& via);
    void LogMuseumTabTime(int seconds);
    void FlushMuseumSession();
    void HandleMovementInitialization();
    void HandleStatueInitialization();
    bool ApplyHeritageLevelGateVisuals();
    void HandleHeritagesInitialization();
    void HandleAchievementsInitialization(bool forceDisable);
    void HandleEmptyAchievements();
    void BuildAndInitializeAchievementList(const std::vector<AchievementCategoryProgress>& categories);
    void RefreshStatuesTabBadge();
    void AcknowledgeStatuesTabBadge();
    void RefreshAchievementsTabBadge();
    void OnAchievementsPlatformDataUpdated();
    void OnConnectivityChanged();
    void OnSignInChanged(bool signedIn);
    void OnApplicationQuit();
    AchievementsCollectionTabPanel* AchievementsPanel() const;
    void OnInfoButton();
    void OnClosePage();
    CollectionTabButton* Button(int tab) const;
    bool StatuesGated() const;
    float AlignTabBar(int tab) const;

    std::shared_ptr<ICollectionLoader> _collectionLoader;
    std::shared_ptr<MetaAssetLoader> _metaAssetLoader;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<MuseumTabStateService> _museumTabStateService;
    std::shared_ptr<IAchievementProgressService> _achievementProgressService;
    std::shared_ptr<AchievementAssetLoader> _achievementAssetLoader;
    std::shared_ptr<LockedAchievementItemViewPool> _lockedAchievementItemViewPool;
    std::shared_ptr<GameCenterService> _gameCenterService;
    std::shared_ptr<LevelUpService> _levelUpService;
    std::shared_ptr<InfoBoxSmallPool> _infoBoxSmallPool;   // the locked statues' tooltip
    std::unique_ptr<InternetConnectionChecker> _internetChecker;
    std::unique_ptr<EngagedTimer> _museumTimer, _tabTimer;
    std::function<void(std::shared_ptr<RoomPopupModel>)> _onClickToMovementRoomAction;
    std::function<void(std::shared_ptr<HeritageRoomModel>)> _onClickToHeritageRoomAction;
    int _currentTabId = -1;
    std::string _currentTabVia;
    bool _currentTabHadBadge = false;
    std::vector<std::string> _currentTabActions;
    Engine::Sequence _tabTransitionAnimation;
    bool _isTutorial = false;
    int _currentLevel = 0;
    int _totalMovementsWithPaintings = 0;
    std::set<std::string> _ownedRewardMonths;
    std::vector<HeritageMetaData> _heritageMetaData;
    bool _achievementsActive = false;
    bool _achievementsNeedRebuild = false;
    std::vector<std::shared_ptr<AchievementItemViewModel>> _completedAchievementModels;
};

class CollectionPageViewFactory : public Quenor::Kelvar::ObjectFactory<CollectionPageView>,
                                  public Quenor::Kelvar::IViewSource<CollectionPageView> {
public:
    bool HasSafeArea = false;
    CollectionPageView* Spawn(Engine::RectTransform* parent) override {
        return Quenor::Kelvar::ObjectFactory<CollectionPageView>::Spawn(parent ? parent->GameObject() : nullptr);
    }
    void Despawn(CollectionPageView* view) override {
        if (view) Engine::Destroy(view->GameObject());
    }
    using Quenor::Kelvar::ObjectFactory<CollectionPageView>::Spawn;
};

class CollectionPageInstaller : public Quenor::Kelvar::Installer {
public:
    void Install(Quenor::Kelvar::Context& context) override;
};

class CollectionPageMonoInstaller : public Quenor::Kelvar::MonoInstaller {
public:
    CollectionPageView* _collectionPageView = nullptr;
    AchievementItemView* _achievementItemView = nullptr;         // the completed tiles (strip and panel)
    AchievementItemView* _lockedAchievementItemView = nullptr;   // the locked grid's tiles
    AchievementDetailPopupView* _achievementDetailPopupView = nullptr;
    AllAchievementsPanelView* _allAchievementsPanelView = nullptr;
    AchievementInfoView* _achievementInfoView = nullptr;
    CollectionPageInfoView* _collectionPageInfoView = nullptr;
    void Install(Quenor::Kelvar::Context& context) override;
};

LEXORA_DECLARE_TYPE(CollectionTabPanel);
LEXORA_DECLARE_TYPE(AchievementsCollectionTabPanel);
LEXORA_DECLARE_TYPE(CollectionTabButton);
LEXORA_DECLARE_TYPE(VirtualMovementList);
LEXORA_DECLARE_TYPE(VirtualHeritageList);
LEXORA_DECLARE_TYPE(CollectionPageView);
LEXORA_DECLARE_TYPE(CollectionPageViewController);
LEXORA_DECLARE_TYPE(CollectionPageViewFactory);
LEXORA_DECLARE_TYPE(CollectionPageInstaller);
LEXORA_DECLARE_TYPE(CollectionPageMonoInstaller);
