/*
 * Drives three achievement screens from signals: a detail popup for one tier, a panel of tiles
 * grouped by category, and a set of info pages. Each controller follows its signal in Initialize,
 * asks its base class to open the view when the signal arrives, then fills the view and binds its
 * buttons. The detail popup and the panel close after an animation whose callback does the
 * cleanup, while the info pages close at once. The detail controller also times each viewing and
 * logs it once, and has a share mode in which the popup is captured as a picture. Dismiss undoes
 * what Initialize registered.
 */
#include "game/achievements/AchievementScreens.h"

#include <exception>
#include <map>
#include <regex>

#include "architecture/ContextExtensions.h"
#include "architecture/view/Button.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "framework/core/SettingsAsset.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/platform/UICaptureAndShare.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/scroll/ForwardVerticalScroll.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/MetaTutorialSlide.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using Engine::Ease;
using K::ContextExtensions;
using Quenor::Ostrel::Localization;

namespace {

// A null button is skipped, so a view may lack any of its buttons. The label stays empty when the
// caller passes none, as for the back buttons.
void BindButton(BaseButtonView* button, std::function<void()> action, const std::string& label = {}) {
    if (!button) return;
    BaseButtonModel model(K::Callback<>(std::move(action)), label);
    button->InitializeButton(model);
}

void ShowButton(BaseButtonView* button, bool on) {
    if (button) button->GameObject()->SetActive(on);
}

}  // namespace

// ---- share settings ----

const AchievementShareSettings& AchievementShareSettings::Shipped() {
    // The local static is filled on the first call and kept for the rest of the run. A failed load
    // is kept too, so the error is logged once, and share texts get empty strings where the links
    // would stand.
    static const AchievementShareSettings settings = [] {
        if (auto loaded = Quenor::Ostrel::LoadSettingsAsset<AchievementShareSettings>(AssetPath)) return *loaded;
        Engine::Debug::LogError(std::string("[AchievementShareSettings] The store links are missing: ") + AssetPath);
        return AchievementShareSettings{};
    }();
    return settings;
}

// ---- the detail popup's view ----

void AchievementDetailPopupView::OpenAnimation(std::function<void()> onAnimationEnd) {
    // Opening and closing share one sequence handle. The running one is killed first, since two
    // sequences would otherwise drive the same alpha and scale at once.
    _animation.Kill();
    // The backdrop closes the popup on a tap, so it stays off until the opening sequence
    // completes.
    if (_fade && _fade->button) _fade->button->SetInteractable(false);
    _animation = Engine::Tweens::Sequence();
    // Ties the sequence to this object, so that it does not go on animating parts that were
    // destroyed with it.
    _animation.SetLink(GameObject());
    // The backdrop fades in over 0.3 s. The panel joins it 0.1 s later with its own 0.3 s fade and
    // so ends at 0.4 s, together with the card's 0.4 s scaling.
    if (_fade && _fade->canvasGroup) _animation.Append(AnimationUtilities::DOFadeIn(*_fade->canvasGroup, 0.3f, FadeInType::ForceToOneFromZero));
    if (_panelCanvasGroup)
        _animation.Join(AnimationUtilities::DOFadeIn(*_panelCanvasGroup, 0.3f, FadeInType::ForceToOneFromZero).SetDelay(0.1f));
    if (auto* card = achievementItemView ? Engine::RectTransform::Of(achievementItemView->GameObject()) : nullptr) {
        // The start scale has to be set by hand, because the tween runs from the current scale to
        // 1.0. OutBack carries the card slightly past full size before it settles.
        card->SetLocalScale(Engine::Vector3(0.5f, 0.5f, 0.5f));
        _animation.Join(Engine::DOScale(*card, 1.0f, 0.4f).SetEase(Ease::OutBack));
    }
    // CloseAnimation fades this group out, and opening only scales the card. Without the reset, a
    // view shown a second time would have an invisible card.
    if (cardCanvasGroup) cardCanvasGroup->SetAlpha(1);
    ::Fade* fade = _fade;
    // The lambda holds copies of the backdrop pointer and the callback instead of this. The
    // backdrop is switched on again even when no callback was given.
    _animation.OnComplete([fade, onAnimationEnd = std::move(onAnimationEnd)] {
        if (fade && fade->button) fade->button->SetInteractable(true);
        if (onAnimationEnd) onAnimationEnd();
    });
}

