// Tunes the shared scroll profiles on the device in admin mode and keeps the values across launches:
// edits go to the profile in memory (every scroller naming it feels them at once) and to the
// preferences store; stored values are applied to the profiles at every start, admin mode or not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "architecture/Admin.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/scroll/QuenorScrollProfile.h"

class QuenorScrollAdminTuner : public Quenor::Kelvar::IInitializable {
public:
    enum class ScrollProfileTarget : std::int32_t { DailyPuzzle = 0, Prototype = 1 };
    static constexpr const char* SceneName = "ScrollPrototype";

    static const char* ResourceName(ScrollProfileTarget target);
    // "QuenorScroll.<target>."
    static std::string Prefix(ScrollProfileTarget target);

    void Initialize() override;

    ScrollProfileTarget Profile() const { return _target; }
    void SetProfile(ScrollProfileTarget target) { SelectProfile(target); }
    bool MirrorInput() const;
    void SetMirrorInput(bool v);

    float Deceleration() const { return _profile ? _profile->decelerationRate : 0.0f; }
    void SetDeceleration(float v);
    float FlingMultiplier() const { return _profile ? _profile->flingMultiplier : 0.0f; }
    void SetFlingMultiplier(float v);
    float RubberBand() const { return _profile ? _profile->rubberBandConstant : 0.0f; }
    void SetRubberBand(float v);
    float SpringStiffness() const { return _profile ? _profile->springStiffness : 0.0f; }
    void SetSpringStiffness(float v);
    float SnapStiffness() const { return _profile ? _profile->snapStiffness : 0.0f; }
    void SetSnapStiffness(float v);
    float StopVelocity() const { return _profile ? _profile->stopVelocity : 0.0f; }
    void SetStopVelocity(float v);
    float DragThreshold() const { return _profile ? _profile->dragThreshold : 0.0f; }
    void SetDragThreshold(float v);
    float PressHoldDelay() const { return _profile ? _profile->pressHoldDelay : 0.0f; }
    void SetPressHoldDelay(float v);
    float MoveDeadzone() const { return _profile ? _profile->moveDeadzone : 0.0f; }
    void SetMoveDeadzone(float v);
    float QuickTapPressDuration() const { return _profile ? _profile->quickTapPressDuration : 0.0f; }
    void SetQuickTapPressDuration(float v);

    void OpenPrototype();
    void ResetDefaults();

    const std::shared_ptr<QuenorScrollProfile>& SelectedProfile() const { return _profile; }

private:
    void SelectProfile(ScrollProfileTarget target);
    static void LoadOverrides(QuenorScrollProfile* profile, const std::string& prefix);
    void Apply(const char* key, float value, float QuenorScrollProfile::*field);

    ScrollProfileTarget _target = ScrollProfileTarget::DailyPuzzle;
    std::shared_ptr<QuenorScrollProfile> _profile;
};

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
    t.Method("SetProfile", &T::SetProfile);
    t.Method("MirrorInput", &T::MirrorInput).Mark(AdminValueAttribute("Scroll/Mirror Input"));
    t.Method("SetMirrorInput", &T::SetMirrorInput);
    t.Method("Deceleration", &T::Deceleration).Mark(AdminValueAttribute("Scroll/Deceleration Rate"));
    t.Method("SetDeceleration", &T::SetDeceleration);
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
    t.Method("OpenPrototype", &T::OpenPrototype).Mark(AdminMethodAttribute("Scroll/Open Prototype Scene"));
    t.Method("ResetDefaults", &T::ResetDefaults).Mark(AdminMethodAttribute("Scroll/Reset Tuning To Defaults"));
}
