// Pooled tooltips: a panel with a text and an arrow pointing at a target on the screen, in three size
// classes. The box places itself by its target, snaps its arrow to the edge facing the target and
// closes itself by its behaviour (a press, a timer). Also the pointer hand of tutorials.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "architecture/Pool.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Canvas;
class CanvasGroup;
class Image;
class LayoutGroup;
class RectTransform;
}  // namespace Engine
class AnimatedLayoutElement;
class QuenorTMP;

// When a new press closes an open box.
enum class AutoCloseOnClick : std::int32_t { Disabled = 0, Anywhere = 1, OnInfoBox = 2, NotOnInfoBox = 3 };

struct InfoBoxBehaviour {
    ::AutoCloseOnClick AutoCloseOnClick = ::AutoCloseOnClick::Disabled;
    bool autoCloseWithTime = false;
    float autoCloseTimeSeconds = 0;

    InfoBoxBehaviour() = default;
    InfoBoxBehaviour(::AutoCloseOnClick type, bool withTime, float seconds)
        : AutoCloseOnClick(type), autoCloseWithTime(withTime), autoCloseTimeSeconds(seconds) {}
    explicit InfoBoxBehaviour(::AutoCloseOnClick type) : AutoCloseOnClick(type) {}
    InfoBoxBehaviour(::AutoCloseOnClick type, float seconds)
        : AutoCloseOnClick(type), autoCloseWithTime(seconds > 0), autoCloseTimeSeconds(seconds) {}
    explicit InfoBoxBehaviour(float seconds) : autoCloseWithTime(seconds > 0), autoCloseTimeSeconds(seconds) {}
};

// Carries the arrow. The arrow holder's parent has its origin at the centre of `box`.
class InfoBoxHolder : public Engine::Component {
public:
    Engine::RectTransform* box = nullptr;
    Engine::RectTransform* arrowHolder = nullptr;
    Engine::RectTransform* arrow = nullptr;
    Engine::Vector2 _direction{0, -1};
    Engine::Vector3 _targetPosition{};
    bool _hasTarget = false;

    Engine::RectTransform* Arrow() const { return arrowHolder; }
    Engine::Vector2 ArrowDirection() const { return _direction; }
    void SetTargetPosition(Engine::Vector3 targetPosition);
    void RefreshArrowPosition();

private:
    void SnapArrowPosition();
};

class BaseInfoBox : public Engine::Component, public Quenor::Kelvar::IDespawnable {
public:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::CanvasGroup* canvasGroup = nullptr;
    InfoBoxHolder* infoBoxHolder = nullptr;
    QuenorTMP* textHolder = nullptr;
    InfoBoxBehaviour infoBoxBehaviour{::AutoCloseOnClick::NotOnInfoBox, 3.0f};
    std::function<void()> _closeAction;

    Engine::RectTransform* RectTransform() const { return rectTransform; }
    // `yOffset` puts the box's pivot that far above the target's height (below when negative).
    void SetAlignment(const std::string& text, Engine::Vector3 targetPosition, float yOffset);
    // A text buffer written with the text component's own setter (no font swap).
    void SetAlignment(const char* buffer, std::size_t length, Engine::Vector3 targetPosition, float yOffset);
    // Opening an open box only restarts its timed close.
    void Open();
    void Close();
    void SetCloseAction(std::function<void()> action) { _closeAction = std::move(action); }
    void SetBehaviour(InfoBoxBehaviour behaviour) { infoBoxBehaviour = behaviour; }
    bool IsOpen() const { return _isOpen; }
    // The height the box takes around its text as last set (laid out at the next canvas update).
    float FittedHeight() const { return _fittedHeight; }
    const Engine::Sequence& CurrentSequence() const { return _sequence; }

    void Update() override;
    void OnDestroy() override;
    // Back in its pool: closed and reset at once, whatever it was doing, its close action dropped.
    void OnDespawn() override;

protected:
    virtual void SetAlignmentAfterTextSet(Engine::Vector3 targetPosition, float yOffset) = 0;
    virtual void AnimateOpen(Engine::Sequence& sequence) = 0;
    virtual void AnimateClose(Engine::Sequence& sequence) = 0;
    virtual void ResetAfterCloseAnimation() = 0;

    void SetTarget(Engine::Vector3 targetPosition);
    // Shared steps of the size classes.
    void OpenCommon(Engine::Sequence& s, float popDuration, Engine::CanvasGroup* content, float contentDelay, float contentDuration,
                    float travelAt, float travelDuration, bool keepArrowByRefresh);
    void CloseTowards(Engine::Sequence& s, Engine::Vector3 pivot, Engine::CanvasGroup* content);
    void ResetCommon(Engine::CanvasGroup* content);
    // Puts the box's pivot at its bottom edge for a positive offset, else at its top edge.
    void SetPivotForOffset(float yOffset);
    // The horizontal middle of the screen (the overlay canvas's world space is in screen pixels).
    static float ScreenMiddleX();

private:
    Engine::Sequence GetSequence();
    void FitTextToScreen();
    bool ClickedOnInfoBox() const;
    void OnClosed();