// Plays the parts in roughly the reverse order of opening: card and panel go first, the backdrop
// last. The backdrop button is left off at the end, and the next OpenAnimation turns it on again.
void AchievementDetailPopupView::CloseAnimation(std::function<void()> onComplete) {
    _animation.Kill();
    if (_fade && _fade->button) _fade->button->SetInteractable(false);
    _animation = Engine::Tweens::Sequence();
    _animation.SetLink(GameObject());
    if (cardCanvasGroup) _animation.Join(AnimationUtilities::DOFadeOut(*cardCanvasGroup, 0.4f, FadeOutType::FromSelf));
    if (auto* card = achievementItemView ? Engine::RectTransform::Of(achievementItemView->GameObject()) : nullptr)
        _animation.Join(Engine::DOAnchorPosY(*card, card->AnchoredPosition().y + 25, 0.4f).SetEase(Ease::InCirc));
    if (_panelCanvasGroup) _animation.Join(AnimationUtilities::DOFadeOut(*_panelCanvasGroup, 0.3f, FadeOutType::FromSelf));
    // With its 0.2 s delay the backdrop ends at 0.5 s, after the card (0.4 s) and the panel (0.3
    // s). It therefore sets the moment at which onComplete runs.
    if (_fade && _fade->canvasGroup) _animation.Join(AnimationUtilities::DOFadeOut(*_fade->canvasGroup, 0.3f, FadeOutType::FromSelf).SetDelay(0.2f));
    _animation.OnComplete([onComplete = std::move(onComplete)] {
        if (onComplete) onComplete();
    });
}

// Starts a routine that fills the preview, so the picture is not ready when this returns.
// ShareCaptured reports false until there is one.
void AchievementDetailPopupView::CaptureForPreview(Engine::Camera* camera) {
    if (!captureAndShare) return;
    // An earlier capture is stopped and its picture dropped before the next begins, so that two
    // routines do not write to the same preview.
    Engine::Routines::Stop(_capture);
    captureAndShare->CleanupCapturedImage();
    // The frame read is the one drawn in share mode, at the end of this frame.
    _capture = StartRoutine(captureAndShare->CaptureForPreviewRoutine(camera, previewBody, sharePreviewImage, sharePreviewAspectRatioFitter));
}

// Returns false without sharing anything when there is no capture component or no finished
// picture.
bool AchievementDetailPopupView::ShareCaptured(const std::string& shareText, const std::string& title) {
    if (!captureAndShare || !captureAndShare->HasCapture()) return false;
    captureAndShare->ShareCaptured(shareText, ShareImageName, title);
    return true;
}

void AchievementDetailPopupView::CleanupCapturedImage() {
    // The routine is stopped before the picture is dropped. In the other order a capture still
    // under way could fill the preview again after the cleanup.
    Engine::Routines::Stop(_capture);
    if (captureAndShare) captureAndShare->CleanupCapturedImage();
    if (previewBody) previewBody->SetActive(false);
}

void AchievementDetailPopupView::OnDestroy() {
    // Both the sequence and the routine work on parts of this object, so neither may outlive it.
    _animation.Kill();
    Engine::Routines::Stop(_capture);
}

