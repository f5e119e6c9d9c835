// The collection page's tabs filled: movements, heritages, statues and achievements (apart from the
// page's controller, so that each unit stays light).
#include "game/museum/CollectionPage.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>

#include "architecture/Context.h"
#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Graphic.h"
#include "framework/core/Localization.h"
#include "framework/core/SuperUser.h"
#include "game/achievements/AchievementAssetLoader.h"
#include "game/achievements/AchievementProgressService.h"
#include "game/achievements/GameCenterService.h"
#include "game/achievements/LevelUpService.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/data/RCService.h"
#include "game/core/data/RemoteConfigRecords.h"
#include "game/core/services/MonoActionService.h"
#include "game/core/services/SoundManager.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/daily/DailyPuzzleService.h"
#include "game/economy/InternetConnectionChecker.h"
#include "game/menukit/MenuAnalytics.h"
#include "game/museum/CollectionPageInfo.h"
#include "game/museum/MuseumAchievementList.h"
#include "game/museum/MuseumStatueList.h"
#include "game/meta/CollectionLoader.h"
#include "game/meta/MetaAssetLoader.h"
#include "game/meta/MetaCollection.h"
#include "game/meta/MovementItemView.h"
#include "game/achievements/AchievementItemView.h"
#include "game/museumkit/HeritageCollectionItemView.h"
#include "game/museumkit/HeritageRoomModel.h"
#include "game/museumkit/HeritageService.h"
#include "game/museumkit/MuseumTabStateService.h"
#include "game/museumkit/ScrollBiasTunerDevTool.h"
#include "game/ui/scroll/ForwardVerticalScroll.h"
#include "game/museumkit/ScrollRectEventRelay.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/text/EngagedTimer.h"
#include "game/ui/text/NumberHelper.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/InfoBox.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;
using Engine::Ease;

