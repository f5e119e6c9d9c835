/*
 * Runs the museum page: its tabs, the movement and heritage lists, the first-visit tutorial and
 * the usage analytics. A museum signal opens the page; the controller then refreshes its cached
 * level, rewards and heritage data, chooses a starting tab, sizes the tab row and fills the lists.
 * A tap on a tab logs the change first, then prepares the content and animates the panels. The
 * current tab's id, badge state and actions are shared by the analytics methods and are written
 * out when the tab or the page is left. List rows are built once and only shown again on later
 * openings.
 */
#include "game/museum/CollectionPage.h"

#include <algorithm>
#include <cmath>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <utility>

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

// The tabs as wide as their labels at full size, with the pill's room at both ends and never
// narrower than their template, so that a long label ("Art Movements") keeps the size of the short
// ones. When that is wider than the row, the tabs share the row evenly and every label takes the one
// size that lets the longest fit, with less room at the ends when even the smallest needs it.
void FitTabsToLabels(const std::vector<CollectionTabButton*>& tabs, float rowWidth, float spacing) {
    // Collected in a first pass so that widths are decided over all usable tabs together. Hidden
    // tabs, and tabs without a label or layout element, take no space in the sums below.
    struct Fit {
        CollectionTabButton* tab;
        Engine::Text* label;
        Engine::LayoutElement* element;
        Engine::RectTransform* labelRect;
        float text;   // the label's width at full size
    };
    std::vector<Fit> fits;
    for (CollectionTabButton* tab : tabs) {
        if (!tab || !tab->GameObject()->ActiveSelf() || !tab->RectTransform()) continue;
        auto* label = dynamic_cast<Engine::Text*>(tab->textGraphic);
        auto* element = tab->GameObject()->GetComponent<Engine::LayoutElement>();
        Engine::RectTransform* labelRect = label ? Engine::RectTransform::Of(label->GameObject()) : nullptr;
        if (!label || !element || !labelRect) continue;
        // An earlier opening may have shrunk the font and the ends, so both go back to full before
        // the label is measured; otherwise the tabs would shrink further with each opening.
        label->SetFontSizeMax(tab->labelFullSize);
        labelRect->SetOffsetMin({CollectionTabButton::LabelEnds, 0});
        labelRect->SetOffsetMax({-CollectionTabButton::LabelEnds, 0});
        fits.push_back({tab, label, element, labelRect, label->PreferredWidth()});
    }
    if (fits.empty()) return;
    const float ends = 2 * CollectionTabButton::LabelEnds;
    float wanted = spacing * static_cast<float>(fits.size() - 1);
    for (const Fit& f : fits) wanted += std::max(f.element->MinWidth(), std::ceil(f.text + ends));
    // Sharing starts only when the natural widths plus the gaps exceed the row. With a row of 360,
    // gaps of 8 and four tabs, each shared tab gets (360 - 24) / 4 = 84.
    const bool share = wanted > rowWidth;
    const float shared = (rowWidth - spacing * static_cast<float>(fits.size() - 1)) / static_cast<float>(fits.size());
    // The smallest ratio wins, so the longest label decides for all. With a shared width of 84,
    // ends of 12 on both sides and a longest label of 80, the scale is 60 / 80 = 0.75, and a full
    // size of 16 becomes 12.
    float scale = 1;
    if (share)
        for (const Fit& f : fits)
            if (f.text > 0) scale = std::min(scale, (shared - ends) / f.text);
    for (const Fit& f : fits) {
        const float full = f.tab->labelFullSize;
        // The clamp needs FontSizeMin to be no larger than labelFullSize; a tab set up the other
        // way round would make std::clamp undefined.
        const float size = std::clamp(full * scale, f.label->FontSizeMin(), full);
        const float width = share ? shared : std::max(f.element->MinWidth(), std::ceil(f.text + ends));
        f.label->SetFontSizeMax(size);
        if (share) {
            // When the minimum size stops the shrinking, the ends give way instead. Carrying on
            // the example with a minimum of 13, the label takes 80 * 13 / 16 = 65, leaving (84 -
            // 65) / 2 = 9.5 at each end. A short label keeps the full ends.
            const float end = std::clamp((width - f.text * size / full) / 2, 0.0f, CollectionTabButton::LabelEnds);
            f.labelRect->SetOffsetMin({end, 0});
            f.labelRect->SetOffsetMax({-end, 0});
        }
        // The width goes both to the layout element, for the row's next layout pass, and to the
        // rect itself.
        f.element->SetPreferredWidth(width);
        f.tab->RectTransform()->SetSizeDelta({width, f.tab->RectTransform()->SizeDelta().y});
    }
}

void SetText(QuenorTMP* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Read from the steady clock, so clock changes on the device do not distort a duration. Only the
// difference between two readings has a meaning.
double MuseumNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---- Tabs ----

void CollectionTabPanel::SetPanelInteractable(bool on) {
    // Both switches go together: a panel that is not interactable but still blocks raycasts would
    // swallow touches meant for what lies under it.
    if (!canvasGroup) return;
    canvasGroup->SetBlocksRaycasts(on);
    canvasGroup->SetInteractable(on);
}

void CollectionTabPanel::SetEnabledVisuals(bool on) {
    if (enabledBar) enabledBar->SetActive(on);
    if (disabledBar) disabledBar->SetActive(!on);
}

bool CollectionTabButton::IsBadgeActive() const { return _notifBadge && _notifBadge->ActiveSelf(); }

void CollectionTabButton::SetBadge(bool on) {
    if (_notifBadge) _notifBadge->SetActive(on);
}

// Sets at once the state that AnimateButtonActive and AnimatePanelActive reach over time. An
// unselected panel is left inactive at alpha 0, which is where its later fade-in starts from.
void CollectionTabButton::SetSelected(bool selected) {
    if (backgroundGraphic) backgroundGraphic->SetColor(selected ? selectedBackgroundColor : defaultBackgroundColor);
    if (textGraphic) textGraphic->SetColor(selected ? selectedTextColor : defaultTextColor);
    if (!_collectionTabPanel) return;
    _collectionTabPanel->GameObject()->SetActive(selected);
    if (_collectionTabPanel->canvasGroup) _collectionTabPanel->canvasGroup->SetAlpha(selected ? 1.0f : 0.0f);
    _collectionTabPanel->SetPanelInteractable(selected);
}

Engine::Sequence CollectionTabButton::AnimateButtonActive(bool active, float duration) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    if (backgroundGraphic) s.Join(Engine::DOColor(*backgroundGraphic, active ? selectedBackgroundColor : defaultBackgroundColor, duration));
    if (textGraphic) s.Join(Engine::DOColor(*textGraphic, active ? selectedTextColor : defaultTextColor, duration));
    return s;
}