IAchievementDetailPopupView* AchievementDetailPopupViewFactory::Spawn(Engine::RectTransform* parent) {
    // The qualified call picks the base factory's Spawn, which takes a GameObject. A null parent
    // is passed on as null.
    return K::ObjectFactory<AchievementDetailPopupView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void AchievementDetailPopupViewFactory::Despawn(IAchievementDetailPopupView* view) {
    // The interface is not an engine object, so the cast finds the concrete view first. A null
    // pointer or another implementation gives null and is ignored.
    if (auto* v = dynamic_cast<AchievementDetailPopupView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- the detail popup's controller ----

void AchievementDetailPopupViewController::Initialize() {
    // Without the service there is no timer and no quit listener. Sessions are then still logged,
    // with 0 seconds.
    if (_monoActionService) {
        _detailTimer = std::make_unique<EngagedTimer>(*_monoActionService);
        // Quitting the application ends a viewing without ClosePopup, so the open session is
        // logged from this listener.
        _monoActionService->AddApplicationQuitListener(KELVAR_BIND(this, OnApplicationQuit));
    }
    ContextExtensions::FollowEvent<OpenAchievementDetailSignal>(this, KELVAR_BIND(this, OnOpen), 0);
    ContextExtensions::FollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged), 0);
}

void AchievementDetailPopupViewController::Dismiss() {
    // An exception here is logged and swallowed, so that the signals below are still unfollowed.
    // Removal builds a new binding, which relies on bindings of the same object and method
    // comparing equal.
    try {
        if (_monoActionService) _monoActionService->RemoveApplicationQuitListener(KELVAR_BIND(this, OnApplicationQuit));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AchievementDetailPopupViewController] Removing the quit listener failed: ") + e.what());
    }
    KelvarExtensions::TryUnfollowEvent<OpenAchievementDetailSignal>(this, KELVAR_BIND(this, OnOpen));
    KelvarExtensions::TryUnfollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged));
    // The scene may have taken the popup with it already.
    if (auto live = _viewObject.lock(); view && live && !live->IsDestroyed()) view->CleanupCapturedImage();
}

// May arrive while the popup is already showing a tier or is being closed. The steps below
// therefore reset state as well as set it.
void AchievementDetailPopupViewController::OnOpen(OpenAchievementDetailSignal& signal) {
    std::shared_ptr<AchievementItemViewModel> model = signal.viewModel;
    // An index of -1 stands for a missing model and keeps the callback at the end from marking a
    // tier as seen.
    const int tierIndex = model ? model->TierIndex() : -1;
    // The old session must be logged before _currentViewModel is replaced, since the log entry
    // takes its id from there. Otherwise the time spent on the first tier would be booked on the
    // second.
    if (_isOpen) FlushDetailSession();
    _currentViewModel = model;
    // Clears the flag of a closing that this opening interrupts. If it stayed set, ClosePopup
    // would return early each time.
    _closing = false;
    Open(true, 0);
    if (!view) return;
    // Timing starts only once a view exists, so an opening that failed logs no session.
    if (_detailTimer) _detailTimer->Start();
    _isOpen = true;
    if (Engine::RectTransform* rect = view->RectTransform()) {
        rect->GameObject()->SetAsLastSibling();
        // Held weakly, because the scene owns the object and may destroy it before Dismiss runs.
        _viewObject = Engine::WeakOf(rect->GameObject());
    }
    if (Engine::Canvas* canvas = view->Canvas()) canvas->SetOverrideSorting(false);
    if (AchievementItemView* card = view->ItemView()) {
        card->Initialize(model);
        card->SetBadgeView(false);
        // The card shows the tier; a tap on it would only open the same tier again.
        if (card->_button) card->_button->SetIsInteractable(false);
    }
    // The previous showing may have ended in share mode, so the buttons and the sorting are put
    // back to normal.
    SetShareMode(false);

    BindButton(view->BackButton(), [this] { ClosePopup(); });
    BindButton(view->ShareButton(), [this] { OnShareClicked(); }, Localization::GetText("Share"));
    BindButton(view->PreviewShareButton(), [this] { OnPreviewShareClicked(); }, Localization::GetText("Share"));
    BindButton(view->PreviewCloseButton(), [this] { ClosePreview(); }, Localization::GetText("Close"));
    if (::Fade* fade = view->GetFade(); fade && fade->button) {
        // Removing before adding keeps one handler per button when the same view is opened again.
        // With two, one tap would call ClosePopup twice.
        fade->button->ButtonClickEvent -= KELVAR_BIND(this, ClosePopup);
        fade->button->ButtonClickEvent += KELVAR_BIND(this, ClosePopup);
    }
    if (::Fade* fade = view->PreviewFade(); fade && fade->button) {
        fade->button->ButtonClickEvent -= KELVAR_BIND(this, ClosePreview);
        fade->button->ButtonClickEvent += KELVAR_BIND(this, ClosePreview);
    }

    // The callback runs when the opening animation ends, by which time the controller or the model
    // may be gone. It therefore captures weak references and plain values, not this.
    std::weak_ptr<AchievementItemViewModel> weak = model;
    const std::string categoryId = model ? model->categoryId : std::string();
    std::weak_ptr<IAchievementProgressService> progress = _achievementProgressService;
    // The tier counts as seen once the opening has played to its end. The service is told, and the
    // flag on the model is cleared so that its tile's badge state agrees.
    view->OpenAnimation([weak, categoryId, tierIndex, progress] {
        if (tierIndex >= 0)
            if (auto service = progress.lock()) service->MarkTierSeen(categoryId, tierIndex);
        if (auto m = weak.lock()) m->hasUnseenBadge = false;
    });
}

