/*
 * Runs the purchase of an artifact from the confirmation popup to the arrival in its room. The
 * controller opens the view on a signal and remembers the artifact, the shop item and the scroll
 * target; a cancel or a navigation bar change closes the popup again. A confirm books the purchase
 * first and only then hands those remembered values to a claim animator, whose end callback
 * navigates, closes the popup and unblocks input. The _confirmed flag spans the time from confirm
 * to that callback and makes the other handlers ignore their events.
 */
#include "game/museum/heritage/ArtifactPurchasePopup.h"

#include <string>
#include <utility>

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/Analytics.h"
#include "framework/core/Localization.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/services/FlowNeighbours.h"
#include "game/core/signals/FeatureSignals.h"
#include "game/shop/HeritageShop.h"
#include "game/shop/ShopViewController.h"
#include "game/ui/animation/AnimationUtilities.h"
#include "game/ui/animation/PopupAnimator.h"
#include "game/ui/sdf/SDFBox.h"
#include "game/ui/sdf/SDFRenderer.h"
#include "game/ui/text/QuenorTMP.h"
#include "game/ui/widgets/BaseButtonView.h"
#include "game/ui/widgets/Fade.h"
#include "game/ui/widgets/RectTransformUtilities.h"
#include "engine/core/TypeRegistry.h"

namespace K = Quenor::Kelvar;
using K::ContextExtensions;
using Engine::Ease;
using Quenor::Ostrel::Localization;

// ---- view ----

void ArtifactAreYouSurePopupView::SetTexts() {
    if (titleText) titleText->SetText(Localization::GetText("ArtifactClaimPopupTitle"));
    if (descriptionText) descriptionText->SetText(Localization::GetText("ArtifactClaimPopupInfo"));
}

void ArtifactAreYouSurePopupView::OpenAnimation() {
    if (popupAnimator) popupAnimator->OpenAnimation();
}

// Without an animator the callback runs at once: the controller closes the popup inside it, so
// dropping it would leave the popup open.
void ArtifactAreYouSurePopupView::CloseAnimation(std::function<void()> onEnd) {
    if (popupAnimator) popupAnimator->CloseAnimation(std::move(onEnd));
    else if (onEnd) onEnd();
}

IArtifactAreYouSurePopupView* ArtifactAreYouSurePopupViewFactory::Spawn(Engine::RectTransform* parent) {
    return K::ObjectFactory<ArtifactAreYouSurePopupView>::Spawn(parent ? parent->GameObject() : nullptr);
}

// The view is known only by its interface, so the cast finds the component, and its whole game
// object is destroyed. Null or another kind of view is ignored.
void ArtifactAreYouSurePopupViewFactory::Despawn(IArtifactAreYouSurePopupView* view) {
    if (auto* v = dynamic_cast<ArtifactAreYouSurePopupView*>(view)) Engine::Destroy(v->GameObject());
}

// ---- claim animation ----

const StrokeAnimationParameters ArtifactClaimAnimator::ClaimButtonStroke{1.0f, 3.0f, 10.0f, 0.1f, 0.3f, 0.2f, 0};

// Without a button renderer there is no stroke to wait for, and 0.8 is the moment the backdrop's
// fade ends (0.3 + 0.5).
float ArtifactClaimAnimator::PhaseTwoStart() const { return PopupView && PopupView->ButtonRenderer() ? 1.0f : 0.8f; }

