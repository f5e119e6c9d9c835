/*
 * Keeps the presets played in a static list instead of driving hardware, behind an integer switch
 * in the preferences store. A call passes the switch first, then swaps its preset for the one
 * already stored under its name, and is then appended to the list.
 */
#include "framework/core/VibrationManager.h"

#include <map>

#include "engine/core/PlayerPrefs.h"

namespace Quenor::Ostrel {
namespace {

struct State {
    std::vector<VibrationPreset> played;
    std::map<std::string, VibrationPreset, std::less<>> named;
};

State& S() {
    static State s;
    return s;
}

}  // namespace

void VibrationManager::VibratePreset(std::string_view vibrationName, VibrationPreset vibrationPreset) {
    // A name first used while the switch is off is not bound to its preset either.
    if (!IsVibrationEnabled()) return;
    VibrationPreset preset = vibrationPreset;
    // If "win" was first given Success, a later "win" with Failure records Success; an empty name
    // skips the map.
    if (!vibrationName.empty()) {
        auto& named = S().named;
        auto it = named.find(vibrationName);
        if (it == named.end())
            named.emplace(std::string(vibrationName), vibrationPreset);
        else
            preset = it->second;
    }
    S().played.push_back(preset);
}

void VibrationManager::EnableVibration() { Engine::PlayerPrefs::SetInt(VIBRATION_STATUS_KEY, 1); }
void VibrationManager::DisableVibration() { Engine::PlayerPrefs::SetInt(VIBRATION_STATUS_KEY, 0); }
bool VibrationManager::IsVibrationEnabled() { return Engine::PlayerPrefs::GetInt(VIBRATION_STATUS_KEY, 1) == 1; }

const std::vector<VibrationPreset>& VibrationManager::PlayedPulses() { return S().played; }
void VibrationManager::ClearPlayedPulses() { S().played.clear(); }
void VibrationManager::Reset() {
    S().played.clear();
    S().named.clear();
}

}  // namespace Quenor::Ostrel