// Returns an empty sequence when there is no panel or group, so the caller can join the result
// without a check.
Engine::Sequence CollectionTabButton::AnimatePanelActive(bool active, float duration) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    CollectionTabPanel* panel = _collectionTabPanel;
    if (!panel || !panel->canvasGroup) return s;
    // Touches are cut off before the fade in both directions; a panel fading in gets them back
    // only in its last callback. A fade killed half way therefore leaves the panel deaf until
    // another transition or SetSelected settles it.
    panel->SetPanelInteractable(false);
    if (active) {
        // The object must be active before its alpha rises, or nothing would be seen of the fade.
        s.AppendCallback([panel] { panel->GameObject()->SetActive(true); });
        s.Append(Engine::DOFade(*panel->canvasGroup, 1.0f, duration).SetEase(Ease::InQuad));
        s.AppendCallback([panel] { panel->SetPanelInteractable(true); });
    } else {
        s.Append(Engine::DOFade(*panel->canvasGroup, 0.0f, duration).SetEase(Ease::OutQuad));
        s.AppendCallback([panel] { panel->GameObject()->SetActive(false); });
    }
    return s;
}

// At most one of the two bars shows, and a reason matching neither hides both. The stored reason
// is also what EmptyReason reports to analytics.
void AchievementsCollectionTabPanel::SetDisabledState(DisabledReason reason) {
    CurrentDisabledReason = reason;
    if (noInternetBar) noInternetBar->SetActive(reason == DisabledReason::NoInternet);
    if (noPlatformAuthBar) noPlatformAuthBar->SetActive(reason == DisabledReason::NoPlatformAuth);
}

void AchievementsCollectionTabPanel::SetPlatformAuthText(const std::string& text) {
    if (noPlatformAuthText) noPlatformAuthText->SetText(text);
}

void CollectionPageView::SetInfoButtonVisible(bool on) {
    if (infoButton) infoButton->GameObject()->SetActive(on);
}

// Lifts the first movement row above the fade, then brings in the info box and a looping outline
// on the row. Needs the movement list to be filled already; without a first row nothing changes
// and the page stays usable.
void CollectionPageView::InitializeTutorial() {
    MovementItemViewController* first = _movementList ? _movementList->GetFirstMovementItem() : nullptr;
    MovementItemView* row = first ? first->View() : nullptr;
    if (!row) return;
    // Clears the remains of an earlier run. It must come before the lines below, because it hides
    // the fade and enables scrolling again.
    CloseTutorial();
    if (_fade) _fade->GameObject()->SetActive(true);
    if (_infoBox) _infoBox->GameObject()->SetActive(false);
    if (_scrollRect) _scrollRect->SetEnabled(false);
    _tutorialRow = row->GameObject();
    Engine::Canvas* canvas = nullptr;
    Engine::GraphicRaycaster* raycaster = nullptr;
    RectTransformUtilities::AddCanvasAndGraphicRaycaster(_tutorialRow, canvas, raycaster);
    // The orders count from the page's own canvas, which sits over the home page.
    Engine::Canvas* pageCanvas = GameObject()->GetComponentInParent<Engine::Canvas>();
    const int base = pageCanvas ? pageCanvas->SortingOrder() : 0;
    canvas->SetOverrideSorting(true);
    // On a page canvas of order 30 the row draws at 34 and the info box, further down, at 36, so
    // the box stays above the row.
    canvas->SetSortingOrder(base + 4);
    _tutorialRenderer = row->SdfRenderer();
    Engine::Image* background = row->BackgroundImage();
    InfoBoxLarge* box = _infoBox;
    _tutorialSequence = Engine::Tweens::Sequence();
    _tutorialSequence.AppendInterval(0.5f);
    _tutorialSequence.AppendCallback([box, background, base] {
        if (!box) return;
        box->GameObject()->SetActive(true);
        // Read after the wait rather than when the tutorial starts, so the box follows where the
        // card then stands.
        const Engine::Vector3 at = background ? background->GameObject()->Position() : box->GameObject()->Position();
        // The box's middle goes below the row's card, its two lines and arrow clear of the card.
        const float half = background ? Engine::RectTransform::Of(background->GameObject())->Size().y / 2 : 0;
        // The offset is negative, hence downwards. A card 140 high gives 70 + 56 = 126 below its
        // middle; without a card the minimum of 60 applies.
        box->SetAlignment(Quenor::Ostrel::Localization::GetText("MetaTutorial4"), at, -std::max(60.0f, half + 56));
        box->SetBehaviour(InfoBoxBehaviour(AutoCloseOnClick::Disabled));
        box->Open();
        RectTransformUtilities::AddCanvas(box->GameObject(), base + 6);
    });
    _tutorialSequence.AppendInterval(0.5f);
    // Runs a second after the start, half a second behind the box. The renderer is checked again
    // because CloseTutorial clears it, and the endless tween is kept so that it can be killed.
    _tutorialSequence.AppendCallback([this] {
        if (!_tutorialRenderer) return;
        _strokeTween = SDFRendererAnimationExtensions::DOAnimateStroke(*_tutorialRenderer, StrokeAnimationParameters(2.0f), true)
                           .SetLoops(-1, Engine::LoopType::Restart);
    });
}

// Safe to call with no tutorial running: the row part is skipped and the rest only restores the
// normal state. Both tweens are killed first, so no pending callback can open the box or start the
// outline again afterwards.
void CollectionPageView::CloseTutorial() {
    _tutorialSequence.Kill();
    _strokeTween.Kill();
    if (_scrollRect) _scrollRect->SetEnabled(true);
    if (_tutorialRow) {
        RectTransformUtilities::RemoveCanvasAndGraphicRaycaster(_tutorialRow);
        // The list is woken again so the row rejoins its canvas, shown once more at the end of the frame.
        if (_movementList) {
            _movementList->GameObject()->SetActive(false);
            _movementList->GameObject()->SetActive(true);
        }
        // The delayed call uses local copies because the members are cleared before it runs.
        Engine::GameObject* row = _tutorialRow;
        std::weak_ptr<Engine::Component> alive = WeakHandle();
        row->SetActive(false);
        // This call is not kept in a member and so cannot be killed with the others. It checks
        // instead that the page still exists, and that the list's first row is still the one
        // hidden here, before touching either.
        Engine::Tweens::DelayedCall(0, [alive, row, list = _movementList] {
            if (alive.expired() || !list || !list->GetFirstMovementItem()) return;
            MovementItemView* view = list->GetFirstMovementItem()->View();
            if (!view || view->GameObject() != row) return;
            row->SetActive(true);
            if (view->Button()) view->Button()->SetIsInteractable(true);
        }, true);
    }
    _tutorialRow = nullptr;
    _tutorialRenderer = nullptr;
    if (_infoBox) _infoBox->GameObject()->SetActive(false);
    if (_fade) _fade->GameObject()->SetActive(false);
}