// Ends the current viewing and logs it. Several paths may call this for one closing, and clearing
// _isOpen first makes the later calls do nothing.
void AchievementDetailPopupViewController::FlushDetailSession() {
    if (!_isOpen) return;
    _isOpen = false;
    const int seconds = _detailTimer ? _detailTimer->Stop() : 0;
    std::string id = "unknown";
    // Picks the most precise id there is. A tier with Id "walker_2" in category "walker" logs
    // "walker_2"; with an empty Id it logs "walker"; with no model it logs "unknown".
    if (_currentViewModel && _currentViewModel->tier && !_currentViewModel->tier->Id.empty()) id = _currentViewModel->tier->Id;
    else if (_currentViewModel && !_currentViewModel->categoryId.empty()) id = _currentViewModel->categoryId;
    Quenor::Ostrel::EventParams params;
    params.emplace_back("achievement_id", id);
    params.emplace_back("seconds", seconds);
    Quenor::Ostrel::Analytics::LogEvent(TimeEvent, params);
}

void AchievementDetailPopupViewController::ClosePopup() {
    // A second tap while the closing animation runs is ignored, so Close is not called twice.
    if (!view || _closing) return;
    // Logged before the animation starts, so the closing time is not counted as viewing.
    FlushDetailSession();
    _closing = true;
    view->CloseAnimation([this] {
        _closing = false;
        // The picture and the preview are dropped while the view still exists, which means before
        // Close.
        if (view) view->CleanupCapturedImage();
        _shareMode = false;
        Close();
    });
}

void AchievementDetailPopupViewController::OnNavigationBarChanged(NavigationBarChangedSignal& signal) {
    // The popup belongs to the museum page and stays open when the signal names that page.
    if (signal.NavigationBarPage == NavigationBarChangedSignal::MUSEUM) return;
    // ClosePopup returns early when there is no view or a closing is under way, so the session is
    // flushed here first. When ClosePopup does run, its own flush finds nothing left to log.
    FlushDetailSession();
    ClosePopup();
}

void AchievementDetailPopupViewController::OnApplicationQuit() { FlushDetailSession(); }

// The buttons are hidden in share mode so that they do not appear in the captured picture. The
// flag is stored even without a view; the rest needs one.
void AchievementDetailPopupViewController::SetShareMode(bool on) {
    _shareMode = on;
    if (!view) return;
    ShowButton(view->BackButton(), !on);
    ShowButton(view->ShareButton(), !on);
    if (Engine::Canvas* canvas = view->Canvas()) {
        // In share mode the canvas leaves its parent's order and sorts at ShareSortingOrder.
        // Outside it the canvas follows the parent again.
        canvas->SetOverrideSorting(on);
        canvas->SetSortingOrder(on ? ShareSortingOrder : 0);
    }
}