// Builds the whole timeline up front with absolute start times. Each part is added only if its
// widgets exist, so a missing item or view shortens the show but never stops the end callback from
// being added. SoundCallback and OnComplete are copied into the timeline here, so they must be set
// before this runs.
void ArtifactClaimAnimator::SetupMainAnimation(GameAnimation& mainAnimation) {
    Engine::Sequence& s = mainAnimation.Sequence();
    const float T = PhaseTwoStart();
    std::shared_ptr<HeritageShopItemView> item = ShopItem.lock();
    Engine::RectTransform* popupRect = PopupView ? PopupView->RectTransform() : nullptr;
    HeritageShopItemView* copy = nullptr;
    if (item && popupRect) {
        copy = item->CopyUnder(popupRect->GameObject());
        if (copy) {
            // Inactive until the scroll is over, so that the item is not seen twice.
            copy->GameObject()->SetAsFirstSibling();   // behind the panel
            copy->GameObject()->SetActive(false);
        }
    }
    _copy = copy;

    // Phase 1: the shop scrolls to the item, then the copy takes the item's place.
    auto* shop = animationComponentHelper ? dynamic_cast<ShopView*>(animationComponentHelper->shopView) : nullptr;
    if (shop && shop->scrollRect)
        s.Insert(0, Engine::DOVerticalNormalizedPos(*shop->scrollRect, TargetScrollPosition, ScrollSeconds).SetEase(Ease::OutCubic));
    // The callbacks run later, when the item or the copy may already be destroyed; weak pointers
    // let them notice that.
    std::weak_ptr<HeritageShopItemView> weakItem = ShopItem;
    std::weak_ptr<HeritageShopItemView> weakCopy = copy ? Engine::WeakOf(copy) : std::weak_ptr<HeritageShopItemView>();
    s.InsertCallback(ScrollSeconds, [weakItem, weakCopy] {
        auto item = weakItem.lock();
        auto copy = weakCopy.lock();
        if (!copy) return;
        if (item) {
            // The item moves with the scrolling list, so its position is read only now, when the
            // scroll has had its full 0.5 seconds.
            copy->GameObject()->SetPosition(item->GameObject()->Position());
            item->GameObject()->SetActive(false);
        }
        // The copy appears even if the item is gone, since phase 2 animates the copy alone.
        copy->GameObject()->SetActive(true);
    });
    if (SDFRenderer* renderer = PopupView ? PopupView->ButtonRenderer() : nullptr)
        s.Insert(0, SDFRendererAnimationExtensions::DOAnimateStroke(*renderer, ClaimButtonStroke).SetEase(Ease::OutExpo));
    // The panel fades from 0.1 to 0.6 and the backdrop below from 0.3 to 0.8, both done by the
    // time phase 2 starts at 0.8 or 1.0.
    if (Engine::CanvasGroup* panel = PopupView ? PopupView->PanelCanvasGroup() : nullptr)
        s.Insert(0.1f, Engine::DOFade(*panel, 0.0f, 0.5f));
    if (::Fade* fade = PopupView ? PopupView->Fade() : nullptr; fade && fade->canvasGroup)
        s.Insert(0.3f, Engine::DOFade(*fade->canvasGroup, 0.0f, 0.5f));

    // The end of phase 1: the copy over everything, and the room's entry sound.
    s.InsertCallback(T, [weakCopy, sound = SoundCallback] {
        if (auto copy = weakCopy.lock()) {
            // An existing canvas is reused. Its own sorting order lifts the copy out of the
            // sibling order, where it was placed first and so behind the panel.
            auto* canvas = copy->GameObject()->GetComponent<Engine::Canvas>();
            if (!canvas) canvas = copy->GameObject()->AddComponent<Engine::Canvas>();
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(100);
        }
        if (sound) sound();
    });

    // Phase 2: the copy opens to the popup's size at the centre and becomes the artifact's screen.
    if (copy && popupRect) {
        // Size and centre are measured while the timeline is built, so a later change of the
        // popup's rectangle is not followed.
        const Engine::Vector2 full = popupRect->GetRect().Size();
        s.Insert(T, Engine::DOSizeDelta(*copy->rectTransform, full, GrowSeconds).SetEase(Ease::OutQuad));
        if (copy->button) {
            auto* buttonRect = Engine::RectTransform::Of(copy->button->GameObject());
            if (buttonRect) s.Insert(T, Engine::DOScale(*buttonRect, 1.0f, GrowSeconds).SetEase(Ease::OutQuad));
        }
        // The overlay's world space is in screen pixels: the middle of the popup is the screen's centre.
        const Engine::Vector2 centre = RectTransformUtilities::GetWorldRect(popupRect).Center();
        s.Insert(T, Engine::DOMove(*copy->GameObject(), Engine::Vector3(centre.x, centre.y, 0), GrowSeconds).SetEase(Ease::OutQuad));
        if (copy->overlayCanvasGroup) s.Insert(T, Engine::DOFade(*copy->overlayCanvasGroup, 0.0f, 0.8f));
        if (copy->artifactScreenGradient) s.Insert(T, Engine::DOFade(*copy->artifactScreenGradient, 1.0f, 0.8f));
        // Either rectangle may be null, so the loop skips those.
        for (Engine::RectTransform* r : {copy->heritageMaskHolder, Engine::RectTransform::Of(copy->heritageItemViewParent)}) {
            if (!r) continue;
            // Zero offsets bring the edges onto the anchors, so the rectangle fills its anchored
            // area as the copy grows.
            s.Insert(T, Engine::DOOffsetMin(*r, {0, 0}, 0.5f));
            s.Insert(T, Engine::DOOffsetMax(*r, {0, 0}, 0.5f));
        }
        if (auto* parent = Engine::RectTransform::Of(copy->heritageItemViewParent)) s.Insert(T, Engine::DOScale(*parent, 1.05f, 1.2f));
        // Starts late and ends at T + 1.2, still inside the 1.4 seconds of growth.
        if (copy->buttonCanvasGroup) s.Insert(T + 0.7f, Engine::DOFade(*copy->buttonCanvasGroup, 0.0f, 0.5f));
    }
    // Opened towards full screen, the frame is rounded alike on all four corners.
    s.InsertCallback(MaskRoundSeconds, [weakCopy] {
        // This time counts from the start, not from T: with T = 1.0 it falls 0.2 seconds into
        // phase 2, with T = 0.8 it falls 0.4 seconds in.
        auto copy = weakCopy.lock();
        if (!copy || !copy->MaskBox()) return;
        copy->MaskBox()->SetCornerRadius(CornerData<float>(copy->MaskBox()->CornerRadius().TopLeft));
    });
    // Added outside the copy's block, so the claim also finishes without a copy: at 2.4 with the
    // stroke, at 2.2 without.
    s.InsertCallback(T + GrowSeconds, [done = OnComplete] {
        if (done) done();
    });
}

