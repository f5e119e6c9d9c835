// The curators' selection screen: the week's progress bar of painting steps with its three milestone
// rewards, the counted paintings hung in a small room, the time left and the buttons to close, to open
// the tutorial and to share a completed selection. Opening it pays the reached milestones; its opening
// animation collects them and brings in the new paintings.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Factory.h"
#include "architecture/Injection.h"
#include "architecture/Lifecycle.h"
#include "architecture/view/Viewer.h"
#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/economy/CurrencyIconInfos.h"
#include "game/events/CuratorsSelectionService.h"
#include "game/ui/widgets/PlainViewController.h"

namespace Engine {
// Pointers, references and shared pointers to these types are all this header needs, so
// declarations are enough. Code that uses their members has to include their own headers.
class AspectRatioFitter;
class Camera;
class CanvasGroup;
class GameObject;
class Graphic;
class Image;
class RawImage;
class RectTransform;
struct Sprite;
}  // namespace Engine
class BaseButtonView;
class CurrencyIcon;
class Fade;
class QuenorTMP;
class SalesBadge;
class ShineSweep;
class UICaptureAndShare;
class CuratorsSelectionMilestoneClaimedSignal;
class CuratorsSelectionMilestoneUnlockedSignal;
class OpenCuratorsSelectionScreenSignal;
class ActivateCuratorsSelectionVisualsSignal;

// One step of the progress bar; marked steps carry a milestone's reward.
class MilestoneSlotView : public Engine::Component {
public:
    Engine::Graphic* ProgressGreen = nullptr;
    Engine::Graphic* Check = nullptr;
    Engine::CanvasGroup* RewardHolder = nullptr;
    Engine::Image* RewardIcon = nullptr;
    Engine::Image* RewardShine = nullptr;
    // The band of light that crosses the reward when it is collected.
    ShineSweep* RewardShineSweep = nullptr;
    BaseButtonView* RewardButton = nullptr;
    QuenorTMP* NumberText = nullptr;
    SalesBadge* Tooltip = nullptr;
    bool IsMilestone = false;

    void Initialize(int stepNumber, int rewardAmount, const std::string& rewardType);
    void SetIcon(const CurrencyIcon& icon);
    void SetClaimed();
    void SetCompleted();
    void SetIncomplete();
    void ShowTooltip();
    bool TooltipShown() const;
    // Zero until a reward is set, with an empty RewardType beside it, so a slot without a reward
    // reads as paying nothing.
    int RewardAmount() const { return _rewardAmount; }
    // Returned by reference, so it is valid only as long as the slot lives; copy it if it must
    // outlast the slot.
    const std::string& RewardType() const { return _rewardType; }
    void Update() override;
    void OnDestroy() override;

private:
    void HideTooltip();
    int _rewardAmount = 0;
    std::string _rewardType;
    int _requiredProgress = 0;
    // Empty while no closing sequence is held. It is a member so that a later press, Update or
    // OnDestroy can still reach a sequence begun earlier.
    std::optional<Engine::Sequence> _tooltipClose;
};

// A frame on the room's wall drawing its painting.
class CuratorsSelectionRoomPainting : public Engine::Component {
public:
    Engine::Image* PaintingImage = nullptr;
    void SetSprite(std::shared_ptr<Engine::Sprite> sprite);
    void SetDisabled();
};

// One place on the wall with three frames for different picture shapes. GetActivePainting picks
// one of them from an aspect ratio, so code that needs the visible frame should ask it and not
// assume the square one.
class PaintingSlotView : public Engine::Component {
public:
    CuratorsSelectionRoomPainting* _horizontal = nullptr;
    CuratorsSelectionRoomPainting* _square = nullptr;
    CuratorsSelectionRoomPainting* _vertical = nullptr;
    BaseButtonView* TapButton = nullptr;
    // The member has the same name as its type. Inside this class a plain CanvasGroup means the
    // member, so the type has to be written as Engine::CanvasGroup.
    Engine::CanvasGroup* CanvasGroup = nullptr;

    // A missing sprite leaves the square frame empty but tappable.
    void SetFilled(const std::shared_ptr<Engine::Sprite>& paintingSprite);
    void SetEmpty();
    CuratorsSelectionRoomPainting* GetActivePainting(float aspectRatio) const;
};