namespace {

// Fills the player level into a localized text. Only the first "%@" is replaced, so "Level %@"
// with level 12 gives "Level 12", and a text without the mark comes back unchanged.
std::string WithLevel(const std::string& key, int level) {
    std::string text = Localization::GetText(key);
    if (auto at = text.find("%@"); at != std::string::npos) text.replace(at, 2, std::to_string(level));
    return text;
}

// Text fields on the view are optional, so a null one is skipped rather than dereferenced.
void SetTabText(QuenorTMP* text, const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace

// ---- Tabs' contents ----

void CollectionPageViewController::HandleMovementInitialization() {
    // Switches the panel between list and empty text first, then fills whichever one is showing.
    // The choice rests on the count of movements with paintings, which must be set before this
    // runs.
    CollectionTabButton* button = Button(PANEL_TAB_ID_MOVEMENTS);
    const bool any = _totalMovementsWithPaintings > 0;
    if (button && button->Panel()) button->Panel()->SetEnabledVisuals(any);
    if (!any) {
        SetTabText(view->_emptyWarningTextMovement, Localization::GetText("NoCompletedPaintingsNew"));
        return;
    }
    // The dictionary is passed by reference, so it is checked for null first. Without it the panel
    // stays on its list side and no rows are built.
    auto dict = _collectionLoader ? _collectionLoader->MovementDict() : nullptr;
    if (view->MovementList() && dict) view->MovementList()->Initialize(*dict, _metaAssetLoader.get(), _onClickToMovementRoomAction, _soundManager);
}

// Either explains the level gate or fills the statue cells and wires their taps. The cells'
// callbacks capture this controller by raw pointer, so they must not fire after it is destroyed.
void CollectionPageViewController::HandleStatueInitialization() {
    const bool locked = StatuesGated();
    CollectionTabButton* button = Button(PANEL_TAB_ID_STATUES);
    if (button && button->Panel()) button->Panel()->SetEnabledVisuals(!locked);
    if (locked) {
        // A missing config still yields a text, with 0 as the level.
        auto config = RCService::GetDailyPuzzleConfig();
        SetTabText(view->_emptyWarningTextBust, WithLevel("BustCollection1", config ? config->minLevel : 0));
    } else if (VirtualStatueList* list = view->StatueList()) {
        list->SetStatuesList(_ownedRewardMonths, _dailyPuzzleService.get());
        list->RefreshStatueBadges();   // a later preparation only reactivates the cells
        list->BindCells(
            [this](StatueCollectionView& cell) {
                // The tap is recorded before the service check, so it counts among the tab's
                // actions even when no room can be opened.
                AppendTabAction("tap", StatueCollectionView::EnglishMonthName(cell.Month()));
                if (_dailyPuzzleService)
                    ContextExtensions::SendEvent(
                        this, std::make_shared<OpenStatueRoomSignal>(std::make_shared<StatueRoomModel>(_dailyPuzzleService->BuildStatueRoomModel(cell.Month()))));
            },
            [this](StatueCollectionView& cell) {
                // A cell's second action opens no room. It passes the month and year on as a
                // signal and records no tab action here.
                ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzleButtonClickedSignal>(cell.Month(), cell.Year()));
            },
            _infoBoxSmallPool.get());
    }
    // Reached by both branches, locked or not. The badge is acknowledged only if this tab is the
    // one selected, so preparing the page behind another tab leaves it alone.
    if (view->SelectedButtonIndex() == PANEL_TAB_ID_STATUES) AcknowledgeStatuesTabBadge();
}

// Returns true only when it has put up the level text itself, and the caller must then stop. That
// takes a service, a visible tab and an artifact feature that is not active; in the other cases
// nothing is changed.
bool CollectionPageViewController::ApplyHeritageLevelGateVisuals() {
    if (!_heritageService || !_heritageService->IsHeritageTabVisible() || _heritageService->IsArtifactActive()) return false;
    if (CollectionTabButton* button = Button(PANEL_TAB_ID_HERITAGES); button && button->Panel()) button->Panel()->SetEnabledVisuals(false);
    SetTabText(view->_emptyWarningTextHeritage, WithLevel(HERITAGE_LEVEL_GATE_LOC_KEY, _heritageService->MinRequiredLevel()));
    return true;
}

// The level gate is tried first because it outranks owned content: while it applies, the list is
// not built even if heritage data exists.
void CollectionPageViewController::HandleHeritagesInitialization() {
    if (ApplyHeritageLevelGateVisuals()) return;
    // An active artifact feature counts as content on its own, so the panel can show its list
    // while the heritage data is still empty.
    const bool content = !_heritageMetaData.empty() || (_heritageService && _heritageService->IsArtifactActive());
    if (CollectionTabButton* button = Button(PANEL_TAB_ID_HERITAGES); button && button->Panel()) button->Panel()->SetEnabledVisuals(content);
    if (!content) {
        SetTabText(view->_emptyWarningTextHeritage, Localization::GetText("HeritageCollectionEmptyInfo"));
        return;
    }
    if (view->HeritageList()) view->HeritageList()->Initialize(_heritageMetaData, _onClickToHeritageRoomAction, _heritageService);
}

// Null when the button is missing, when it has no panel, or when its panel is of the plain kind,
// so callers test a single pointer.
AchievementsCollectionTabPanel* CollectionPageViewController::AchievementsPanel() const {
    CollectionTabButton* button = Button(PANEL_TAB_ID_ACHIEVEMENTS);
    return button ? dynamic_cast<AchievementsCollectionTabPanel*>(button->Panel()) : nullptr;
}

// Can run repeatedly on one page: connectivity, sign-in and platform data changes all come back
// here. Each run decides anew between the list and the disabled state.
void CollectionPageViewController::HandleAchievementsInitialization(bool forceDisable) {
    if (!view) return;
    std::optional<std::vector<AchievementCategoryProgress>> categories;
    if (_achievementProgressService) categories = _achievementProgressService->GetAllAchievements();
    // No answer from the service, an empty answer and a forced disable are treated alike. The
    // reason shown is worked out afterwards, from the connection and the sign-in.
    if (!categories || categories->empty() || forceDisable) {
        HandleEmptyAchievements();
        return;
    }
    AchievementsCollectionTabPanel* panel = AchievementsPanel();
    if (panel) {
        // Clears the reason left by an earlier disabled run; otherwise its bar would stay up
        // beside the list.
        panel->SetDisabledState(AchievementsCollectionTabPanel::DisabledReason::None);
        panel->SetEnabledVisuals(true);
    }
    BuildAndInitializeAchievementList(*categories);
    VirtualAchievementList* list = view->AchievementList();
    if (!list) return;
    // The completed models are read from the member when the button is tapped, not when it is
    // wired, so a tap after a rebuild sends the new set.
    auto openAll = [this](const char* target) {
        AppendTabAction("tap", target);
        ContextExtensions::SendEvent(this, std::make_shared<OpenAllAchievementsPanelSignal>(_completedAchievementModels));
    };
    if (BaseButtonView* seeAll = list->SeeAllButton()) {
        BaseButtonModel model(K::Callback<>([openAll] { openAll("see_all"); }), Localization::GetText("SeeAll"));
        seeAll->InitializeButton(model);
    }
    if (BaseButtonView* title = list->CompletedTitleButton()) {
        BaseButtonModel model(K::Callback<>([openAll] { openAll("see_all_completed"); }));
        model.Text.clear();
        title->SetButtonActions(model);
    }
}

// Finds out why there is nothing to list. It leaves the list's tiles untouched, so a caller that
// wants them gone must clear them itself.
void CollectionPageViewController::HandleEmptyAchievements() {
    AchievementsCollectionTabPanel* panel = AchievementsPanel();
    if (!panel) return;
    panel->SetEnabledVisuals(false);
    using Reason = AchievementsCollectionTabPanel::DisabledReason;
    Reason reason = Reason::None;
    // The connection is tested before the sign-in, so a player who is both offline and signed out
    // is told about the internet. A missing checker counts as offline.
    if (!_internetChecker || !_internetChecker->HasInternetConnection()) {
        // A missing level-up service counts as signed out.
        reason = Reason::NoInternet;
    } else if (!_levelUpService || !_levelUpService->IsAuthenticated()) {
        panel->SetPlatformAuthText(Localization::GetText("AchievementLoginAndroidPlayGames"));
        reason = Reason::NoPlatformAuth;
    }
    panel->SetDisabledState(reason);
    if (reason == Reason::NoInternet) SetTabText(view->_emptyWarningTextAchievements, Localization::GetText("InternetConnectionRequired"));
    else if (reason == Reason::None) SetTabText(view->_emptyWarningTextAchievements, "");
    else SetTabText(view->_emptyWarningTextAchievements, Localization::GetText("AchievementLoginAndroidPlayGames"));
}

// Turns each tier of each category into a view model, splits them into completed and locked, sorts
// both and hands them to the list. It also refreshes the tab badge, so callers need not do so.
void CollectionPageViewController::BuildAndInitializeAchievementList(const std::vector<AchievementCategoryProgress>& categories) {
    struct Entry {
        std::shared_ptr<AchievementItemViewModel> model;
        // Borrowed from the categories argument and used only for sorting. It must not outlive
        // this call, whereas the model is shared and may.
        const AchievementTierProgress* tier;
    };
    std::vector<Entry> completed, locked;
    for (const AchievementCategoryProgress& category : categories) {
        for (std::size_t index = 0; index < category.Tiers.size(); ++index) {
            const AchievementTierProgress& tier = category.Tiers[index];
            auto model = std::make_shared<AchievementItemViewModel>();
            // Numerals count from 1 while tier indexes count from 0: the second tier has index 1,
            // shows "II" and is recorded with the suffix "_1".
            const std::string numeral = NumberHelper::ToRomanNumeral(static_cast<int>(index) + 1);
            model->categoryId = category.CategoryId;
            model->tier = tier;
            model->currentValue = category.CurrentValue;
            model->isCompleted = tier.IsUnlocked;
            model->achievementTitle = Localization::GetText(AchievementCategories::GetTitleKey(category.CategoryId, numeral));
            model->achievementInfo = Localization::GetText(AchievementCategories::GetInfoKey(category.CategoryId, numeral));
            // A tier whose texts the language lacks is named by its number rather than by the missing-text mark.
            if (model->achievementTitle == Localization::MISSING_TEXT) model->achievementTitle = Localization::GetText("Achievements") + " " + numeral;
            // A missing description is left blank, since unlike the title it has no substitute.
            if (model->achievementInfo == Localization::MISSING_TEXT) model->achievementInfo.clear();
            if (_achievementAssetLoader) {
                model->achievementIcon = _achievementAssetLoader->GetIcon(category.CategoryId);
                model->iconTextAnchor = _achievementAssetLoader->GetTextAnchor(category.CategoryId);
            }
            model->iconText = std::to_string(tier.Target);
            model->hasUnseenBadge =
                _achievementProgressService && _achievementProgressService->IsTierUnseenUnlocked(category.CategoryId, static_cast<int>(index));
            if (tier.IsUnlocked) {
                // The callback is stored inside the model it needs, so a shared pointer here would
                // make the model own itself and never be freed.
                std::weak_ptr<AchievementItemViewModel> weak = model;
                const std::string target = category.CategoryId + "_" + std::to_string(index);
                model->onClick = [this, weak, target] {
                    AppendTabAction("tap", target);
                    if (auto m = weak.lock()) ContextExtensions::SendEvent(this, std::make_shared<OpenAchievementDetailSignal>(m));
                };
                completed.push_back({model, &tier});
            } else {
                // Locked models get no click action here.
                locked.push_back({model, &tier});
            }
        }
    }
    // Latest unlock first. The sort is stable, so tiers with equal dates keep their category and
    // tier order.
    std::stable_sort(completed.begin(), completed.end(), [](const Entry& a, const Entry& b) { return b.tier->UnlockDate < a.tier->UnlockDate; });
    // Closest to completion first: progress values 0.2, 0.8 and 0.8 become 0.8, 0.8 and 0.2, with
    // the two equal ones in their former order.
    std::stable_sort(locked.begin(), locked.end(), [](const Entry& a, const Entry& b) { return a.tier->Progress > b.tier->Progress; });
    // The member survives between builds, so it is emptied first; a second build would otherwise
    // list each completed tier twice.
    _completedAchievementModels.clear();
    std::vector<std::shared_ptr<AchievementItemViewModel>> lockedModels;
    for (const Entry& e : completed) _completedAchievementModels.push_back(e.model);
    for (const Entry& e : locked) lockedModels.push_back(e.model);
    if (VirtualAchievementList* list = view->AchievementList())
        list->Initialize(_completedAchievementModels, lockedModels, _lockedAchievementItemViewPool);
    RefreshAchievementsTabBadge();
    if (view->SelectedButtonIndex() == PANEL_TAB_ID_ACHIEVEMENTS && _achievementProgressService)
        _achievementProgressService->AcknowledgeAchievementsTabBadge();
}

// Updates two levels of badge from the service: the one on the tab button, then the one on each
// completed tile. It rebuilds nothing, so tiles must already exist to be updated.
void CollectionPageViewController::RefreshAchievementsTabBadge() {
    if (!view) {
        Engine::Debug::Log("[ACH-REFRESH] RefreshAchievementsTabBadge — view null, skipping");
        return;
    }
    if (!_achievementProgressService) return;
    if (view->NavButtons().size() >= 4)
        if (CollectionTabButton* button = Button(PANEL_TAB_ID_ACHIEVEMENTS))
            button->SetBadge(_achievementProgressService->ShouldShowAchievementsTabBadge());
    // Tiles without a view, a model or a category id are passed over, since the service is asked
    // by category and tier index.
    if (VirtualAchievementList* list = view->AchievementList())
        for (const auto& tile : list->CompletedItemControllers())
            if (tile->view && tile->view->Model() && !tile->view->Model()->categoryId.empty())
                tile->view->SetBadgeView(_achievementProgressService->IsTierUnseenUnlocked(tile->view->Model()->categoryId, tile->view->TierIndex()));
}

// Needs the fourth button, the achievements tab. Passing false lets a regained connection bring
// the list back, while a lost one changes the reason only if there are no categories to show.
void CollectionPageViewController::OnConnectivityChanged() {
    if (view && view->NavButtons().size() >= 4) HandleAchievementsInitialization(false);
}

// The new state is ignored because the empty-state handling asks the level-up service itself.
void CollectionPageViewController::OnSignInChanged(bool) { OnConnectivityChanged(); }

void CollectionPageViewController::OnAchievementsPlatformDataUpdated() {
    const int buttons = view ? static_cast<int>(view->NavButtons().size()) : -1;
    VirtualAchievementList* list = view ? view->AchievementList() : nullptr;
    // The button count is logged as -1 both for a missing view and for a view without buttons.
    Engine::Debug::Log(std::string("[ACH-REFRESH] OnAchievementsPlatformDataUpdated — view:") + (view ? "ok" : "null") + " list:" +
                       (list ? "ok" : "null") + " navButtons:" + std::to_string(buttons == 0 ? -1 : buttons));
    // Raised before the attempt and lowered only after it, so data that arrives while the page is
    // not ready leaves the request pending.
    _achievementsNeedRebuild = true;
    if (view && list && buttons >= 4) {
        // Cleared here because the call below may end in the empty state, which does not touch the
        // list and would leave the old tiles in it.
        list->Clear();
        HandleAchievementsInitialization(false);
        _achievementsNeedRebuild = false;
    }
}

// The badge stays on until the seen flag is stored, whatever the statues themselves hold.
void CollectionPageViewController::RefreshStatuesTabBadge() {
    if (!view || view->NavButtons().size() < 2) return;
    if (CollectionTabButton* button = Button(PANEL_TAB_ID_STATUES)) button->SetBadge(!PersistentDataService::GetBool("TabStatueSeen"));
}

void CollectionPageViewController::AcknowledgeStatuesTabBadge() {
    // Stored before the refresh, which reads the same flag back to decide whether the badge is
    // shown.
    PersistentDataService::SetBool("TabStatueSeen", true);
    RefreshStatuesTabBadge();
}

// Switches to the heritage tab, then opens the artifact's room by clicking its row, so the room
// opens the same way as from a tap.
void CollectionPageViewController::OnNavigateToHeritage(NavigateToHeritageSignal& signal) {
    if (!view || !signal.artifactMetaData) return;
    OnTabButtonClicked(PANEL_TAB_ID_HERITAGES);
    VirtualHeritageList* list = view->HeritageList();
    if (!list) return;
    // The rows must exist before the search below, so the list is initialized here without relying
    // on the tab change to have done it.
    list->Initialize(_heritageMetaData, _onClickToHeritageRoomAction, _heritageService);
    for (const auto& row : list->HeritageItemControllers())
        if (row->HeritageId() == signal.artifactMetaData->heritageId) {
            // Stops at the first match. If no row has this heritage id, the player is simply left
            // on the heritage tab.
            row->InvokeClick();
            return;
        }
}

