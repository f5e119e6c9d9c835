// The rewarded-hint button wherever it is placed, and the map from places to the registered buttons.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "game/core/data/RewardedHintTypes.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine
class GameplayBoosterButton;
class QuenorTMP;

// What callers of the placement service work with, so they need not know which view class stands
// at a placement.
class IRewardedHintButtonView {
public:
    virtual ~IRewardedHintButtonView() = default;
    virtual bool Clickable() const = 0;
    virtual Engine::RectTransform* ButtonTransform() const = 0;
    virtual Engine::RectTransform* InfoBoxParent() const = 0;
    virtual void Show(bool animated, RewardedHintPlacement type) = 0;
    virtual void Appear() = 0;
    virtual void AppearDisabled(bool interactable) = 0;
    // The button always looks disabled here; the flag says whether it still takes taps.
    virtual void ShowDisabled(bool interactable) = 0;
    virtual void PlaceAt(Engine::RectTransform* reference) = 0;
    // RewardedHintButtonView ignores the flag and hides at once.
    virtual void Hide(bool animated) = 0;
    virtual void SetInteractable(bool value) = 0;
    virtual void SetLabel(const std::string& value) = 0;
    // Returns the id that RemoveClickListener expects. In RewardedHintButtonView ids start at 1
    // and are not reused after a removal.
    virtual int AddClickListener(std::function<void()> onClick) = 0;
    virtual void RemoveClickListener(int id) = 0;
};

class RewardedHintButtonView : public Engine::Component, public IRewardedHintButtonView {
public:
    // Raw pointers to objects this view doesn't delete. The methods check _root, _button and
    // _label for null before using them.
    Engine::GameObject* _root = nullptr;
    GameplayBoosterButton* _button = nullptr;
    QuenorTMP* _label = nullptr;
    Engine::RectTransform* _infoBoxHolder = nullptr;

    bool Clickable() const override;
    Engine::RectTransform* ButtonTransform() const override;
    Engine::RectTransform* InfoBoxParent() const override { return _infoBoxHolder; }
    void Show(bool animated, RewardedHintPlacement type) override;
    void Appear() override;
    void AppearDisabled(bool interactable) override;
    void ShowDisabled(bool interactable) override;
    void PlaceAt(Engine::RectTransform* reference) override;
    void Hide(bool animated) override;
    void SetInteractable(bool value) override;
    void SetLabel(const std::string& value) override;
    int AddClickListener(std::function<void()> onClick) override;
    void RemoveClickListener(int id) override;
    void OnDestroy() override;

    // Whether it looks enabled (a disabled look may still take taps).
    bool LooksEnabled() const { return _looksEnabled; }
    bool Shown() const;
    void Click();

private:
    void SwitchOn();
    void SetLook(bool enabled);
    void PlayAppearSequence();
    // Ordered by id, so listeners run in the order they were added.
    std::map<int, std::function<void()>> _onClick;
    int _nextListener = 1;
    // Set once the inner button is bound to Click, so further listeners don't bind it again.
    bool _initialized = false;
    bool _looksEnabled = true;
    Engine::Sequence _appearSequence;
    // Meaningful only while _restKnown is true; PlaceAt clears that flag.
    float _restY = 0;
    bool _restKnown = false;
};

// Lets the code that owns a button and the code that shows it meet through a placement value.
class IRewardedHintPlacementService {
public:
    virtual ~IRewardedHintPlacementService() = default;
    virtual void Register(RewardedHintPlacement placement, IRewardedHintButtonView* view) = 0;
    virtual IRewardedHintButtonView* Get(RewardedHintPlacement placement) const = 0;
};

class RewardedHintPlacementService : public IRewardedHintPlacementService {
public:
    // Registering a placement again replaces its view, and one view may stand under several
    // placements. The service keeps plain pointers without owning them, so a view has to outlive
    // its use through Get.
    void Register(RewardedHintPlacement placement, IRewardedHintButtonView* view) override { _views[placement] = view; }
    IRewardedHintButtonView* Get(RewardedHintPlacement placement) const override {
        // A placement without a registered view gives nullptr; find is used so that asking doesn't
        // add an entry.
        auto it = _views.find(placement);
        return it == _views.end() ? nullptr : it->second;
    }

private:
    std::map<RewardedHintPlacement, IRewardedHintButtonView*> _views;
};

LEXORA_DECLARE_TYPE(IRewardedHintButtonView);
LEXORA_DECLARE_TYPE(RewardedHintButtonView);
LEXORA_DECLARE_TYPE(IRewardedHintPlacementService);
LEXORA_DECLARE_TYPE(RewardedHintPlacementService);
