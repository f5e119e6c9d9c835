// Tunes the shared scroll profiles on the device in admin mode and keeps the values across launches:
// edits go to the profile in memory (every scroller naming it feels them at once) and to the
// preferences store; stored values are applied to the profiles at every start, admin mode or not.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "architecture/Admin.h"
#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"
#include "game/ui/scroll/QuenorScrollProfile.h"

// The getters read the shared profile directly, so they also show edits made elsewhere. While no
// profile is held they return 0, so a 0 can mean "nothing selected" as well as a real zero.
class QuenorScrollAdminTuner : public Quenor::Kelvar::IInitializable {
public:
    // The numbers are written out so that reordering the names or adding one leaves the existing
    // values unchanged.
    enum class ScrollProfileTarget : std::int32_t { DailyPuzzle = 0, Prototype = 1 };
    static constexpr const char* SceneName = "ScrollPrototype";

    static const char* ResourceName(ScrollProfileTarget target);
    // "QuenorScroll.<target>."
    static std::string Prefix(ScrollProfileTarget target);

    void Initialize() override;

    // Gives the chosen target, not the profile object; SelectedProfile() gives the object, which
    // may be null.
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

    // A reference to the member, so it follows a later selection; copy the pointer to hold on to
    // one profile.
    const std::shared_ptr<QuenorScrollProfile>& SelectedProfile() const { return _profile; }

private:
    void SelectProfile(ScrollProfileTarget target);
    // Static, with the profile passed in, so it cannot depend on which target is selected.
    static void LoadOverrides(QuenorScrollProfile* profile, const std::string& prefix);
    // The member pointer names the float to change, for example
    // &QuenorScrollProfile::stopVelocity, so one method can serve fields that differ only in name
    // and key.
    void Apply(const char* key, float value, float QuenorScrollProfile::*field);

    // Has a value from construction while _profile is still null: until a profile is selected,
    // Profile() answers DailyPuzzle but the getters answer 0.
    ScrollProfileTarget _target = ScrollProfileTarget::DailyPuzzle;
    // Shared ownership keeps this object alive after QuenorScrollProfile::ResetLoaded(). The next
    // Load then makes a separate object, which edits to this one do not reach.
    std::shared_ptr<QuenorScrollProfile> _profile;
};

LEXORA_DECLARE_TYPE(QuenorScrollAdminTuner::ScrollProfileTarget);

LEXORA_DECLARE_TYPE(QuenorScrollAdminTuner);
