/*
 * Lets an admin panel tune two scroll profiles while the game runs and keeps the changes between
 * runs. Initialize loads both profiles, lays the values stored in PlayerPrefs over their fields
 * and then selects one for editing. The tuning setters all pass through Apply, which changes the
 * selected profile and saves the value under a key built from the selected target. Loading goes
 * through the Rows table instead, so the keys there and in the setters must agree. The type
 * description at the end gives the panel its names and labels.
 */
#include "game/ui/scroll/QuenorScrollAdminTuner.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "game/ui/scroll/QuenorScroll.h"
#include "engine/core/TypeRegistry.h"

namespace {
using Field = float QuenorScrollProfile::*;
// Pairs a stored key with a pointer to the profile member it fills, so one loop can load them all.
// Only float members fit. The profile's velGain and velMax have no row, so they are neither stored
// nor reset here.
struct Row {
    const char* key;
    Field field;
};
// The stored values, in the order they are loaded and reset.
constexpr Row Rows[] = {
    {"decel", &QuenorScrollProfile::decelerationRate},
    {"fling", &QuenorScrollProfile::flingMultiplier},
    {"rubber", &QuenorScrollProfile::rubberBandConstant},
    {"spring", &QuenorScrollProfile::springStiffness},
    {"snap", &QuenorScrollProfile::snapStiffness},
    {"stop", &QuenorScrollProfile::stopVelocity},
    {"drag", &QuenorScrollProfile::dragThreshold},
    {"hold", &QuenorScrollProfile::pressHoldDelay},
    {"deadzone", &QuenorScrollProfile::moveDeadzone},
    {"quicktap", &QuenorScrollProfile::quickTapPressDuration},
};
}  // namespace

// Any target other than DailyPuzzle takes the second name. A third target would need its own case
// here and in Prefix, and a place in the list in Initialize.
const char* QuenorScrollAdminTuner::ResourceName(ScrollProfileTarget target) {
    return target == ScrollProfileTarget::DailyPuzzle ? "DailyPuzzleScrollProfile" : "QuenorScrollProfile";
}

// Keeps the two targets' values apart: the deceleration rate is stored as
// "QuenorScroll.DailyPuzzle.decel" or "QuenorScroll.Prototype.decel". Changing any part of this
// text cuts users off from values already stored.
std::string QuenorScrollAdminTuner::Prefix(ScrollProfileTarget target) {
    return std::string("QuenorScroll.") + (target == ScrollProfileTarget::DailyPuzzle ? "DailyPuzzle" : "Prototype") + ".";
}

void QuenorScrollAdminTuner::Initialize() {
    // Covers both targets, not just the selected one, so stored tuning is also applied to the
    // profile nobody has picked in the panel.
    for (auto target : {ScrollProfileTarget::DailyPuzzle, ScrollProfileTarget::Prototype}) {
        auto profile = QuenorScrollProfile::Load(ResourceName(target));
        LoadOverrides(profile.get(), Prefix(target));
    }
    SelectProfile(_target);
}

// Target and profile must change together, because Apply takes the key from one and the field from
// the other; out of step, an edit would be saved under the wrong profile's name. The overrides are
// not read again here, so this counts on Load returning the object that Initialize filled.
void QuenorScrollAdminTuner::SelectProfile(ScrollProfileTarget target) {
    _target = target;
    _profile = QuenorScrollProfile::Load(ResourceName(target));
}

void QuenorScrollAdminTuner::LoadOverrides(QuenorScrollProfile* profile, const std::string& prefix) {
    if (!profile) return;
    // The field's present value is the fallback, so a key never stored leaves the profile as
    // loaded. With 0.998 in the profile and 0.99 stored under "decel" the result is 0.99; with
    // nothing stored it stays 0.998.
    for (const auto& row : Rows) profile->*row.field = Engine::PlayerPrefs::GetFloat(prefix + row.key, profile->*row.field);
}

// With no profile selected it does nothing, not even store the value. Otherwise SetStopVelocity(2)
// on DailyPuzzle sets stopVelocity to 2 and stores 2 under "QuenorScroll.DailyPuzzle.stop".
void QuenorScrollAdminTuner::Apply(const char* key, float value, Field field) {
    if (!_profile) return;
    (*_profile).*field = value;
    Engine::PlayerPrefs::SetFloat(Prefix(_target) + key, value);
    // Written out after each edit, so a value survives even if the app is killed right after;
    // ResetDefaults therefore saves ten times.
    Engine::PlayerPrefs::Save();
}

bool QuenorScrollAdminTuner::MirrorInput() const { return ScrollMirror::Enabled; }
// Bypasses Apply: the switch is not tied to a profile and is not stored, so it is off again at the
// next start.
void QuenorScrollAdminTuner::SetMirrorInput(bool v) { ScrollMirror::Enabled = v; }

// Key and member must be the same pair as in Rows. A key that differs would still work until the
// restart, when Initialize would not find the value.
void QuenorScrollAdminTuner::SetDeceleration(float v) { Apply("decel", v, &QuenorScrollProfile::decelerationRate); }
void QuenorScrollAdminTuner::SetFlingMultiplier(float v) { Apply("fling", v, &QuenorScrollProfile::flingMultiplier); }
void QuenorScrollAdminTuner::SetRubberBand(float v) { Apply("rubber", v, &QuenorScrollProfile::rubberBandConstant); }
void QuenorScrollAdminTuner::SetSpringStiffness(float v) { Apply("spring", v, &QuenorScrollProfile::springStiffness); }
void QuenorScrollAdminTuner::SetSnapStiffness(float v) { Apply("snap", v, &QuenorScrollProfile::snapStiffness); }
void QuenorScrollAdminTuner::SetStopVelocity(float v) { Apply("stop", v, &QuenorScrollProfile::stopVelocity); }
void QuenorScrollAdminTuner::SetDragThreshold(float v) { Apply("drag", v, &QuenorScrollProfile::dragThreshold); }
void QuenorScrollAdminTuner::SetPressHoldDelay(float v) { Apply("hold", v, &QuenorScrollProfile::pressHoldDelay); }
void QuenorScrollAdminTuner::SetMoveDeadzone(float v) { Apply("deadzone", v, &QuenorScrollProfile::moveDeadzone); }
void QuenorScrollAdminTuner::SetQuickTapPressDuration(float v) {
    Apply("quicktap", v, &QuenorScrollProfile::quickTapPressDuration);
}