// The sequence's callback captures this view, and the outline loops without end, so neither may
// outlive it.
void CollectionPageView::OnDestroy() {
    _tutorialSequence.Kill();
    _strokeTween.Kill();
}

// ---- Lists ----

void VirtualMovementList::Initialize(const MovementDictionary& data, const MetaAssetLoader* metaAssetLoader,
                                     RoomAction onClickToRoomAction, const std::shared_ptr<SoundManager>& soundManager) {
    const double start = MuseumNowMs();
    // Rows already built are only shown again. The data, loader, sound manager and action of this
    // call are not used then, so the first call's action has to stay valid for later openings.
    if (!_movementItemControllers.empty()) {
        for (const auto& c : _movementItemControllers)
            if (c->View()) c->View()->GameObject()->SetActive(true);
        Engine::Debug::Log("[ACH-PERF] VirtualMovementList.Initialize WARM total:" + std::to_string(static_cast<int>(MuseumNowMs() - start)) +
                           "ms (count:" + std::to_string(_movementItemControllers.size()) + ")");
        return;
    }
    // Uses the same condition as the controller's count of movements with paintings, so an empty
    // list and the reported "no_content" agree.
    std::vector<std::shared_ptr<MetaMovement>> shown;
    for (const auto& [id, movement] : data)
        if (movement && movement->CollectedPaintingCount() > 0) shown.push_back(movement);
    // Most collected first. The stable sort keeps movements with equal counts in the dictionary's
    // order.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const auto& a, const auto& b) { return a->CollectedPaintingCount() > b->CollectedPaintingCount(); });
    const double filtered = MuseumNowMs();
    for (size_t i = 0; i < shown.size() && content && movementItemPrefab; ++i) {
        Engine::GameObject* row = Engine::Templates::Instantiate(movementItemPrefab, content->GameObject());
        auto* view = row ? row->GetComponent<MovementItemView>() : nullptr;
        // Stops instead of skipping the row: controller i must belong to shown[i], and a gap would
        // bind every later row to the wrong movement.
        if (!view) break;
        _movementItemControllers.push_back(std::make_shared<MovementItemViewController>(view, onClickToRoomAction));
    }
    const double instantiated = MuseumNowMs();
    const int n = static_cast<int>(_movementItemControllers.size());
    if (content) {
        const Engine::Vector2 size = content->SizeDelta();
        // Rows, the gaps between them and a fixed 20. Three rows of 100 with a spacing of 10 give
        // 300 + 20 + 20 = 340. The height is set by hand because the rows are placed by hand
        // below.
        content->SetSizeDelta({size.x, n > 0 ? n * itemHeight + (n - 1) * spacing + 20 : 20});
    }
    const float width = content ? content->Size().x : 0;
    for (int i = 0; i < n; ++i) {
        MovementItemView* view = _movementItemControllers[i]->View();
        view->GameObject()->SetActive(true);
        _movementItemControllers[i]->Initialize(*shown[i], metaAssetLoader, soundManager);
        if (Engine::RectTransform* rect = view->RectTransform()) {
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            // Anchor and pivot are the top left corner, so the x offset centres the row: content
            // 390 wide and a row of 350 give 20. The y offset is negative because rows go down
            // from the top.
            rect->SetAnchoredPosition({(width - rect->Size().x) / 2, -(50 + (itemHeight + spacing) * i)});
        }
    }
    // A one-time request to scroll to a newly gained movement. It is reset even when no row
    // matches, so it cannot move the list on some later opening.
    const int newest = PersistentDataService::GetInt("NewestMovementId");
    if (newest >= 0) {
        for (int i = 0; i < n; ++i)
            if (shown[i]->ID() == newest && scrollRect && n > 1)
                scrollRect->SetVerticalNormalizedPosition(1.0f - static_cast<float>(i) / static_cast<float>(n - 1));
        PersistentDataService::SetInt("NewestMovementId", -1);
    }
    const double bound = MuseumNowMs();
    auto ms = [](double a, double b) { return std::to_string(static_cast<int>(b - a)); };
    Engine::Debug::Log("[ACH-PERF] VirtualMovementList.Initialize COLD total:" + ms(start, bound) + "ms | filter:" + ms(start, filtered) +
                       "ms instantiate:" + ms(filtered, instantiated) + "ms bind:" + ms(instantiated, bound) + "ms (count:" +
                       std::to_string(n) + ")");
}

MovementItemViewController* VirtualMovementList::GetFirstMovementItem() const {
    return _movementItemControllers.empty() ? nullptr : _movementItemControllers.front().get();
}

// Works like the movement list, with rows built once and then only reactivated, but keeps the
// order of the data and filters nothing out.
void VirtualHeritageList::Initialize(const std::vector<HeritageMetaData>& data, RoomAction onClickToHeritageAction,
                                     const std::shared_ptr<HeritageService>& heritageService) {
    if (!_heritageItemControllers.empty()) {
        for (const auto& c : _heritageItemControllers)
            if (c->View()) c->View()->GameObject()->SetActive(true);
        return;
    }
    for (const HeritageMetaData& heritage : data) {
        if (!content || !heritageItemPrefab) break;
        Engine::GameObject* row = Engine::Templates::Instantiate(heritageItemPrefab, content->GameObject());
        auto* view = row ? row->GetComponent<HeritageCollectionItemView>() : nullptr;
        // Ending at the first failure keeps row i paired with data[i], which the second loop
        // relies on.
        if (!view) break;
        _heritageItemControllers.push_back(
            std::make_shared<HeritageCollectionItemViewController>(view, onClickToHeritageAction, heritageService, heritage.id));
    }
    const int n = static_cast<int>(_heritageItemControllers.size());
    if (content) {
        const Engine::Vector2 size = content->SizeDelta();
        content->SetSizeDelta({size.x, n > 0 ? n * itemHeight + (n - 1) * spacing + 20 : 20});
    }
    const float width = content ? content->Size().x : 0;
    for (int i = 0; i < n; ++i) {
        HeritageCollectionItemView* view = _heritageItemControllers[i]->View();
        view->GameObject()->SetActive(true);
        _heritageItemControllers[i]->Initialize(data[i]);
        if (Engine::RectTransform* rect = Engine::RectTransform::Of(view->GameObject())) {
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            // The first row starts 166 below the top. With rows of 100 and a spacing of 10, the
            // third lies at -(166 + 220) = -386.
            rect->SetAnchoredPosition({(width - rect->Size().x) / 2, -(166 + (itemHeight + spacing) * i)});
        }
    }
}