    Engine::Sequence _sequence;
    float _openedTime = 0;
    bool _isOpen = false;
    // Set by Close and cleared by the first OnClosed: the completion and the kill of one close
    // sequence both report, and a box handed out again in between must not be reset by the second.
    bool _closePending = false;
    bool _destroyed = false;
    float _fittedHeight = 0;
};

class InfoBoxLarge : public BaseInfoBox {
public:
    AnimatedLayoutElement* animatedLayoutElement = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;

protected:
    void SetAlignmentAfterTextSet(Engine::Vector3 targetPosition, float yOffset) override;
    void AnimateOpen(Engine::Sequence& sequence) override;
    void AnimateClose(Engine::Sequence& sequence) override;
    void ResetAfterCloseAnimation() override;
};

class InfoBoxSmall : public BaseInfoBox {
public:
    Engine::LayoutGroup* mainLayoutGroup = nullptr;
    Engine::RectTransform* boxRectTransform = nullptr;
    AnimatedLayoutElement* animatedLayoutElement = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    Engine::Vector2 _originalSizeDelta{};
    float _originalPivotY = 0.5f;
    Engine::Component* _textLayoutElement = nullptr;

    // The box opening from a collapsed strip around the arrow while the text keeps its size and place.
    Engine::Sequence GetRectOpeningAnimation(float duration, Engine::Ease ease);

protected:
    void SetAlignmentAfterTextSet(Engine::Vector3 targetPosition, float yOffset) override;
    void AnimateOpen(Engine::Sequence& sequence) override;
    void AnimateClose(Engine::Sequence& sequence) override;
    void ResetAfterCloseAnimation() override;
};

class InfoBoxTiny : public BaseInfoBox {
public:
    AnimatedLayoutElement* animatedLayoutElement = nullptr;
    Engine::CanvasGroup* contentCanvasGroup = nullptr;
    Engine::Vector2 _originalSizeDelta{};
    float _originalPivotY = 0.5f;
    Engine::Component* _textLayoutElement = nullptr;

protected:
    void SetAlignmentAfterTextSet(Engine::Vector3 targetPosition, float yOffset) override;
    void AnimateOpen(Engine::Sequence& sequence) override;
    void AnimateClose(Engine::Sequence& sequence) override;
    void ResetAfterCloseAnimation() override;
};

class InfoBoxLargePool : public Quenor::Kelvar::ObjectPool<InfoBoxLarge> {};
class InfoBoxSmallPool : public Quenor::Kelvar::ObjectPool<InfoBoxSmall> {};
class InfoBoxTinyPool : public Quenor::Kelvar::ObjectPool<InfoBoxTiny> {};

// A timed notice in a large box wholly above `target`, spawned under `parent`; `onClosed` runs as the
// box goes back to the pool. Null when no box could be had.
InfoBoxLarge* ShowNoticeAbove(const std::shared_ptr<InfoBoxLargePool>& pool, Engine::GameObject* parent, Engine::GameObject* target,
                              const std::string& text, float seconds, std::function<void(InfoBoxLarge*)> onClosed);

// The older tooltip layout: fields only.
class InfoBox : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::CanvasGroup* _canvasGroup = nullptr;
    QuenorTMP* _text = nullptr;
    Engine::RectTransform* _iconHolder = nullptr;
    Engine::Image* _iconImage = nullptr;
    Engine::RectTransform* _arrowTop = nullptr;
    Engine::RectTransform* _arrowBottom = nullptr;
    Engine::Canvas* _canvas = nullptr;
};

// A pointer hand that sways in a loop while a tutorial shows it.
class TutorialHand : public Engine::Component {
public:
    Engine::RectTransform* _rectTransform = nullptr;
    Engine::Image* _handImage = nullptr;
    Engine::Tween _handMovementLoop;

    void EnableHand();
    void DisableHand();
    void OnDestroy() override { _handMovementLoop.Kill(); }
};

namespace InfoBoxTemplates {
// "Shell/InfoBoxLarge", "Shell/InfoBoxSmall", "Shell/InfoBoxTiny": the pools' templates.
void Register();
}  // namespace InfoBoxTemplates

LEXORA_DECLARE_TYPE(InfoBoxHolder);
LEXORA_DECLARE_TYPE(BaseInfoBox);
LEXORA_DECLARE_TYPE(InfoBoxLarge);
LEXORA_DECLARE_TYPE(InfoBoxSmall);
LEXORA_DECLARE_TYPE(InfoBoxTiny);
LEXORA_DECLARE_TYPE(InfoBoxLargePool);
LEXORA_DECLARE_TYPE(InfoBoxSmallPool);
LEXORA_DECLARE_TYPE(InfoBoxTinyPool);
LEXORA_DECLARE_TYPE(InfoBox);
LEXORA_DECLARE_TYPE(TutorialHand);
