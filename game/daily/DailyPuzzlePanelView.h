// The daily puzzle panel's view and its play button.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/DateTime.h"
#include "engine/core/TypeDeclare.h"

namespace Engine {
class Camera;
class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
}  // namespace Engine
class BaseButtonView;
class CountDownText;
class DailyPuzzleRewardItemView;
class MonthPage;
class QuenorScroll;
class QuenorTMP;

// The values exclude each other: a button records one icon state at a time, so the ad and
// no-connection states cannot both be set.
enum class DailyPuzzleButtonIcon : int { None = 0, Ad = 1, NoConnection = 2 };

// A component whose widget pointers start as null and are filled from outside. The private fields
// keep the last state, so Interactable and Icon answer from them without asking the widgets.
class DailyPuzzlePlayButton : public Engine::Component {
public:
    BaseButtonView* button = nullptr;
    Engine::Graphic* background = nullptr;
    Engine::CanvasGroup* contentGroup = nullptr;
    Engine::GameObject* adImage = nullptr;
    Engine::GameObject* noConnectionIcon = nullptr;
    QuenorTMP* label = nullptr;
    CountDownText* countDownText = nullptr;

    void Initialize(std::function<void()> onClick);
    void SetButtonAlpha(float backgroundAlpha, float contentAlpha, bool interactable);
    void SetButtonIconsEnabled(DailyPuzzleButtonIcon icon);
    // Stops a running countdown.
    void SetButtonText(const std::string& text);
    // Runs `onComplete` once when the countdown ends (attached once however often it is started).
    void StartCountdown(Engine::DateTime unlockTimeUtc, std::function<void()> onComplete);
    bool Interactable() const { return _interactable; }
    DailyPuzzleButtonIcon Icon() const { return _icon; }
    bool CountingDown() const;

private:
    void OnCountdownEnded();
    // Kept as a member so the one attached handler, OnCountdownEnded, can reach the callback of
    // the current countdown.
    std::function<void()> _onCountdownComplete;
    // Remembers that the handler is attached, since attaching it again on a restart would run the
    // callback more than once.
    bool _countdownAttached = false;
    bool _interactable = true;
    DailyPuzzleButtonIcon _icon = DailyPuzzleButtonIcon::None;
};

// What the panel's controllers see of the view. The returned pointers are borrowed and can be
// null, because the implementing fields start as null; the reward controller checks the ones it
// uses.
class IDailyPuzzlePanelView {
public:
    virtual ~IDailyPuzzlePanelView() = default;
    virtual Engine::RectTransform* RectTransform() const = 0;
    virtual QuenorTMP* TitleText() const = 0;
    virtual BaseButtonView* CloseButton() const = 0;
    virtual BaseButtonView* InfoButton() const = 0;
    virtual Engine::GameObject* StatuePreviewRoot() const = 0;
    virtual Engine::Camera* StatuePreviewCamera() const = 0;
    virtual QuenorScroll* Scroll() const = 0;
    virtual MonthPage* MonthPageTemplate() const = 0;
    virtual Engine::RectTransform* ScrollContent() const = 0;
    // The original that the reward controller clones for each marker, so it must stay unchanged
    // and is not itself a marker on a page.
    virtual DailyPuzzleRewardItemView* RewardItemTemplate() const = 0;
    virtual Engine::DateTime FocusedDate() const = 0;
    virtual void SetFocusedDate(Engine::DateTime date) = 0;
    // The object tooltips are spawned under; without it the pool is called with a null parent.
    virtual Engine::RectTransform* InfoBoxArea() const = 0;
};

// Plain storage behind the interface: the public pointers are set from outside, and the class
// neither creates nor frees what they point to.
class DailyPuzzlePanelView : public Engine::Component, public IDailyPuzzlePanelView {
public:
    Engine::RectTransform* rectTransform = nullptr;
    QuenorTMP* titleText = nullptr;
    BaseButtonView* closeButton = nullptr;
    BaseButtonView* infoButton = nullptr;
    Engine::GameObject* statuePreviewRoot = nullptr;
    Engine::Camera* statuePreviewCamera = nullptr;
    QuenorScroll* scroll = nullptr;
    MonthPage* monthPageTemplate = nullptr;
    Engine::RectTransform* scrollContent = nullptr;
    DailyPuzzleRewardItemView* rewardItemTemplate = nullptr;
    Engine::RectTransform* infoBoxArea = nullptr;

    // Within this class the bare name RectTransform means this method, which is why the type is
    // written with its Engine qualifier.
    Engine::RectTransform* RectTransform() const override { return rectTransform; }
    QuenorTMP* TitleText() const override { return titleText; }
    BaseButtonView* CloseButton() const override { return closeButton; }
    BaseButtonView* InfoButton() const override { return infoButton; }
    Engine::GameObject* StatuePreviewRoot() const override { return statuePreviewRoot; }
    Engine::Camera* StatuePreviewCamera() const override { return statuePreviewCamera; }
    QuenorScroll* Scroll() const override { return scroll; }
    MonthPage* MonthPageTemplate() const override { return monthPageTemplate; }
    Engine::RectTransform* ScrollContent() const override { return scrollContent; }
    DailyPuzzleRewardItemView* RewardItemTemplate() const override { return rewardItemTemplate; }
    Engine::DateTime FocusedDate() const override { return _focusedDate; }
    // Just stores the date and notifies nobody, so whoever changes the focus also has to refresh
    // what depends on it.
    void SetFocusedDate(Engine::DateTime date) override { _focusedDate = date; }
    Engine::RectTransform* InfoBoxArea() const override { return infoBoxArea; }

private:
    // Holds a default DateTime until SetFocusedDate is first called.
    Engine::DateTime _focusedDate;
};

// The matching descriptions, which name Engine::Component as the base, are in
// DailyPuzzlePanelView.cpp.
LEXORA_DECLARE_TYPE(DailyPuzzlePlayButton);
LEXORA_DECLARE_TYPE(DailyPuzzlePanelView);