// ---- Controller ----

CollectionPageViewController::CollectionPageViewController() = default;
// Defaulted here, where InternetConnectionChecker and EngagedTimer are complete types, as
// destroying a unique_ptr to them requires.
CollectionPageViewController::~CollectionPageViewController() = default;

// Takes out every subscription the controller holds for its lifetime. Each one has its release in
// Dismiss, so a new one needs a line in both.
void CollectionPageViewController::Initialize() {
    ContextExtensions::FollowEvent<MuseumSignal>(this, KELVAR_BIND(this, OnMuseum), 0);
    ContextExtensions::FollowEvent<NavigateToHeritageSignal>(this, KELVAR_BIND(this, OnNavigateToHeritage), 0);
    ContextExtensions::FollowEvent<CloseStatueRoomSignal>(this, KELVAR_BIND(this, OnCloseStatueRoom), 0);
    if (_achievementProgressService) {
        _achievementProgressService->SubscribeOnUnseenStateChanged(KELVAR_BIND(this, RefreshAchievementsTabBadge));
        _achievementProgressService->SubscribeOnPlatformDataUpdated(KELVAR_BIND(this, OnAchievementsPlatformDataUpdated));
    }
    if (_gameCenterService) _gameCenterService->OnAuthenticationChanged += KELVAR_BIND(this, OnSignInChanged);
    if (_levelUpService) _levelUpService->OnAuthenticationChanged += KELVAR_BIND(this, OnSignInChanged);
    _internetChecker = std::make_unique<InternetConnectionChecker>(1.0f);
    _internetChecker->CheckInternetConnection();
    // The new status itself is ignored; the handler only learns that something changed. The lambda
    // holds a raw pointer to this controller, which is why Dismiss clears it.
    _internetChecker->OnConnectionStatusChanged = [this](bool) { OnConnectivityChanged(); };
    if (MonoActionService* mono = MonoActionService::Instance()) {
        mono->AddApplicationQuitListener(KELVAR_BIND(this, OnApplicationQuit));
        // The timers exist only when the action service does, so their users check for null and
        // report 0 seconds without them.
        _museumTimer = std::make_unique<EngagedTimer>(*mono);
        _tabTimer = std::make_unique<EngagedTimer>(*mono);
    }
}

void CollectionPageViewController::Dismiss() {
    // Each release runs on its own, so one that throws is logged and does not keep the others from
    // happening.
    auto guarded = [](const char* what, const std::function<void()>& f) {
        try {
            f();
        } catch (...) {
            Engine::Debug::LogError(std::string("[Museum] releasing ") + what + " failed");
        }
    };
    guarded("MuseumSignal", [this] { KelvarExtensions::TryUnfollowEvent<MuseumSignal>(this, KELVAR_BIND(this, OnMuseum)); });
    guarded("NavigateToHeritageSignal",
            [this] { KelvarExtensions::TryUnfollowEvent<NavigateToHeritageSignal>(this, KELVAR_BIND(this, OnNavigateToHeritage)); });
    guarded("CloseStatueRoomSignal",
            [this] { KelvarExtensions::TryUnfollowEvent<CloseStatueRoomSignal>(this, KELVAR_BIND(this, OnCloseStatueRoom)); });
    guarded("the achievements' unseen state", [this] {
        if (_achievementProgressService) _achievementProgressService->UnsubscribeOnUnseenStateChanged(KELVAR_BIND(this, RefreshAchievementsTabBadge));
    });
    guarded("the achievements' platform data", [this] {
        if (_achievementProgressService)
            _achievementProgressService->UnsubscribeOnPlatformDataUpdated(KELVAR_BIND(this, OnAchievementsPlatformDataUpdated));
    });
    guarded("the Game Center sign-in", [this] {
        if (_gameCenterService) _gameCenterService->OnAuthenticationChanged -= KELVAR_BIND(this, OnSignInChanged);
    });
    guarded("the Play Games sign-in", [this] {
        if (_levelUpService) _levelUpService->OnAuthenticationChanged -= KELVAR_BIND(this, OnSignInChanged);
    });
    guarded("the statue tooltip", [this] {
        if (view && view->StatueList()) view->StatueList()->DespawnInfoBox();
    });
    guarded("the internet checker", [this] {
        if (_internetChecker) {
            // The callback goes before the checker is stopped, so a result arriving during the
            // stop cannot reach this controller.
            _internetChecker->OnConnectionStatusChanged = nullptr;
            _internetChecker->StopCheckInternetConnection();
        }
    });
    guarded("the quit listener", [this] {
        if (MonoActionService* mono = MonoActionService::Instance()) mono->RemoveApplicationQuitListener(KELVAR_BIND(this, OnApplicationQuit));
    });
    // A transition's completion callback captures this controller and must not fire after it is
    // gone.
    _tabTransitionAnimation.Kill();
    if (view) {
        view->CloseTutorial();
        // The scroll handlers capture this controller too. Clearing them also lets a later opening
        // subscribe again, since it looks for an empty handler list.
        for (ScrollRectEventRelay* relay : view->_scrollRelays)
            if (relay) relay->OnBeginDragEvent().handlers.clear();
    }
}

// Quitting with the page open would otherwise lose the running tab and museum times.
void CollectionPageViewController::OnApplicationQuit() { FlushMuseumSession(); }

void CollectionPageViewController::OnCloseStatueRoom(CloseStatueRoomSignal&) {
    if (view && view->StatueList()) view->StatueList()->RefreshStatueBadges();
}