void AchievementDetailPopupViewController::OnShareClicked() {
    if (!_currentViewModel || !view) return;
    // Has to come before the capture, which reads a frame drawn with the buttons already hidden.
    SetShareMode(true);
    view->CaptureForPreview(nullptr);
}

std::string AchievementDetailPopupViewController::ShareText(const std::string& info, const AchievementShareSettings& links) {
    std::string text = info;
    // For "iOS %@, Android %@" with links "a/x" and "g/y", the first marker is at 4 and the text
    // becomes "iOS a/x, Android %@". The search goes on at 4 + 3 = 7 and the result is "iOS a/x,
    // Android g/y". A text without a marker comes back unchanged.
    std::size_t at = text.find("%@");
    if (at == std::string::npos) return text;
    text.replace(at, 2, links.appStoreLink);
    // Continuing behind the inserted link keeps a "%@" inside that link from being taken for the
    // second marker.
    at = text.find("%@", at + links.appStoreLink.size());
    if (at != std::string::npos) text.replace(at, 2, links.googlePlayLink);
    return text;
}

void AchievementDetailPopupViewController::OnPreviewShareClicked() {
    if (!view) return;
    const std::string text = ShareText(Localization::GetText("AchievementShareInfo"), AchievementShareSettings::Shipped());
    std::string title = _currentViewModel ? _currentViewModel->achievementTitle : std::string();
    // The picture needs some title, so a tier without one, or a missing model, falls back to the
    // general "Completed" text.
    if (title.empty()) title = Localization::GetText("Completed");
    view->ShareCaptured(text, title);
}

// Leaves the preview but not the popup: the card stays open and its viewing time runs on.
void AchievementDetailPopupViewController::ClosePreview() {
    if (!view) return;
    view->CleanupCapturedImage();
    SetShareMode(false);
}

// ---- the panel of every unlocked tier ----

void AllAchievementsCategoryGroupView::SetVerticalScroll(Engine::ScrollRect* scroll) {
    if (forwardVerticalScroll) forwardVerticalScroll->verticalScroll = scroll;
}

void AllAchievementsCategoryGroupView::ClearItems() {
    if (!content) return;
    // Children() is copied before the loop, since destroying a child may change the list it came
    // from. The copy is walked from last to first.
    const auto children = content->GameObject()->Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Engine::Destroy(*it);
}

IAllAchievementsPanelView* AllAchievementsPanelViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<AllAchievementsPanelView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void AllAchievementsPanelViewFactory::Despawn(IAllAchievementsPanelView* view) {
    if (auto* v = dynamic_cast<AllAchievementsPanelView*>(view)) Engine::Destroy(v->GameObject());
}

void AllAchievementsPanelViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenAllAchievementsPanelSignal>(this, KELVAR_BIND(this, OnOpen), 0);
    ContextExtensions::FollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged), 0);
    if (_achievementProgressService) {
        // Unsubscribing first keeps a repeated Initialize from registering the handler twice.
        _achievementProgressService->UnsubscribeOnUnseenStateChanged(KELVAR_BIND(this, OnUnseenStateChanged));
        _achievementProgressService->SubscribeOnUnseenStateChanged(KELVAR_BIND(this, OnUnseenStateChanged));
    }
}

void AllAchievementsPanelViewController::Dismiss() {
    KelvarExtensions::TryUnfollowEvent<OpenAllAchievementsPanelSignal>(this, KELVAR_BIND(this, OnOpen));
    KelvarExtensions::TryUnfollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged));
    // A failure is logged instead of thrown, so that Dismiss still completes for its caller.
    try {
        if (_achievementProgressService) _achievementProgressService->UnsubscribeOnUnseenStateChanged(KELVAR_BIND(this, OnUnseenStateChanged));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[AllAchievementsPanelViewController] Unsubscribing failed: ") + e.what());
    }
}