// ---- controller ----

ArtifactAreYouSurePopupViewController::~ArtifactAreYouSurePopupViewController() {
    // The timeline's end callback holds this controller, so the animation has to be stopped before
    // the controller goes.
    if (_claimAnimator) _claimAnimator->KillAnimations();
}

void ArtifactAreYouSurePopupViewController::Initialize() {
    ContextExtensions::FollowEvent<OpenArtifactAreYouSurePopupSignal>(this, KELVAR_BIND(this, OnOpen));
    ContextExtensions::FollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged));
    // Lets Dismiss unfollow once only, and not at all if Initialize never ran.
    _following = true;
}

void ArtifactAreYouSurePopupViewController::Dismiss() {
    if (_following) {
        KelvarExtensions::TryUnfollowEvent<OpenArtifactAreYouSurePopupSignal>(this, KELVAR_BIND(this, OnOpen));
        KelvarExtensions::TryUnfollowEvent<NavigationBarChangedSignal>(this, KELVAR_BIND(this, OnNavigationBarChanged));
        _following = false;
    }
    if (_claimAnimator) _claimAnimator->KillAnimations();
}

void ArtifactAreYouSurePopupViewController::OnOpen(OpenArtifactAreYouSurePopupSignal& signal) {
    if (_confirmed) return;   // a claim is under way
    // Opening may leave no view, hence the test right after it.
    Open(true, 0);
    if (!view) return;
    view->SetTexts();
    view->OpenAnimation();
    // OnConfirm buys this remembered artifact, not whichever one is current at that later moment.
    _artifact = _heritageService->GetCurrentArtifactMeta();
    // Held weakly, because the shop may drop its item while the popup is open.
    _shopItem = signal.ShopItem ? Engine::WeakOf(signal.ShopItem) : std::weak_ptr<HeritageShopItemView>();
    _targetScrollPosition = signal.TargetScrollPosition;
    if (BaseButtonView* claim = view->ClaimButton()) {
        BaseButtonModel model(K::Callback<>([this] { OnConfirm(); }));
        claim->SetButtonActions(model);
        claim->SetText(std::to_string(_heritageService->GetCurrentArtifactRubyCost()));
        // OnCancel and OnConfirm switch this button off, so each opening has to switch it on
        // again.
        claim->SetInteractable(true);
    }
    if (BaseButtonView* close = view->CloseButton()) {
        BaseButtonModel model(K::Callback<>([this] { OnCancel(); }));
        close->SetButtonActions(model);
        close->SetInteractable(true);
    }
    // The flag keeps a single subscription; a second one would call OnCancel twice for one tap.
    if (::Fade* fade = view->Fade(); fade && fade->button && !_fadeAttached) {
        fade->button->ButtonClickEvent += KELVAR_BIND(this, OnCancel);
        _fadeAttached = true;
    }
}