// A close signal for a page that is not open is ignored. The session is logged before the page
// closes, so the empty reason is still worked out with the page's state in place.
void CollectionPageViewController::OnMuseum(MuseumSignal& signal) {
    if (signal.isOpen) {
        OpenCollectionPage(signal.isTutorial);
        return;
    }
    if (!isOpen()) return;
    FlushMuseumSession();
    OnClosePage();
}

// The transition, tutorial and statue tooltip are ended while the view can still be reached, and
// Close comes last. This does not log the session; OnMuseum does that beforehand.
void CollectionPageViewController::OnClosePage() {
    _tabTransitionAnimation.Kill();
    if (view) view->CloseTutorial();
    if (view && view->StatueList()) view->StatueList()->DespawnInfoBox();
    Close();
}

// An index outside the row, including the -1 that stands for no tab, gives null, so callers need
// only one check.
CollectionTabButton* CollectionPageViewController::Button(int tab) const {
    if (!view || tab < 0 || tab >= static_cast<int>(view->NavButtons().size())) return nullptr;
    return view->NavButtons()[tab];
}

// Without a configuration the statues count as not gated. The level is the one cached when the
// page opened.
bool CollectionPageViewController::StatuesGated() const {
    auto config = RCService::GetDailyPuzzleConfig();
    return config && _currentLevel < config->minLevel;
}

// Order matters throughout: cached data first, because the first tab's analytics read them; then
// tab texts, widths and layout; then the starting tab; the lists after that; the tutorial last,
// because it needs a movement row.
void CollectionPageViewController::OpenCollectionPage(bool isTutorial) {
    Open(true, 0);
    if (!view) return;
    _isTutorial = isTutorial;
    // Marks that no tab is current, so the first OnTabChanged neither logs time for a tab left in
    // an earlier session nor returns early when the same tab comes up again.
    _currentTabId = -1;
    if (_museumTimer) _museumTimer->Start();
    if (_tabTimer) _tabTimer->Start();
    SetText(view->Title(), Localization::GetText("Museum"));

    _ownedRewardMonths.clear();
    if (_dailyPuzzleService)
        if (const std::set<std::string>* owned = _dailyPuzzleService->GetAllUnlockedStatueIds()) _ownedRewardMonths = *owned;
    // Without the service the list is emptied, so nothing from an earlier opening remains.
    _heritageMetaData = _heritageService ? _heritageService->GetAllHeritageMetas() : std::vector<HeritageMetaData>{};
    _currentLevel = PersistentDataService::GetInt("CurrentLevel");
    _totalMovementsWithPaintings = 0;
    auto dict = _collectionLoader ? _collectionLoader->MovementDict() : nullptr;
    if (dict)
        for (const auto& [id, movement] : *dict)
            if (movement && movement->CollectedPaintingCount() > 0) ++_totalMovementsWithPaintings;

    if (view->infoButton) {
        BaseButtonModel info(K::Callback<>([this] { OnInfoButton(); }));
        view->infoButton->InitializeButton(info);
    }
    // From level 6 on the first-visit flags are written as if seen, and the menu is told to drop
    // its badge. Earlier levels leave all of them untouched.
    if (_currentLevel >= 6) {
        PersistentDataService::SetBool("FirstMetaTutorialSeen", true);
        PersistentDataService::SetBool("IsMovementFirstPaintingCompleted", false);
        PersistentDataService::SetBool("MuseumStatueSeen", true);
        ContextExtensions::SendEvent(this, std::make_shared<DisableMuseumBadgeSignal>());
    }
    // Reads _isTutorial when tapped instead of capturing its value: the movement list keeps the
    // action of its first filling, and a captured flag would go stale on later openings.
    _onClickToMovementRoomAction = [this](std::shared_ptr<RoomPopupModel> model) {
        if (model) AppendTabAction("tap", model->MovementNameKey.empty() ? model->MovementName : model->MovementNameKey);
        ContextExtensions::SendEvent(this, std::make_shared<OpenRoomSignal>(model, _isTutorial));
        // The signal is sent while the tutorial still stands; only then are the row and the
        // scrolling put back to normal.
        if (_isTutorial && view) view->CloseTutorial();
    };
    _onClickToHeritageRoomAction = [this](std::shared_ptr<HeritageRoomModel> model) {
        if (model) AppendTabAction("tap", model->heritageMetaData.id);
        ContextExtensions::SendEvent(this, std::make_shared<OpenHeritageRoomSignal>(model));
    };

    // Two separate conditions: the Heritage tab can be visible while its artifacts are not yet
    // active. The tab then shows, but its list is not filled below.
    const bool artifactsActive = _heritageService && _heritageService->IsArtifactActive();
    const bool heritageVisible = _heritageService && _heritageService->IsHeritageTabVisible();
    auto achievements = RCService::GetAchievementsConfig();
    _achievementsActive = achievements && achievements->IsActive(_currentLevel);

    static const char* const labels[] = {"ArtMovements", "Busts", "Heritage", "Achievements"};
    // Same order as the tab ids and the labels above. Both loops and the requested tab are bounded
    // by 4, the length of these arrays.
    const bool shown[] = {true, true, heritageVisible, _achievementsActive};
    int defaultTab = 0;
    if (!view->NavButtons().empty()) {
        for (int i = 0; i < static_cast<int>(view->NavButtons().size()) && i < 4; ++i) {
            CollectionTabButton* button = view->NavButtons()[i];
            button->GameObject()->SetActive(shown[i]);
            if (!shown[i] || !button->ButtonView()) continue;
            // The text is set here, before FitTabsToLabels measures it. The lambda copies i, so
            // each button keeps its own tab.
            BaseButtonModel model(K::Callback<>([this, i] { OnTabButtonClicked(i); }), Localization::GetText(labels[i]));
            button->ButtonView()->InitializeButton(model);
        }
        // Taking the request also resets it to -1, so it serves one opening only. It is used up
        // even when the tutorial or a hidden tab keeps it from being followed.
        const int requested = _museumTabStateService ? std::exchange(_museumTabStateService->RequestedTabId, -1) : -1;
        if (!isTutorial && requested >= 0 && requested < 4 && shown[requested])
            defaultTab = requested;
        else
            defaultTab = ResolveDefaultTab(_museumTabStateService ? _museumTabStateService->LastSelectedTabId : -1, artifactsActive,
                                           heritageVisible, _achievementsActive);
        if (Engine::ScrollRect* row = view->_navButtonsScrollRect) {
            Engine::RectTransform* rowContent = row->Content();
            Engine::RectTransform* viewport = row->Viewport();
            if (rowContent && viewport) {
                auto* layout = rowContent->GameObject()->GetComponent<Engine::HorizontalLayoutGroup>();
                FitTabsToLabels(view->NavButtons(), viewport->Size().x, layout ? layout->Spacing() : 0);
            }
            // The new widths reach the content's size and the buttons' positions only through a
            // layout pass. Without forcing it, the comparison below and AlignTabBar would read the
            // old layout.
            if (rowContent) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rowContent);
            const bool scrollable = rowContent && viewport && rowContent->Size().x > viewport->Size().x;
            // Dragging is allowed only when the tabs are wider than the row.
            row->SetHorizontal(scrollable);
            if (scrollable) rowContent->SetAnchoredPosition({AlignTabBar(defaultTab), rowContent->AnchoredPosition().y});
        }
        // The first tab appears without animation. OnTabChanged follows with "auto", which
        // separates this from a tap in the analytics.
        SetEnabledTab(defaultTab);
        OnTabChanged(defaultTab, "auto");
        view->SetInfoButtonVisible(true);
    }

    if (VirtualMovementList* list = view->MovementList(); list && dict)
        list->Initialize(*dict, _metaAssetLoader.get(), _onClickToMovementRoomAction, _soundManager);
    if (view->HeritageList() && artifactsActive) view->HeritageList()->Initialize(_heritageMetaData, _onClickToHeritageRoomAction, _heritageService);
    HandleAchievementsInitialization(!_achievementsActive);
    // Testers tune the medal strip's drag split on the device.
    if (VirtualAchievementList* list = view->AchievementList(); list && list->forwardScroll && Quenor::Ostrel::SuperUser::IsActive())
        if (!list->forwardScroll->GameObject()->GetComponent<ScrollBiasTunerDevTool>())
            list->forwardScroll->GameObject()->AddComponent<ScrollBiasTunerDevTool>()->target = list->forwardScroll;
    // The view outlives a single opening, so only a relay without handlers gets one. Otherwise
    // every reopening would add another and log each scroll several times.
    for (ScrollRectEventRelay* relay : view->_scrollRelays)
        if (relay && relay->OnBeginDragEvent().handlers.empty())
            relay->OnBeginDragEvent().Subscribe([this](Engine::PointerEventData&) { AppendTabAction("scroll"); });

    // The achievements were prepared above whichever tab is chosen, so they have no case here.
    switch (defaultTab) {
        case PANEL_TAB_ID_MOVEMENTS: HandleMovementInitialization(); break;
        case PANEL_TAB_ID_STATUES: HandleStatueInitialization(); break;
        case PANEL_TAB_ID_HERITAGES: HandleHeritagesInitialization(); break;
        default: break;
    }
    RefreshStatuesTabBadge();
    if (isTutorial) view->InitializeTutorial();
}