std::string AllAchievementsPanelViewController::GroupTitle(const std::string& tierTitle) {
    // Compiled once, because it is used for every group on each opening. It needs a blank before
    // the numeral: "Walker III" gives "Walker", while a title that is just "MIX" stays whole.
    // Lower-case letters do not count as numerals.
    static const std::regex numeral("\\s+[IVXLCDM]+$");
    std::string title = std::regex_replace(tierTitle, numeral, "");
    const auto first = title.find_first_not_of(" \t\r\n");
    // A title with nothing but blanks gives an empty string.
    if (first == std::string::npos) return "";
    const auto last = title.find_last_not_of(" \t\r\n");
    return title.substr(first, last - first + 1);
}

std::vector<std::vector<std::shared_ptr<AchievementItemViewModel>>> AllAchievementsPanelViewController::Group(
    const std::vector<std::shared_ptr<AchievementItemViewModel>>& models) {
    std::vector<std::vector<std::shared_ptr<AchievementItemViewModel>>> groups;
    // Maps a category to the index of its group. The map sorts by id, but the groups keep the
    // order of arrival, because the index is taken from the vector.
    std::map<std::string, std::size_t> at;
    for (const auto& model : models) {
        if (!model) continue;
        // For categories b, a, b the map gets b=0 and a=1, and the third model finds b=0, giving
        // {b, b}, {a}. The size is read before the new group is appended, so it is exactly that
        // group's index. Null models are skipped, so each group holds at least one model.
        auto [it, added] = at.try_emplace(model->categoryId, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(model);
    }
    return groups;
}

// Takes down what the last opening built, in an order that matters: tiles go back to the pool
// first, then the groups that contain them are destroyed. Destroying the groups first would
// destroy the pooled tiles too.
void AllAchievementsPanelViewController::ClearBuilt() {
    auto pool = _achievementItemViewPool;
    for (std::size_t i = 0; i < _itemControllers.size(); ++i) {
        auto tile = i < _itemViews.size() ? _itemViews[i].lock() : nullptr;
        // The scene may have destroyed a tile already, and such a tile must not go back to the
        // pool.
        if (!tile || tile->GameObject()->IsDestroyed()) continue;
        // The tile drops its old state before the pool can hand it out again.
        tile->ResetForPool();
        if (pool) pool->Despawn(tile.get());
    }
    _itemControllers.clear();
    _itemViews.clear();
    for (const auto& weak : _categoryGroupInstances)
        if (auto group = weak.lock(); group && !group->GameObject()->IsDestroyed()) Engine::Destroy(group->GameObject());
    _categoryGroupInstances.clear();
}

void AllAchievementsPanelViewController::OnOpen(OpenAllAchievementsPanelSignal& signal) {
    _closing = false;
    Open(true, 0);
    if (!view) return;
    BindButton(view->BackButton(), [this] { ClosePanel(); });
    if (QuenorTMP* title = view->Title()) title->SetText(Localization::GetText("Completed"));
    // The signal can come while the panel still shows an earlier list, so the old groups and tiles
    // go first.
    ClearBuilt();
    Engine::RectTransform* content = view->Content();
    const char* groupTemplate = view->CategoryGroupTemplate();
    for (const auto& models : Group(signal.CompletedItems)) {
        if (!content || !groupTemplate) break;
        Engine::GameObject* made = Engine::Templates::Instantiate(groupTemplate, content->GameObject());
        auto* group = made ? made->GetComponent<AllAchievementsCategoryGroupView>() : nullptr;
        if (!group) break;
        _categoryGroupInstances.push_back(Engine::WeakOf(group));
        group->SetVerticalScroll(view->ScrollRect());
        // front() exists because Group makes no empty group. The title of the first tier, less its
        // numeral, serves for the whole category.
        if (group->Title()) group->Title()->SetText(GroupTitle(models.front()->achievementTitle));
        // Removes whatever the template carries as children. It must run before the tiles are
        // spawned, or it would destroy them as well.
        group->ClearItems();
        for (const auto& model : models) {
            AchievementItemView* tile = _achievementItemViewPool && group->Content() ? _achievementItemViewPool->Spawn(group->Content()->GameObject()) : nullptr;
            // A tile the pool could not give is left out and the others still appear. Nothing is
            // added to the lists for it, so both stay in step.
            if (!tile) continue;
            tile->GameObject()->SetActive(true);
            auto controller = std::make_shared<AchievementItemViewController>(tile);
            _itemControllers.push_back(controller);
            _itemViews.push_back(Engine::WeakOf(tile));
            controller->Initialize(model);
        }
        made->SetActive(true);
    }
    view->OpenAnimation();
}

void AllAchievementsPanelViewController::OnUnseenStateChanged() {
    if (!_achievementProgressService) return;
    for (const auto& weak : _itemViews) {
        auto tile = weak.lock();
        // Tiles that are gone, or have no model to ask about, are passed over.
        if (!tile || tile->GameObject()->IsDestroyed() || !tile->Model()) continue;
        // The badge is read afresh from the service for each tile, since the notification does not
        // say which tier changed.
        tile->SetBadgeView(_achievementProgressService->IsTierUnseenUnlocked(tile->Model()->categoryId, tile->TierIndex()));
    }
}

void AllAchievementsPanelViewController::ClosePanel() {
    if (!view || _closing) return;
    _closing = true;
    view->CloseAnimation([this] {
        _closing = false;
        // The tiles go back to the pool before the panel, which would take them with it.
        ClearBuilt();
        Close();
    });
}

void AllAchievementsPanelViewController::OnNavigationBarChanged(NavigationBarChangedSignal& signal) {
    if (signal.NavigationBarPage != NavigationBarChangedSignal::MUSEUM) ClosePanel();
}

// ---- the info pages ----

void AchievementInfoView::Initialize() {
    if (_title) _title->SetText(Localization::GetText("Achievements"));
    if (_firstStep && _firstStep->Text()) _firstStep->Text()->SetText(Localization::GetText("AchievementsInfo1"));
    if (_secondStep && _secondStep->Text()) _secondStep->Text()->SetText(Localization::GetText("AchievementsInfo2"));
    if (_thirdStep && _thirdStep->Text()) _thirdStep->Text()->SetText(Localization::GetText("AchievementsInfo3"));
    if (_tapToContinueText) _tapToContinueText->SetText(Localization::GetText("TapToContinue"));
    // Started last, once the pages have their texts.
    Play3StepAnimation();
}

IAchievementInfoView* AchievementInfoViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<AchievementInfoView>::Spawn(parent ? parent->GameObject() : nullptr);
}

