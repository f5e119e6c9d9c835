// On/off looks for buttons and other widgets, and the group in which exactly one toggle is on.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/ui/widgets/BaseButtonView.h"

class AnimatableMono;
class ToggleGroup;

class IToggleBehaviour {
public:
    virtual ~IToggleBehaviour() = default;
    virtual void SetEnabled(bool value) = 0;
    virtual void AnimateEnabled(bool value) = 0;
};

// A button behaviour that flips an on/off look on each click; in a group the toggle that is on
// cannot be clicked, so the group always has one member on.
class ToggleButtonAnimationBehaviour : public BaseButtonAnimationBehavior, public IToggleBehaviour {
public:
    std::vector<AnimatableMono*> toggleAnimations;

    bool IsEnabled() const { return _isEnabled; }
    const Engine::Sequence& ToggleAnimation() const { return _toggleAnimation; }
    ToggleGroup* Group() const;
    void SetGroup(ToggleGroup* value) { SetToggleGroup(value, true); }
    void SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue);

    void SetEnabled(bool value) override;
    void AnimateEnabled(bool value) override;
    void AnimateClick() override { AnimateEnabled(!_isEnabled); }
    bool GetInteractionBlocked() override { return _interactionBlocked; }

    void OnEnable() override { SetToggleGroup(Group(), false); }
    void OnDisable() override { SetToggleGroup(nullptr, false); }
    void OnDestroy() override;

private:
    std::weak_ptr<ToggleGroup> _group;   // the group may go first
    std::weak_ptr<ToggleGroup> _registeredIn;
    Engine::Sequence _toggleAnimation;
    bool _isEnabled = false;
    bool _interactionBlocked = false;
};

// The same on/off looks without a button.
class ToggleAnimationBehaviour : public Engine::Component, public IToggleBehaviour {
public:
    std::vector<AnimatableMono*> toggleAnimations;

    void SetEnabled(bool value) override;
    void AnimateEnabled(bool value) override;

private:
    Engine::Sequence _toggleAnimation;
};

class ToggleGroup : public Engine::Component {
public:
    void RegisterToggle(ToggleButtonAnimationBehaviour* toggle);
    void UnregisterToggle(ToggleButtonAnimationBehaviour* toggle);
    // Turns every other member off; throws std::invalid_argument for a toggle that is not a member.
    void NotifyToggleOn(ToggleButtonAnimationBehaviour* toggle, bool animate);
    void EnsureValidState();
    std::vector<ToggleButtonAnimationBehaviour*> ActiveToggles() const;
    bool AnyTogglesOn() const;
    const std::vector<ToggleButtonAnimationBehaviour*>& Toggles() const { return _toggles; }

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }

private:
    std::vector<ToggleButtonAnimationBehaviour*> _toggles;
};

LEXORA_DECLARE_TYPE(ToggleButtonAnimationBehaviour);
LEXORA_DECLARE_TYPE(ToggleAnimationBehaviour);
LEXORA_DECLARE_TYPE(ToggleGroup);