// Not a pure lookup: the first time there is artifact content it picks Heritage and records that,
// so this preference works once. Afterwards the last tab returns, provided it is still available;
// -1 or an unknown id leads to tab 0.
int CollectionPageViewController::ResolveDefaultTab(int last, bool artifactHasContent, bool heritageTabVisible, bool achievementsIsActive) {
    if (artifactHasContent && !PersistentDataService::GetBool("MuseumHeritageSeen")) {
        PersistentDataService::SetBool("MuseumHeritageSeen", true);
        return PANEL_TAB_ID_HERITAGES;
    }
    switch (last) {
        case PANEL_TAB_ID_MOVEMENTS:
        case PANEL_TAB_ID_STATUES: return last;
        case PANEL_TAB_ID_HERITAGES: return heritageTabVisible ? last : 0;
        case PANEL_TAB_ID_ACHIEVEMENTS: return achievementsIsActive ? last : 0;
        default: return 0;
    }
}

// Gives the content's x offset that brings a tab as near to the middle of the row as the ends
// allow. Read from the laid-out positions, so the layout must be current.
float CollectionPageViewController::AlignTabBar(int tab) const {
    CollectionTabButton* button = Button(tab);
    Engine::ScrollRect* row = view ? view->_navButtonsScrollRect : nullptr;
    if (!button || !button->RectTransform() || !row || !row->Content() || !row->Viewport()) return 0;
    const float x = button->RectTransform()->LocalPosition().x;
    // Half the overhang is the furthest the content may move either way. Content 500 in a viewport
    // of 360 gives 70, so a tab at x = 100 yields -70 and one at x = -30 yields 30. The maximum
    // with 0 keeps the clamp's bounds in order when everything fits.
    const float half = std::max(0.0f, (row->Content()->Size().x - row->Viewport()->Size().x) / 2);
    return std::clamp(-x, -half, half);
}

// A running transition is killed first, or its tweens would go on changing the colours and alphas
// set here.
void CollectionPageViewController::SetEnabledTab(int index) {
    _tabTransitionAnimation.Kill();
    view->SetSelectedButtonIndex(index);
    for (int i = 0; i < static_cast<int>(view->NavButtons().size()); ++i) view->NavButtons()[i]->SetSelected(i == index);
}

// Must be called while the view still holds the old index; with the new one already set, it
// returns without showing the panel.
void CollectionPageViewController::AnimateEnabledTab(int index, std::function<void()> onComplete) {
    if (!view || index == view->SelectedButtonIndex()) return;
    _tabTransitionAnimation.Kill();
    Engine::Sequence s = Engine::Tweens::Sequence();
    // All tabs are animated, not just the old and the new one. If a transition was cut short, a
    // third panel may still be half visible, and this closes it as well.
    for (int i = 0; i < static_cast<int>(view->NavButtons().size()); ++i) {
        CollectionTabButton* button = view->NavButtons()[i];
        s.Join(button->AnimateButtonActive(i == index, 0.2f));
        // The old panel fades from 0 to 0.12 s and the new one from 0.08 to 0.2 s, so they overlap
        // for 0.04 s and the new one ends together with the button colours.
        if (i == index) s.Insert(0.08f, button->AnimatePanelActive(true, 0.12f));
        else s.Join(button->AnimatePanelActive(false, 0.12f));
    }
    Engine::ScrollRect* row = view->_navButtonsScrollRect;
    if (row && row->Content() && row->Viewport() && row->Content()->Size().x > row->Viewport()->Size().x) {
        // Dragging is off while the row slides, so a finger and the tween do not both move the
        // content. The callback at the end of the sequence turns it on again.
        row->SetHorizontal(false);
        s.Join(Engine::DOAnchorPosX(*row->Content(), AlignTabBar(index), 0.2f).SetEase(Ease::OutCubic));
        s.AppendCallback([row] { row->SetHorizontal(true); });
    }
    if (onComplete) s.OnComplete(std::move(onComplete));
    _tabTransitionAnimation = s;
    // Set at once, not on completion, so a second tap on the same tab during the animation is
    // ignored.
    view->SetSelectedButtonIndex(index);
}

