// The daily puzzle panel: the full-screen calendar of the main menu. It opens on its button's signal
// (and once a day by itself at menu start until the introduction was seen), turns pending statue and
// reward wins into claim popups, shows the month pages and plays, or unlocks with a rewarded ad, the
// focused day.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"
#include "framework/core/ListenerControlExtensions.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/daily/CalendarController.h"
#include "game/daily/DailyPuzzlePagerController.h"
#include "game/daily/DailyPuzzlePanelView.h"
#include "game/daily/DailyPuzzleRewardController.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/daily/StatueController.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/PlainViewController.h"

// These names appear here just behind pointers and references, so a declaration is enough for this
// header; code that uses their members needs the full headers.
class BaseInfoBox;
class DailyPuzzleButtonClickedSignal;
class MenuStartStream;
class StatueClaimPopupClosedSignal;

// Holds the view as IDailyPuzzlePanelView and the parts of the panel as shared pointers. The
// members below are the state that separate callbacks (signals, ad results, focus changes) have in
// common, so a change to one handler has to be checked against the others.
class DailyPuzzlePanelViewController : public PlainViewController<IDailyPuzzlePanelView>,
                                       public Quenor::Kelvar::IInitializable,
                                       public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(DailyPuzzlePanelViewController)

public:
    static constexpr const char* PopupId = "DailyPuzzleCalendar";
    static constexpr int Priority = 4;

    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void Open(DailyPuzzleButtonClickedSignal& signal);
    void HandleMenuStart(MenuStartStream& stream);
    void SetupPagePlayButton(DailyPuzzlePlayButton* button, Engine::DateTime date);
    void UpdatePlayButtonStateFor(DailyPuzzlePlayButton* button, Engine::DateTime date);
    void OnFocusedDateChanged(Engine::DateTime date);
    bool IsPanelOpen() const { return _isOpen; }
    // Null while no tooltip is recorded; the pointer is borrowed and must not be kept by the
    // caller.
    BaseInfoBox* NoInternetTooltip() const { return _createdInfoBox; }
    // This getter and the three after it lend the object without sharing ownership: the result is
    // null while the member is empty and valid just as long as the member holds it.
    DailyPuzzlePagerController* Pager() const { return _pagerController.get(); }
    StatueController* Statues() const { return _statueController.get(); }
    CalendarController* Calendar() const { return _calendarController.get(); }
    DailyPuzzleRewardController* Rewards() const { return _rewardController.get(); }
    // The next local midnight in UTC, the end of a completed day's countdown.
    static Engine::DateTime NextLocalMidnightUtc(Engine::DateTime localNow);

private:
    void RefreshCurrentPlayButton();
    void PlayAction();
    void OnRewardedResult(int result);
    void OnAdLoaded(float revenue);
    void ShowNoInternetTooltip(DailyPuzzlePlayButton* button);
    void ReturnTooltip();
    void OnNewDay();
    void OnCloseClicked();
    void DisposeControllers(bool guarded);
    void SetMenuBlocked(bool blocked);
    void ShowPendingReward();
    void OnStatueClaimClosed(StatueClaimPopupClosedSignal& signal);

    std::shared_ptr<DailyPuzzleService> _dailyPuzzleService;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<CalendarController> _calendarController;
    std::shared_ptr<StatueController> _statueController;
    std::shared_ptr<DailyPuzzleRewardController> _rewardController;
    std::shared_ptr<DailyPuzzlePagerController> _pagerController;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    // DailyPuzzleRewardController::Initialize takes both pools as raw pointers, so a pool handed
    // to it has to stay alive until that controller has returned its tooltips.
    std::shared_ptr<InfoBoxSmallPool> _infoBoxSmallPool;
    std::shared_ptr<InfoBoxTinyPool> _infoBoxTinyPool;
    std::shared_ptr<InteractionManager> _interactionManager;

    Engine::DateTime _beginningDate;
    Engine::DateTime _endingDate;
    // Not owned, hence the raw pointer; null stands for no tooltip.
    BaseInfoBox* _createdInfoBox = nullptr;
    // Does not keep the view's object alive. Lock it before each use and treat an empty result as
    // a view that is already gone.
    std::weak_ptr<Engine::GameObject> _viewObject;
    // An unset optional and an empty list are two different states: the first means nothing is
    // pending, the second a pending win without entries.
    std::optional<std::vector<std::shared_ptr<CurrencyInfo>>> _pendingReward;
    bool _isOpen = false;
    bool _listeningForAdLoad = false;
    // A token with no meaning in its value. A weak_ptr taken from it expires with the controller,
    // which gives a late callback a way to notice that this object no longer exists.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

// Makes the concrete component but serves it through IViewSource as the interface, so Despawn
// receives the interface type back.
class DailyPuzzlePanelViewFactory : public Quenor::Kelvar::ObjectFactory<DailyPuzzlePanelView>,
                                    public Quenor::Kelvar::IViewSource<IDailyPuzzlePanelView> {
public:
    bool HasSafeArea = false;
    // Declaring Spawn here hides the base class overloads of the same name. The using declaration
    // below brings them back, and calls to those overloads would stop compiling without it.
    IDailyPuzzlePanelView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IDailyPuzzlePanelView* view) override;
    using Quenor::Kelvar::ObjectFactory<DailyPuzzlePanelView>::Spawn;
};

LEXORA_DECLARE_TYPE(DailyPuzzlePanelViewController);
LEXORA_DECLARE_TYPE(DailyPuzzlePanelViewFactory);