// Can be called from every closing path: once the flag is cleared, further calls do nothing.
void ArtifactAreYouSurePopupViewController::DetachFade() {
    if (!_fadeAttached) return;
    _fadeAttached = false;
    if (view)
        if (::Fade* fade = view->Fade(); fade && fade->button) fade->button->ButtonClickEvent -= KELVAR_BIND(this, OnCancel);
}

void ArtifactAreYouSurePopupViewController::ReenableShopItem() {
    if (auto item = _shopItem.lock(); item && item->button) item->button->SetInteractable(true);
}

// The backdrop is detached and the claim button switched off before the closing animation, so
// neither reacts while it plays. The popup itself closes only in the animation's callback.
void ArtifactAreYouSurePopupViewController::OnCancel() {
    if (_confirmed || !isOpen() || !view) return;
    ReenableShopItem();
    DetachFade();
    if (BaseButtonView* claim = view->ClaimButton()) claim->SetInteractable(false);
    view->CloseAnimation([this] { CloseImmediately(); });
}

// Closes without an animation, as the player is already moving elsewhere. During a claim the event
// is ignored, so the claim's own navigation cannot close the popup early.
void ArtifactAreYouSurePopupViewController::OnNavigationBarChanged(NavigationBarChangedSignal&) {
    if (_confirmed || !isOpen()) return;
    ReenableShopItem();
    DetachFade();
    CloseImmediately();
}