void AchievementInfoViewFactory::Despawn(IAchievementInfoView* view) {
    if (auto* v = dynamic_cast<AchievementInfoView*>(view)) Engine::Destroy(v->GameObject());
}

void AchievementInfoViewController::Initialize() {
    ContextExtensions::FollowEvent<AchievementInfoPopupSignal>(this, KELVAR_BIND(this, OnInfo), 0);
}

void AchievementInfoViewController::Dismiss() {
    // Exceptions are dropped here, so that dismissing the controller does not throw.
    try {
        KelvarExtensions::TryUnfollowEvent<AchievementInfoPopupSignal>(this, KELVAR_BIND(this, OnInfo));
    } catch (...) {
    }
}

// Shows the pages on the first request and later only when forceReplay is set. Even a forced
// replay is ignored while they are already on screen.
void AchievementInfoViewController::OnInfo(AchievementInfoPopupSignal& signal) {
    if (!signal.forceReplay && PersistentDataService::GetBool(SeenKey)) return;
    if (_showing) return;
    Open(true, 0);
    if (!view) return;
    _showing = true;
    // Stored after the view is known to exist, so a failed opening does not use up the first
    // showing.
    PersistentDataService::SetBool(SeenKey, true);
    IInfoView& pages = view->Pages();
    pages.Initialize();
    // Initialize sets the default title, so the signal's own title has to be set after it.
    if (!signal.titleKey.empty() && pages.Title()) pages.Title()->SetText(Localization::GetText(signal.titleKey));
    ::Fade* fade = pages.GetFade();
    // The flag keeps one handler on the backdrop; a second would forward each tap twice.
    if (fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnBackdrop);
        _fadeAttached = true;
    }
}