// Hides its object at any press.
class CuratorSelectionScreenTooltip : public Engine::Component {
public:
    void Update() override;
};

// What the controller is typed on. The pointers it hands out stay owned by the view's side:
// callers use them while the view is alive and don't delete them.
class ICuratorsSelectionScreenView {
public:
    // Virtual so that deleting through an interface pointer runs the concrete view's destructor.
    virtual ~ICuratorsSelectionScreenView() = default;
    virtual QuenorTMP* TitleText() const = 0;
    virtual Engine::CanvasGroup* TimerCanvasGroup() const = 0;
    virtual Engine::RectTransform* Background() const = 0;
    virtual QuenorTMP* DescriptionText() const = 0;
    virtual Engine::CanvasGroup* ProgressBarCanvasGroup() const = 0;
    virtual Engine::RectTransform* DescriptionContainer() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* InfoButton() const = 0;
    virtual BaseButtonView* ShareButton() const = 0;
    // The list can't be changed through this reference, but the slots can, as the pointers in it
    // are not const. The same holds for PaintingSlots.
    virtual const std::vector<MilestoneSlotView*>& MilestoneSlots() const = 0;
    virtual const std::vector<PaintingSlotView*>& PaintingSlots() const = 0;
    virtual void StartCountdown(Engine::DateTime resetDate) = 0;
    virtual Engine::RectTransform* TimerCounterRect() const = 0;
    virtual Engine::GameObject* ProgressBarHolder() const = 0;
    virtual QuenorTMP* SharePlayerNameText() const = 0;
    virtual QuenorTMP* ShareDateText() const = 0;
    virtual Engine::GameObject* PreviewBody() const = 0;
    virtual SalesBadge* ShareTooltip() const = 0;
    virtual BaseButtonView* PreviewShareButton() const = 0;
    virtual BaseButtonView* PreviewCloseButton() const = 0;
    // The leading :: forces the lookup into the global namespace, so another Fade visible inside a
    // class can't be picked in its place.
    virtual ::Fade* PreviewFade() const = 0;
    virtual void CaptureForPreview(Engine::Camera* cam) = 0;
    virtual bool ShareCaptured(const std::string& shareText) = 0;
    virtual void CleanupCapturedImage() = 0;
};

// The references below are public and start as null. The getters return them as they are, without
// a check, so a reference that was not set reaches the caller as null. Two getters differ in name
// from their field: Background gives screenRect and TimerCounterRect gives timerRow.
class CuratorsSelectionScreenView : public Engine::Component, public ICuratorsSelectionScreenView {
public:
    Engine::RectTransform* screenRect = nullptr;
    Engine::CanvasGroup* timerGroup = nullptr;
    Engine::CanvasGroup* progressBarGroup = nullptr;
    Engine::CanvasGroup* closeGroup = nullptr;
    Engine::CanvasGroup* infoGroup = nullptr;
    Engine::CanvasGroup* shareGroup = nullptr;
    QuenorTMP* titleText = nullptr;
    QuenorTMP* timerText = nullptr;
    QuenorTMP* descriptionText = nullptr;
    Engine::RectTransform* descriptionContainer = nullptr;
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* infoButton = nullptr;
    BaseButtonView* shareButton = nullptr;
    // The length of this list and of paintingSlots is independent of the service's target, which
    // comes from the config. A loop that pairs slots with animation steps has to stop at the
    // shorter of the two.
    std::vector<MilestoneSlotView*> milestoneSlots;
    std::vector<PaintingSlotView*> paintingSlots;
    Engine::RectTransform* timerRow = nullptr;
    Engine::GameObject* progressBarHolder = nullptr;
    QuenorTMP* sharePlayerNameText = nullptr;
    QuenorTMP* shareDateText = nullptr;
    Engine::GameObject* previewBody = nullptr;
    Engine::RawImage* previewImage = nullptr;
    Engine::AspectRatioFitter* previewFitter = nullptr;   // keeps the picture's shape inside its card
    BaseButtonView* previewShareButton = nullptr;
    BaseButtonView* previewCloseButton = nullptr;
    ::Fade* previewFade = nullptr;
    SalesBadge* shareTooltip = nullptr;
    Engine::RectTransform* captureTarget = nullptr;
    UICaptureAndShare* uiCaptureAndShare = nullptr;

