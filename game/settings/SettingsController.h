// The player's three switches (music, sound effects, vibration): stored flags, read once and kept; a
// toggle flips one, stores it and announces the change (the sound manager follows it for the music;
// effects and haptics read the stored flag each time they play).
#pragma once

#include "architecture/Lifecycle.h"
#include "engine/core/TypeDeclare.h"

class ToggleButtonClickedSignal;

class SettingsController : public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    ~SettingsController() override;
    void Initialize() override;
    void Dismiss() override;
    void OnToggleButtonClicked(ToggleButtonClickedSignal& signal);
    static void SavePlayerPreference(const char* key, bool value);

    bool IsMusicOn() const { return isMusicOn; }
    bool IsSfxOn() const { return isSfxOn; }
    bool IsVibrationOn() const { return isVibrationOn; }

private:
    bool isMusicOn = true, isSfxOn = true, isVibrationOn = true;
    bool _following = false;
};

LEXORA_DECLARE_TYPE(SettingsController);