void QuenorScrollAdminTuner::OpenPrototype() { Engine::SceneManager::LoadScene(SceneName); }

// Resets the selected profile only, to the values a newly constructed profile has, which need not
// be those in the loaded resource. The defaults are stored as overrides rather than the keys being
// deleted, so they go on taking precedence over the resource at the next start.
void QuenorScrollAdminTuner::ResetDefaults() {
    const auto defaults = std::make_unique<QuenorScrollProfile>();
    SetDeceleration(defaults->decelerationRate);
    SetFlingMultiplier(defaults->flingMultiplier);
    SetRubberBand(defaults->rubberBandConstant);
    SetSpringStiffness(defaults->springStiffness);
    SetSnapStiffness(defaults->snapStiffness);
    SetStopVelocity(defaults->stopVelocity);
    SetDragThreshold(defaults->dragThreshold);
    SetPressHoldDelay(defaults->pressHoldDelay);
    SetMoveDeadzone(defaults->moveDeadzone);
    SetQuickTapPressDuration(defaults->quickTapPressDuration);
}

// Type descriptions of QuenorScrollAdminTuner.h.
LEXORA_TYPE(QuenorScrollAdminTuner::ScrollProfileTarget, "QuenorScrollAdminTuner+ScrollProfileTarget") {
    using P = QuenorScrollAdminTuner::ScrollProfileTarget;
    t.Value("DailyPuzzle", P::DailyPuzzle).Value("Prototype", P::Prototype);
}
LEXORA_TYPE(QuenorScrollAdminTuner, "QuenorScrollAdminTuner") {
    using Quenor::Kelvar::AdminMethodAttribute;
    using Quenor::Kelvar::AdminValueAttribute;
    using T = QuenorScrollAdminTuner;
    t.Module("Game").Interface<Quenor::Kelvar::IInitializable>();
    // Admin values are their getters; the panel writes through the Set… method of the same name.
    t.Method("Profile", &T::Profile).Mark(AdminValueAttribute::Enum<T::ScrollProfileTarget>("Scroll/Profile"));
    // Carries no mark of its own: the panel finds it by name, so renaming it without its getter
    // would cut off writing. A new value needs both registrations.
    t.Method("SetProfile", &T::SetProfile);
    t.Method("MirrorInput", &T::MirrorInput).Mark(AdminValueAttribute("Scroll/Mirror Input"));
    t.Method("SetMirrorInput", &T::SetMirrorInput);
    t.Method("Deceleration", &T::Deceleration).Mark(AdminValueAttribute("Scroll/Deceleration Rate"));
    t.Method("SetDeceleration", &T::SetDeceleration);
    // Three separate strings belong to this value: the method name, the panel label and the stored
    // key "fling". The label can be reworded without losing stored tuning.
    t.Method("FlingMultiplier", &T::FlingMultiplier).Mark(AdminValueAttribute("Scroll/Fling Multiplier"));
    t.Method("SetFlingMultiplier", &T::SetFlingMultiplier);
    t.Method("RubberBand", &T::RubberBand).Mark(AdminValueAttribute("Scroll/Rubber Band Constant"));
    t.Method("SetRubberBand", &T::SetRubberBand);
    t.Method("SpringStiffness", &T::SpringStiffness).Mark(AdminValueAttribute("Scroll/Spring Stiffness"));
    t.Method("SetSpringStiffness", &T::SetSpringStiffness);
    t.Method("SnapStiffness", &T::SnapStiffness).Mark(AdminValueAttribute("Scroll/Snap Stiffness"));
    t.Method("SetSnapStiffness", &T::SetSnapStiffness);
    t.Method("StopVelocity", &T::StopVelocity).Mark(AdminValueAttribute("Scroll/Stop Velocity"));
    t.Method("SetStopVelocity", &T::SetStopVelocity);
    t.Method("DragThreshold", &T::DragThreshold).Mark(AdminValueAttribute("Scroll/Drag Threshold"));
    t.Method("SetDragThreshold", &T::SetDragThreshold);
    t.Method("PressHoldDelay", &T::PressHoldDelay).Mark(AdminValueAttribute("Scroll/Press Hold Delay"));
    t.Method("SetPressHoldDelay", &T::SetPressHoldDelay);
    t.Method("MoveDeadzone", &T::MoveDeadzone).Mark(AdminValueAttribute("Scroll/Move Deadzone"));
    t.Method("SetMoveDeadzone", &T::SetMoveDeadzone);
    t.Method("QuickTapPressDuration", &T::QuickTapPressDuration).Mark(AdminValueAttribute("Scroll/Quick Tap Press Duration"));
    t.Method("SetQuickTapPressDuration", &T::SetQuickTapPressDuration);
    // Marked as a method rather than a value, since it takes no argument and has no setter to pair
    // with.
    t.Method("OpenPrototype", &T::OpenPrototype).Mark(AdminMethodAttribute("Scroll/Open Prototype Scene"));
    t.Method("ResetDefaults", &T::ResetDefaults).Mark(AdminMethodAttribute("Scroll/Reset Tuning To Defaults"));
}
