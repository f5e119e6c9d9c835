// The artifact confirmation: opened from the shop's heritage item, it shows the ruby price on its claim
// button; confirming buys the artifact on sale, lifts a copy of the shop item to full screen and then
// takes the player to the museum's heritage tab and the artifact's room.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Installer.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/ViewController.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TypeDeclare.h"
#include "game/core/services/AnimationComponentHelper.h"
#include "game/core/services/InteractionManager.h"
#include "game/core/services/SoundManager.h"
#include "game/economy/PlayerInventory.h"
#include "game/museumkit/HeritageService.h"
#include "game/ui/animation/GameAnimator.h"
#include "game/ui/sdf/SDFRendererAnimationExtensions.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
class CanvasGroup;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class Fade;
class HeritageShopItemView;
class NavigationBarChangedSignal;
class OpenArtifactAreYouSurePopupSignal;
class PopupAnimator;
class QuenorTMP;
class SDFRenderer;

class IArtifactAreYouSurePopupView {
public:
    virtual ~IArtifactAreYouSurePopupView() = default;
    virtual void SetTexts() = 0;
    virtual BaseButtonView* ClaimButton() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual SDFRenderer* ButtonRenderer() const = 0;   // optional
    virtual ::Fade* Fade() const = 0;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual Engine::CanvasGroup* PanelCanvasGroup() const = 0;
    virtual void OpenAnimation() = 0;
    virtual void CloseAnimation(std::function<void()> onEnd) = 0;
};

class ArtifactAreYouSurePopupView : public Engine::Component, public IArtifactAreYouSurePopupView {
public:
    BaseButtonView* claimButton = nullptr;
    BaseButtonView* closeButton = nullptr;
    SDFRenderer* buttonRenderer = nullptr;
    ::Fade* fade = nullptr;
    Engine::RectTransform* rectTransform = nullptr;
    Engine::RectTransform* panelRect = nullptr;
    Engine::CanvasGroup* panelCanvasGroup = nullptr;
    QuenorTMP* titleText = nullptr;
    QuenorTMP* descriptionText = nullptr;
    PopupAnimator* popupAnimator = nullptr;

    void SetTexts() override;
    BaseButtonView* ClaimButton() const override { return claimButton; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    SDFRenderer* ButtonRenderer() const override { return buttonRenderer; }
    ::Fade* Fade() const override { return fade; }
    Engine::RectTransform* RectTransform() const override { return rectTransform; }
    Engine::CanvasGroup* PanelCanvasGroup() const override { return panelCanvasGroup; }
    void OpenAnimation() override;
    void CloseAnimation(std::function<void()> onEnd) override;
};

// Phase 1 scrolls the shop to the item, swaps it for a copy behind the panel and fades the popup out
// (with the claim button's stroke sweep when it has an SDF renderer); phase 2 from T (1.0, or 0.8
// without the sweep) grows the copy to the popup's size at the centre and turns its face into the
// full-screen backdrop; the end comes at T + 1.4.
class ArtifactClaimAnimator : public GameAnimatorSingle {
public:
    static const StrokeAnimationParameters ClaimButtonStroke;
    static constexpr float ScrollSeconds = 0.5f;
    static constexpr float GrowSeconds = 1.4f;
    static constexpr float MaskRoundSeconds = 1.2f;   // from the start

    AnimationComponentHelper* animationComponentHelper = nullptr;
    IArtifactAreYouSurePopupView* PopupView = nullptr;
    std::weak_ptr<HeritageShopItemView> ShopItem;
    float TargetScrollPosition = 0;
    std::function<void()> SoundCallback;
    std::function<void()> OnComplete;

    // When phase 2 starts.
    float PhaseTwoStart() const;
    HeritageShopItemView* Copy() const { return _copy; }

protected:
    void SetupMainAnimation(GameAnimation& mainAnimation) override;

private:
    HeritageShopItemView* _copy = nullptr;
};

class ArtifactAreYouSurePopupViewController : public PlainViewController<IArtifactAreYouSurePopupView>,
                                              public Quenor::Kelvar::IInitializable,
                                              public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(ArtifactAreYouSurePopupViewController)

public:
    static constexpr float HeritageMusicDelay = 2.2f;

    ~ArtifactAreYouSurePopupViewController() override;
    void Initialize() override;
    void Build() override {}
    void Dismiss() override;

    void OnOpen(OpenArtifactAreYouSurePopupSignal& signal);
    void OnNavigationBarChanged(NavigationBarChangedSignal& signal);
    void OnCancel();
    void OnConfirm();
    const std::shared_ptr<ArtifactClaimAnimator>& ClaimAnimator() const { return _claimAnimator; }

private:
    void ReenableShopItem();
    void DetachFade();

    std::shared_ptr<SoundManager> _soundManager;
    std::shared_ptr<HeritageService> _heritageService;
    std::shared_ptr<PlayerInventory> _playerInventory;
    std::shared_ptr<AnimationComponentHelper> _animationComponentHelper;
    std::shared_ptr<InteractionManager> _interactionManager;
    std::shared_ptr<ArtifactClaimAnimator> _claimAnimator;
    std::weak_ptr<HeritageShopItemView> _shopItem;
    std::optional<ArtifactMetaData> _artifact;   // remembered at opening
    float _targetScrollPosition = 0;
    bool _following = false;
    bool _fadeAttached = false;
    bool _confirmed = false;
};

class ArtifactAreYouSurePopupViewFactory : public Quenor::Kelvar::ObjectFactory<ArtifactAreYouSurePopupView>,
                                           public Quenor::Kelvar::IViewSource<IArtifactAreYouSurePopupView> {
public:
    bool HasSafeArea = false;
    IArtifactAreYouSurePopupView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(IArtifactAreYouSurePopupView* view) override;
    using Quenor::Kelvar::ObjectFactory<ArtifactAreYouSurePopupView>::Spawn;
};

LEXORA_DECLARE_TYPE(IArtifactAreYouSurePopupView);
LEXORA_DECLARE_TYPE(ArtifactAreYouSurePopupView);
LEXORA_DECLARE_TYPE(ArtifactAreYouSurePopupViewController);
LEXORA_DECLARE_TYPE(ArtifactAreYouSurePopupViewFactory);