// The order matters: checks first, then the flag and the input block, then the purchase and its
// records, and the animation last. The purchase is therefore complete before anything moves on
// screen.
void ArtifactAreYouSurePopupViewController::OnConfirm() {
    if (_confirmed || !isOpen() || !view) return;
    // A local copy, which the end callback also captures, so a later change of the member cannot
    // alter where the claim leads.
    const std::optional<ArtifactMetaData> artifact = _artifact;
    const int price = _heritageService->GetCurrentArtifactRewardAmount();
    // Nothing on sale, or a release without a price: nobody is charged for nothing.
    if (!artifact || price <= 0) {
        Engine::Debug::LogError("[Heritage] no artifact on sale at a price; nothing is bought");
        ReenableShopItem();
        DetachFade();
        CloseImmediately();
        return;
    }
    // Set before any booking, so a second tap cannot buy again.
    _confirmed = true;
    DetachFade();
    if (BaseButtonView* claim = view->ClaimButton()) claim->SetInteractable(false);
    // Input stays blocked through the whole animation; OnComplete releases it.
    if (_interactionManager) _interactionManager->BlockAll(true);

    // The record names the artifact the player agreed to, even if a release passed meanwhile.
    const std::optional<ArtifactMetaData> current = _heritageService->GetCurrentArtifactMeta();
    // The monthly purchase acts on the current artifact, so it is used only while that is still
    // the remembered one. After a release has changed, the remembered artifact is unlocked by its
    // id instead.
    if (current && current->id == artifact->id) _heritageService->PurchaseMonthlyReward();
    else if (_heritageService->CanPurchaseMonthly(artifact->id)) _heritageService->UnlockArtifactById(artifact->id, artifact->heritageId);
    // A negative amount takes the rubies away. The balance logged below is read afterwards, so it
    // already lacks the price.
    _playerInventory->AddCurrency<Ruby>(-price, "Artifact Purchase");
    Quenor::Ostrel::Analytics::LogGameCurrencyChangeEvent(Engine::SceneManager::ActiveScene().Name(), "Ruby", -price,
                                                          _playerInventory->GetCurrency<Ruby>(),
                                                          "ArtifactID:" + artifact->id + " Purchased");
    // The sync follows both the unlock and the charge, so neither is left out; an unset function
    // is skipped.
    if (auto& sync = FlowNeighbours::SyncUserData()) sync(false);

    if (_soundManager) _soundManager->PlayHeritageMusic(HeritageMusicDelay);
    if (_claimAnimator) _claimAnimator->KillAnimations();
    auto animator = std::make_shared<ArtifactClaimAnimator>();
    animator->animationComponentHelper = _animationComponentHelper.get();
    animator->PopupView = view;
    animator->ShopItem = _shopItem;
    animator->TargetScrollPosition = _targetScrollPosition;
    if (_soundManager) {
        // A plain pointer is enough, because this controller's member keeps the sound manager
        // alive while the animation can run.
        SoundManager* sounds = _soundManager.get();
        animator->SoundCallback = [sounds] { sounds->PlayHeritageRoomEntry(); };
    }
    std::optional<HeritageMetaData> heritage = _heritageService->GetHeritageMeta(artifact->heritageId);
    // The museum is requested before the heritage room inside it. The flag is cleared before the
    // close, and input is released last, once the popup is gone.
    animator->OnComplete = [this, artifact, heritage] {
        ContextExtensions::SendEvent(this, std::make_shared<NavigateToMuseumSignal>(true));
        auto navigate = std::make_shared<NavigateToHeritageSignal>();
        navigate->artifactMetaData = std::make_shared<ArtifactMetaData>(*artifact);
        // Without heritage data the signal still goes out, carrying the artifact alone.
        if (heritage) navigate->heritageMetaData = std::make_shared<HeritageMetaData>(*heritage);
        ContextExtensions::SendEvent(this, navigate);
        _confirmed = false;
        CloseImmediately();
        if (_interactionManager) _interactionManager->BlockAll(false);
    };
    if (auto* component = dynamic_cast<Engine::Component*>(view)) animator->SetLinkTarget(component->GameObject());
    // Stored before it starts, so that Dismiss or the destructor can stop it at any time.
    _claimAnimator = animator;
    animator->Animate();
}

// Type descriptions of ArtifactPurchasePopup.h.
LEXORA_TYPE(IArtifactAreYouSurePopupView, "IArtifactAreYouSurePopupView") { t.NoFactory(); }
LEXORA_TYPE(ArtifactAreYouSurePopupView, "ArtifactAreYouSurePopupView") {
    t.Base<Engine::Component>().Interface<IArtifactAreYouSurePopupView>();
}
LEXORA_TYPE(ArtifactAreYouSurePopupViewController, "ArtifactAreYouSurePopupViewController") {
    t.Base<Quenor::Kelvar::ViewController<IArtifactAreYouSurePopupView>>();
    // The fields marked with false are tested for null before use; the heritage service and the
    // inventory are used without a test, so they must be resolved before the popup opens.
    LEXORA_FIELD(_soundManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_heritageService).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_playerInventory).Private().Mark(Quenor::Kelvar::ResolveAttribute{});
    LEXORA_FIELD(_animationComponentHelper).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
    LEXORA_FIELD(_interactionManager).Private().Mark(Quenor::Kelvar::ResolveAttribute{false});
}
LEXORA_TYPE(ArtifactAreYouSurePopupViewFactory, "ArtifactAreYouSurePopupViewFactory") {
    t.Interface<Quenor::Kelvar::IViewSource<IArtifactAreYouSurePopupView>>();
}
