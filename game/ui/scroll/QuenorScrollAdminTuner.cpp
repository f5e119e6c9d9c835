#include "game/ui/scroll/QuenorScrollAdminTuner.h"

#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "game/ui/scroll/QuenorScroll.h"

namespace {
using Field = float QuenorScrollProfile::*;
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

const char* QuenorScrollAdminTuner::ResourceName(ScrollProfileTarget target) {
    return target == ScrollProfileTarget::DailyPuzzle ? "DailyPuzzleScrollProfile" : "QuenorScrollProfile";
}

std::string QuenorScrollAdminTuner::Prefix(ScrollProfileTarget target) {
    return std::string("QuenorScroll.") + (target == ScrollProfileTarget::DailyPuzzle ? "DailyPuzzle" : "Prototype") + ".";
}

void QuenorScrollAdminTuner::Initialize() {
    for (auto target : {ScrollProfileTarget::DailyPuzzle, ScrollProfileTarget::Prototype}) {
        auto profile = QuenorScrollProfile::Load(ResourceName(target));
        LoadOverrides(profile.get(), Prefix(target));
    }
    SelectProfile(_target);
}

void QuenorScrollAdminTuner::SelectProfile(ScrollProfileTarget target) {
    _target = target;
    _profile = QuenorScrollProfile::Load(ResourceName(target));
}

void QuenorScrollAdminTuner::LoadOverrides(QuenorScrollProfile* profile, const std::string& prefix) {
    if (!profile) return;
    for (const auto& row : Rows) profile->*row.field = Engine::PlayerPrefs::GetFloat(prefix + row.key, profile->*row.field);
}

void QuenorScrollAdminTuner::Apply(const char* key, float value, Field field) {
    if (!_profile) return;
    (*_profile).*field = value;
    Engine::PlayerPrefs::SetFloat(Prefix(_target) + key, value);
    Engine::PlayerPrefs::Save();
}

bool QuenorScrollAdminTuner::MirrorInput() const { return ScrollMirror::Enabled; }
void QuenorScrollAdminTuner::SetMirrorInput(bool v) { ScrollMirror::Enabled = v; }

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