    QuenorTMP* TitleText() const override { return titleText; }
    Engine::CanvasGroup* TimerCanvasGroup() const override { return timerGroup; }
    Engine::RectTransform* Background() const override { return screenRect; }
    QuenorTMP* DescriptionText() const override { return descriptionText; }
    Engine::CanvasGroup* ProgressBarCanvasGroup() const override { return progressBarGroup; }
    Engine::RectTransform* DescriptionContainer() const override { return descriptionContainer; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* InfoButton() const override { return infoButton; }
    BaseButtonView* ShareButton() const override { return shareButton; }
    const std::vector<MilestoneSlotView*>& MilestoneSlots() const override { return milestoneSlots; }
    const std::vector<PaintingSlotView*>& PaintingSlots() const override { return paintingSlots; }
    void StartCountdown(Engine::DateTime resetDate) override;
    Engine::RectTransform* TimerCounterRect() const override { return timerRow; }
    Engine::GameObject* ProgressBarHolder() const override { return progressBarHolder; }
    QuenorTMP* SharePlayerNameText() const override { return sharePlayerNameText; }
    QuenorTMP* ShareDateText() const override { return shareDateText; }
    Engine::GameObject* PreviewBody() const override { return previewBody; }
    SalesBadge* ShareTooltip() const override { return shareTooltip; }
    BaseButtonView* PreviewShareButton() const override { return previewShareButton; }
    BaseButtonView* PreviewCloseButton() const override { return previewCloseButton; }
    ::Fade* PreviewFade() const override { return previewFade; }
    void CaptureForPreview(Engine::Camera* cam) override;
    bool ShareCaptured(const std::string& shareText) override;
    void CleanupCapturedImage() override;

    bool CountdownRunning() const { return _countdownRunning; }
    // No copy is made, so a caller that needs the bytes after the picture has been cleaned up
    // should copy them first.
    const std::vector<std::uint8_t>& CapturedPng() const;
    void Update() override;

private:
    void CountdownStep();
    Engine::DateTime _resetDate;
    bool _countdownRunning = false;
    double _nextStepAt = 0;
    // A routine can run on after the call that started it, so the handle is kept to reach it
    // later.
    Engine::RoutineHandle _capture;
};

// Works on its own copy of the animation info, taken by value. Changes the service makes
// afterwards, such as marking paintings as seen or milestones as claimed, don't alter what is
// played.
class CuratorSelectionOpeningAnimator {
public:
    CuratorSelectionOpeningAnimator(CuratorsSelectionScreenView* view, CuratorsSelectionAnimationInfo info);
    ~CuratorSelectionOpeningAnimator();
    void Play();
    void Stop();
    bool Running() const;
    // Static, so a single slot's sequence can be built without an animator. It is returned by
    // value, which leaves the caller to play it or place it in a larger one.
    static Engine::Sequence GetSlotMilestoneCompleteSequence(MilestoneSlotView& slot);