void AchievementInfoViewController::OnBackdrop() {
    if (!view || !_showing) return;
    // A tap goes to the pages, not straight to closing. Closed is handed along as the callback
    // that ends the showing.
    view->Pages().OnScreenClick([this] { Closed(); });
}

void AchievementInfoViewController::Closed() {
    _showing = false;
    // The handler is removed while the view can still be reached, before CloseImmediately lets it
    // go.
    if (view)
        if (::Fade* fade = view->Pages().GetFade(); fade && fade->button && _fadeAttached) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnBackdrop);
    _fadeAttached = false;
    CloseImmediately();
}

// Type descriptions of AchievementScreens.h.
LEXORA_TYPE(AchievementShareSettings, "AchievementShareSettings") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    // A link added to the class needs its own line here to be part of the type's description.
    LEXORA_FIELD(appStoreLink);
    LEXORA_FIELD(googlePlayLink);
}
// An interface with pure virtual methods cannot be constructed, so it is described without a
// factory.
LEXORA_TYPE(IAchievementDetailPopupView, "IAchievementDetailPopupView") { t.NoFactory(); }
LEXORA_TYPE(AchievementDetailPopupView, "AchievementDetailPopupView") { t.Base<BasePopup>().Interface<IAchievementDetailPopupView>(); }
LEXORA_TYPE(AchievementDetailPopupViewController, "AchievementDetailPopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IAchievementDetailPopupView>>();
    // These private members have no setter and are not assigned by the controller itself; the mark
    // declares them for the context to resolve. The code tests them for null before use.
    LEXORA_FIELD(_achievementProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_monoActionService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(AchievementDetailPopupViewFactory, "AchievementDetailPopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IAchievementDetailPopupView>>();
}
LEXORA_TYPE(AllAchievementsCategoryGroupView, "AllAchievementsCategoryGroupView") { t.Base<Engine::Component>(); }
LEXORA_TYPE(IAllAchievementsPanelView, "IAllAchievementsPanelView") { t.NoFactory(); }
LEXORA_TYPE(AllAchievementsPanelView, "AllAchievementsPanelView") { t.Base<BasePopup>().Interface<IAllAchievementsPanelView>(); }
LEXORA_TYPE(AllAchievementsPanelViewController, "AllAchievementsPanelViewController") {
    t.Base<Quenor::Kelvar::ViewController<IAllAchievementsPanelView>>();
    LEXORA_FIELD(_achievementProgressService).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_achievementItemViewPool).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(AllAchievementsPanelViewFactory, "AllAchievementsPanelViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IAllAchievementsPanelView>>();
}
LEXORA_TYPE(IAchievementInfoView, "IAchievementInfoView") { t.NoFactory(); }
LEXORA_TYPE(AchievementInfoView, "AchievementInfoView") { t.Base<InfoView>().Interface<IAchievementInfoView>(); }
LEXORA_TYPE(AchievementInfoViewController, "AchievementInfoViewController") {
    t.Base<Quenor::Kelvar::ViewController<IAchievementInfoView>>();
}
LEXORA_TYPE(AchievementInfoViewFactory, "AchievementInfoViewFactory") { t.Interface<Quenor::Kelvar::IViewSource<IAchievementInfoView>>(); }