// A tap on the tab already shown does nothing, which also keeps it out of the analytics.
void CollectionPageViewController::OnTabButtonClicked(int tab) {
    if (!view || tab == view->SelectedButtonIndex()) return;
    // Comes before any badge is acknowledged, so that the event reports the badge the player saw
    // when tapping.
    OnTabChanged(tab, "tap");
    switch (tab) {
        case PANEL_TAB_ID_MOVEMENTS:
            HandleMovementInitialization();
            AnimateEnabledTab(tab, nullptr);
            view->SetInfoButtonVisible(true);
            break;
        case PANEL_TAB_ID_STATUES: {
            HandleStatueInitialization();
            AnimateEnabledTab(tab, nullptr);
            auto config = RCService::GetDailyPuzzleConfig();
            // Hidden without a configuration, when the daily puzzle is inactive or when the level
            // is too low, as the button opens the daily puzzle's info there.
            view->SetInfoButtonVisible(config && config->isActive && _currentLevel >= config->minLevel);
            AcknowledgeStatuesTabBadge();
            break;
        }
        case PANEL_TAB_ID_HERITAGES:
            AnimateEnabledTab(tab, nullptr);
            // When the level gate has put up its own visuals, the heritage content is not
            // prepared.
            if (!ApplyHeritageLevelGateVisuals()) HandleHeritagesInitialization();
            view->SetInfoButtonVisible(true);
            break;
        case PANEL_TAB_ID_ACHIEVEMENTS:
            MenuAnalytics::LogEvent("achievements_tab_clicked", {});
            if (_achievementProgressService) _achievementProgressService->AcknowledgeAchievementsTabBadge();
            // A rebuild noted earlier is carried out only now: the list is cleared first, so that
            // the initialization below fills it anew, and the flag is dropped.
            if (_achievementsNeedRebuild && view->AchievementList()) {
                view->AchievementList()->Clear();
                _achievementsNeedRebuild = false;
            }
            HandleAchievementsInitialization(false);
            // The locked list is refreshed only when the transition has finished and its panel is
            // active. The view is checked again because time has passed since the tap.
            AnimateEnabledTab(tab, [this] {
                if (view && view->AchievementList()) view->AchievementList()->ForceRefreshLockedList();
            });
            RefreshAchievementsTabBadge();
            view->SetInfoButtonVisible(true);
            break;
        default: break;
    }
}

// These names go into analytics events, so changing one splits the tab's data; they are
// independent of the labels the player sees.
std::string CollectionPageViewController::TabAnalyticsName(int tab) {
    switch (tab) {
        case PANEL_TAB_ID_MOVEMENTS: return "movements";
        case PANEL_TAB_ID_STATUES: return "statues";
        case PANEL_TAB_ID_HERITAGES: return "heritages";
        case PANEL_TAB_ID_ACHIEVEMENTS: return "achievements";
        default: return "unknown";
    }
}

// Tells analytics why a tab had nothing to show; an empty string means that it had content. It is
// evaluated on each call, so the reason can differ between entering a tab and leaving it.
std::string CollectionPageViewController::EmptyReason(int tab) const {
    switch (tab) {
        case PANEL_TAB_ID_MOVEMENTS: return _totalMovementsWithPaintings == 0 ? "no_content" : "";
        case PANEL_TAB_ID_STATUES: return StatuesGated() ? "level_gated" : "";
        case PANEL_TAB_ID_HERITAGES:
            // The gate is tested before the count, so a tab that is visible but still locked
            // reports "level_gated" and not "no_content".
            if (_heritageService && _heritageService->IsHeritageTabVisible() && !_heritageService->IsArtifactActive()) return "level_gated";
            return !_heritageService || _heritageService->GetUnlockedArtifactCount() == 0 ? "no_content" : "";
        case PANEL_TAB_ID_ACHIEVEMENTS: {
            AchievementsCollectionTabPanel* panel = AchievementsPanel();
            const auto reason = panel ? panel->CurrentDisabledReason : AchievementsCollectionTabPanel::DisabledReason::None;
            // The panel's disabled states come first: while one applies, unlocked tiers do not
            // count as content. After that a single unlocked tier is enough.
            if (reason == AchievementsCollectionTabPanel::DisabledReason::NoPlatformAuth) return "no_platform_auth";
            if (reason == AchievementsCollectionTabPanel::DisabledReason::NoInternet) return "no_internet";
            if (_achievementProgressService)
                if (auto categories = _achievementProgressService->GetAllAchievements())
                    for (const AchievementCategoryProgress& category : *categories)
                        for (const AchievementTierProgress& tier : category.Tiers)
                            if (tier.IsUnlocked) return "";
            return "no_content";
        }
        default: return "no_content";
    }
}

// Closes the books on the old tab and opens them for the new one. The old tab's time is logged
// first, because that reads the id, badge and actions overwritten at the end.
void CollectionPageViewController::OnTabChanged(int tab, const std::string& via) {
    if (tab == _currentTabId) return;
    // Reading the lap also restarts the timer, so the new tab counts from zero.
    if (_currentTabId >= 0) LogMuseumTabTime(_tabTimer ? _tabTimer->LapAndRestart() : 0);
    CollectionTabButton* button = Button(tab);
    const bool hadBadge = button && button->IsBadgeActive();
    const std::string reason = EmptyReason(tab);
    MenuAnalytics::LogEvent("museum_tab_clicked", {{"tab", TabAnalyticsName(tab)},
                                                   {"had_badge", static_cast<std::int32_t>(hadBadge ? 1 : 0)},
                                                   {"is_empty", static_cast<std::int32_t>(reason.empty() ? 0 : 1)},
                                                   {"empty_reason", reason.empty() ? std::string("none") : reason},
                                                   {"via", via}});
    _currentTabId = tab;
    _currentTabVia = via;
    _currentTabHadBadge = hadBadge;
    _currentTabActions.clear();
    // Remembered for the next opening, where ResolveDefaultTab uses it.
    if (_museumTabStateService) _museumTabStateService->LastSelectedTabId = tab;
}