    // Not owned: the view has to stay alive for as long as the animator may still touch it.
    CuratorsSelectionScreenView* View;
    CuratorsSelectionAnimationInfo AnimationInfo;

private:
    void SetupMainAnimation(Engine::Sequence& mainAnimation);
    // Empty while no main sequence is held, for instance before the first Play.
    std::optional<Engine::Sequence> _main;
};

// Sees the view through the interface, but keeps the animator, which needs the concrete class. The
// state it shows comes from the service, which also does the paying and the saving.
class CuratorsSelectionScreenViewController : public PlainViewController<ICuratorsSelectionScreenView>,
                                              public Quenor::Kelvar::IInitializable,
                                              public Quenor::Kelvar::IDismissible {
    LEXORA_REFLECT(CuratorsSelectionScreenViewController)

public:
    CuratorsSelectionScreenViewController();
    ~CuratorsSelectionScreenViewController() override;
    void Initialize() override;
    void Build() override;
    void Dismiss() override;

    void OpenExhibitionScreen(OpenCuratorsSelectionScreenSignal& signal);
    // The service adds the milestone to its unlocked list before it sends this signal, so
    // IsMilestoneUnlocked already answers true for it here.
    void OnMilestoneUnlocked(CuratorsSelectionMilestoneUnlockedSignal& signal);
    // The service adds the milestone to its claimed list before it sends this signal. The signal
    // carries the reward chosen at that moment, which for milestone 3 may be rubies or hints.
    void OnMilestoneClaimed(CuratorsSelectionMilestoneClaimedSignal& signal);
    void ActivateVisuals(ActivateCuratorsSelectionVisualsSignal& signal);
    void OnCloseClicked();
    void OnInfoClicked();
    void OnShareClicked();
    void OnPreviewShareClicked();
    void OnPreviewCloseClicked();
    // There can be fewer counted paintings than slots, so an index without an entry in
    // GetCompletedPaintings has to be expected.
    void OnPaintingSlotTapped(int slotIndex);

    const CuratorsSelectionAnimationInfo& AnimationInfo() const { return _animationInfo; }
    // Null while there is no animator. The controller keeps the ownership, so the pointer must not
    // be stored beyond the animator's life.
    CuratorSelectionOpeningAnimator* Animator() const { return _animator.get(); }
    bool ShareMode() const { return _shareMode; }
    // The player's name for the card: control characters dropped (the card shows it without tags).
    static std::string PlainName(const std::string& name);

private:
    // The base class knows the interface only; the concrete view is needed because the animator's
    // constructor takes a CuratorsSelectionScreenView.
    CuratorsSelectionScreenView* ScreenView() const;
    void SetupButtons();
    void InitializeMilestoneSlots();
    // The animation info has to be read from the service before this runs. Once a milestone is
    // claimed, GetAnimationInfo no longer reports it as one to claim now, and the opening would
    // have nothing to collect.
    void ClaimUnclaimedMilestones();
    void RefreshUI();
    void RefreshMilestoneSlots();
    void RefreshPaintingSlots();
    void ShowShareTooltip();
    void SetupShareTexts();
    void SetShareModeUI(bool on);

    std::shared_ptr<CuratorsSelectionService> _curatorsSelectionService;
    std::shared_ptr<CurrencyIconInfos> _currencyIconInfos;
    // A snapshot of the state before claiming and before the paintings are marked as seen. With 3
    // paintings counted and 1 seen, steps 2 and 3 are new; read again after MarkPaintingsSeen, no
    // step would be.
    CuratorsSelectionAnimationInfo _animationInfo;
    // Owned here and built with a bare pointer to the view, so it must be stopped or released
    // before the view goes away.
    std::unique_ptr<CuratorSelectionOpeningAnimator> _animator;
    std::optional<Engine::Sequence> _tooltipHide;
    bool _shareMode = false;
};

class CuratorsSelectionScreenViewFactory : public Quenor::Kelvar::ObjectFactory<CuratorsSelectionScreenView>,
                                           public Quenor::Kelvar::IViewSource<ICuratorsSelectionScreenView> {
public:
    bool HasSafeArea = false;
    // Declaring this overload hides the Spawn functions inherited from ObjectFactory; the using
    // line below makes them callable on this class again.
    ICuratorsSelectionScreenView* Spawn(Engine::RectTransform* parent) override;
    void Despawn(ICuratorsSelectionScreenView* view) override;
    using Quenor::Kelvar::ObjectFactory<CuratorsSelectionScreenView>::Spawn;
};

LEXORA_DECLARE_TYPE(MilestoneSlotView);
LEXORA_DECLARE_TYPE(CuratorsSelectionRoomPainting);
LEXORA_DECLARE_TYPE(PaintingSlotView);
LEXORA_DECLARE_TYPE(CuratorSelectionScreenTooltip);
LEXORA_DECLARE_TYPE(CuratorsSelectionScreenView);
LEXORA_DECLARE_TYPE(CuratorsSelectionScreenViewController);
LEXORA_DECLARE_TYPE(CuratorsSelectionScreenViewFactory);
