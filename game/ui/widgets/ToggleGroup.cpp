/*
 * Keeps on/off looks in step with their state and lets a group turn its other members off when one
 * goes on. A toggle remembers its group in _group and, separately, the group whose list holds it
 * now in _registeredIn, so disabling it takes it off the list without losing the group. Turning a
 * toggle on calls NotifyToggleOn, which turns the rest off; turning off notifies nobody, and that
 * ends the recursion.
 */
#include "game/ui/widgets/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/ui/animation/AnimatableMono.h"
#include "engine/core/TypeRegistry.h"

namespace {

std::string NameOf(const Engine::Component* c) {
    return c && c->GameObject() ? c->GameObject()->Name() : std::string("null");
}

Engine::Sequence JoinParts(const std::vector<AnimatableMono*>& parts, bool value, Engine::GameObject* owner) {
    Engine::Sequence s = Engine::Tweens::Sequence();
    s.SetLink(owner);
    // Null entries and parts that return no active tween are skipped; the rest play side by side.
    for (AnimatableMono* part : parts) {
        if (!part) continue;
        Engine::TweenBase t = part->SetValueWithAnimation(value);
        if (t.IsActive()) s.Insert(0, t);   // each part at 0 with its own delay
    }
    return s;
}

}  // namespace

ToggleGroup* ToggleButtonAnimationBehaviour::Group() const { return _group.lock().get(); }

void ToggleButtonAnimationBehaviour::SetToggleGroup(ToggleGroup* newGroup, bool setMemberValue) {
    // Leaves the old list first, so a toggle that changes groups is never listed in both.
    if (auto current = _registeredIn.lock()) current->UnregisterToggle(this);
    _registeredIn.reset();
    if (setMemberValue) _group = newGroup ? Engine::WeakOf(newGroup) : std::weak_ptr<ToggleGroup>();
    if (newGroup && IsActiveAndEnabled()) {
        newGroup->RegisterToggle(this);
        _registeredIn = Engine::WeakOf(newGroup);
        // A toggle that joins while on turns the other members off at once, without animation.
        if (_isEnabled) newGroup->NotifyToggleOn(this, false);
    }
}

void ToggleButtonAnimationBehaviour::AnimateEnabled(bool value) {
    // Compared with the old state, so _isEnabled must be written after this. An unchanged value
    // starts no tween, yet the group is still notified and the block renewed.
    if (value != _isEnabled) {
        _toggleAnimation.Kill();
        _toggleAnimation = JoinParts(toggleAnimations, value, GameObject());
    }
    if (ToggleGroup* group = Group()) {
        if (value) group->NotifyToggleOn(this, true);
        // Set only inside a group: the member that is on refuses clicks, while a toggle without a
        // group can be clicked off again.
        _interactionBlocked = value;
    }
    _isEnabled = value;
}

void ToggleButtonAnimationBehaviour::SetEnabled(bool value) {
    // A tween still running would overwrite the values set below.
    _toggleAnimation.Kill();
    _isEnabled = value;
    if (ToggleGroup* group = Group()) {
        if (value) group->NotifyToggleOn(this, false);
        _interactionBlocked = value;
    }
    for (AnimatableMono* part : toggleAnimations)
        if (part) part->SetValue(value);
}

void ToggleButtonAnimationBehaviour::OnDestroy() {
    if (ToggleGroup* group = Group()) group->EnsureValidState();
}

void ToggleAnimationBehaviour::SetEnabled(bool value) {
    _toggleAnimation.Kill();
    for (AnimatableMono* part : toggleAnimations)
        if (part) part->SetValue(value);
}

void ToggleAnimationBehaviour::AnimateEnabled(bool value) {
    // No state is kept here, so the same value again restarts the animation.
    _toggleAnimation.Kill();
    _toggleAnimation = JoinParts(toggleAnimations, value, GameObject());
}

void ToggleGroup::RegisterToggle(ToggleButtonAnimationBehaviour* toggle) {
    // Registering twice keeps one entry. The toggle's own _group is not touched; SetToggleGroup
    // does that.
    if (std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end()) _toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(ToggleButtonAnimationBehaviour* toggle) {
    _toggles.erase(std::remove(_toggles.begin(), _toggles.end(), toggle), _toggles.end());
}

void ToggleGroup::NotifyToggleOn(ToggleButtonAnimationBehaviour* toggle, bool animate) {
    if (!toggle || std::find(_toggles.begin(), _toggles.end(), toggle) == _toggles.end())
        throw std::invalid_argument("Toggle " + NameOf(toggle) + " is not part of ToggleGroup " + NameOf(this));
    // Iterates over a copy, so a change to _toggles during the calls cannot break the loop.
    const auto members = _toggles;
    for (ToggleButtonAnimationBehaviour* other : members) {
        if (other == toggle) continue;
        if (animate)
            other->AnimateEnabled(false);
        else
            other->SetEnabled(false);
    }
}

void ToggleGroup::EnsureValidState() {
    // AnyTogglesOn also counts listed toggles that are not active, whereas ActiveToggles leaves
    // them out.
    if (!AnyTogglesOn() && !_toggles.empty()) _toggles.front()->SetEnabled(true);
    const auto active = ActiveToggles();
    // The first active one in list order stays on: states 0, 1, 1 become 0, 1, 0.
    for (std::size_t i = 1; i < active.size(); ++i) active[i]->SetEnabled(false);
}

std::vector<ToggleButtonAnimationBehaviour*> ToggleGroup::ActiveToggles() const {
    std::vector<ToggleButtonAnimationBehaviour*> out;
    for (auto* t : _toggles)
        if (t->IsActiveAndEnabled() && t->IsEnabled()) out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(), [](auto* t) { return t->IsEnabled(); });
}

// Type descriptions of ToggleGroup.h.
LEXORA_TYPE(ToggleButtonAnimationBehaviour, "ToggleButtonAnimationBehaviour") { t.Base<BaseButtonAnimationBehavior>(); }
LEXORA_TYPE(ToggleAnimationBehaviour, "ToggleAnimationBehaviour") { t.Base<Engine::Component>(); }
LEXORA_TYPE(ToggleGroup, "ToggleGroup") { t.Base<Engine::Component>(); }