// Describes the tab still held in _currentTabId. The badge is the one seen on entering, while the
// empty reason is worked out afresh.
void CollectionPageViewController::LogMuseumTabTime(int seconds) {
    const std::string reason = EmptyReason(_currentTabId);
    Quenor::Ostrel::EventParams params{{"tab", TabAnalyticsName(_currentTabId)},
                                       {"had_badge", static_cast<std::int32_t>(_currentTabHadBadge ? 1 : 0)},
                                       {"is_empty", static_cast<std::int32_t>(reason.empty() ? 0 : 1)},
                                       {"empty_reason", reason.empty() ? std::string("none") : reason},
                                       {"via", _currentTabVia},
                                       {"seconds", static_cast<std::int32_t>(seconds)}};
    for (auto& [key, value] : ActionParameters(_currentTabActions)) params.emplace_back(key, value);
    MenuAnalytics::LogEvent("museum_tab_time", params);
}

void CollectionPageViewController::FlushMuseumSession() {
    // Makes a second flush harmless: after the page has closed, the quit listener finds -1 and
    // logs nothing twice.
    if (_currentTabId < 0) return;
    LogMuseumTabTime(_tabTimer ? _tabTimer->Stop() : 0);
    const int seconds = _museumTimer ? _museumTimer->Stop() : 0;
    // Reset only after the tab's time has been logged, since that event needs the id.
    _currentTabId = -1;
    MenuAnalytics::LogEvent("time_spent_in_museum", {{"seconds", static_cast<std::int32_t>(seconds)}});
}

// Reduces a name to lower-case ASCII letters and digits, with one underscore for each run of
// anything else: "Art  Deco!" becomes "art_deco". A name with no usable character becomes
// "unknown".
std::string CollectionPageViewController::SanitizeAnalyticsKey(const std::string& text) {
    std::string out;
    bool pendingUnderscore = false;
    // The unsigned type matters: std::tolower is undefined for negative values, which bytes beyond
    // ASCII can be in a plain char.
    for (unsigned char c : text) {
        const char lower = static_cast<char>(std::tolower(c));
        if ((lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'z')) {
            // The underscore is written only when another usable character follows, so none
            // appears at the start or the end.
            if (pendingUnderscore && !out.empty()) out += '_';
            pendingUnderscore = false;
            out += lower;
        } else {
            pendingUnderscore = true;
        }
    }
    return out.empty() ? "unknown" : out;
}

// Joins the actions with commas and cuts the text into pieces of at most 99 characters, named
// actions1, actions2 and so on. No actions give no parameter.
std::vector<std::pair<std::string, std::string>> CollectionPageViewController::ActionParameters(const std::vector<std::string>& actions) {
    std::vector<std::pair<std::string, std::string>> out;
    if (actions.empty()) return out;
    std::string joined;
    for (const std::string& a : actions) joined += (joined.empty() ? "" : ",") + a;
    if (joined.size() < 100) {
        out.emplace_back("actions1", joined);
        return out;
    }
    // Cuts by length alone, so an action may be split between two pieces; joined in order they
    // give the full text. 250 characters become pieces of 99, 99 and 52.
    for (size_t at = 0, n = 1; at < joined.size(); at += 99, ++n) out.emplace_back("actions" + std::to_string(n), joined.substr(at, 99));
    return out;
}

void CollectionPageViewController::AppendTabAction(const std::string& action) {
    // Only immediate repeats are dropped: scroll, scroll, tap, scroll is kept as scroll, tap,
    // scroll. A long series of drags thus takes a single entry.
    if (!_currentTabActions.empty() && _currentTabActions.back() == action) return;
    _currentTabActions.push_back(action);
}

void CollectionPageViewController::AppendTabAction(const std::string& action, const std::string& target) {
    // "tap" with the target "Pop Art" becomes "tap_pop_art". The clean-up also removes commas, so
    // a target cannot be mistaken for two actions in the joined text.
    AppendTabAction(target.empty() ? action : action + "_" + SanitizeAnalyticsKey(target));
}

// One button serves all tabs, so the selected index at the time of the tap decides which info page
// opens.
void CollectionPageViewController::OnInfoButton() {
    if (!view) return;
    switch (view->SelectedButtonIndex()) {
        case PANEL_TAB_ID_MOVEMENTS: ContextExtensions::SendEvent(this, std::make_shared<OpenTutorialPageSignal>(false, "ArtMovements")); break;
        case PANEL_TAB_ID_STATUES: ContextExtensions::SendEvent(this, std::make_shared<DailyPuzzleInfoPopupSignal>(true, "Busts")); break;
        case PANEL_TAB_ID_HERITAGES: ContextExtensions::SendEvent(this, std::make_shared<HeritageInfoPopupSignal>(true, "Heritage")); break;
        case PANEL_TAB_ID_ACHIEVEMENTS:
            ContextExtensions::SendEvent(this, std::make_shared<AchievementInfoPopupSignal>(true, "Achievements"));
            break;
        default: break;
    }
}

// Type descriptions of CollectionPage.h.
LEXORA_TYPE(CollectionTabPanel, "CollectionTabPanel") { t.Base<Engine::Component>(); }
LEXORA_TYPE(AchievementsCollectionTabPanel, "AchievementsCollectionTabPanel") { t.Base<CollectionTabPanel>(); }
LEXORA_TYPE(CollectionTabButton, "CollectionTabButton") { t.Base<Engine::Component>(); }
LEXORA_TYPE(VirtualMovementList, "VirtualMovementList") { t.Base<Engine::Component>(); }
LEXORA_TYPE(VirtualHeritageList, "VirtualHeritageList") { t.Base<Engine::Component>(); }
LEXORA_TYPE(CollectionPageView, "CollectionPageView") { t.Base<Engine::Component>(); }
// The fields listed here are filled through the type description, so a new service needs an entry
// here as well as its member.
LEXORA_TYPE(CollectionPageViewController, "CollectionPageViewController") {
    t.Base<Quenor::Kelvar::ViewController<CollectionPageView>>();
    // The services count as optional. The controller allows for a missing one, as with the
    // heritage service, whose absence hides the Heritage tab; code that uses a field added here
    // needs the same care.
    LEXORA_FIELD(_collectionLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_metaAssetLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_dailyPuzzleService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_museumTabStateService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_achievementProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_achievementAssetLoader).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_lockedAchievementItemViewPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_gameCenterService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_levelUpService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_infoBoxSmallPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
