// The game's music (one looping track at a time, by scene and mode, with delayed starts and fades)
// and its sound effects, gated by the stored "Music" and "Sfx" settings on every call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "architecture/Lifecycle.h"
#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/TypeDeclare.h"
#include "engine/tween/Tween.h"
#include "framework/core/OstrelJsonMarkers.h"

class SettingsChangedSignal;

// The data asset "assets/shell/SoundManagerClips": each clip field's sound name.
class SoundManagerClips {
public:
    std::optional<std::map<std::string, std::string>> music;
    std::optional<std::map<std::string, std::string>> effects;
    std::optional<std::vector<std::string>> swipeStepsSet;
};

class SoundManager : public Engine::Component, public Quenor::Kelvar::IInitializable, public Quenor::Kelvar::IDismissible {
public:
    static constexpr float MusicVolume = 0.9f;
    static constexpr float FadeDuration = 0.8f;

    ~SoundManager() override;
    static SoundManager* Instance();

    void Awake() override;
    void Initialize() override;
    void Dismiss() override;
    void HandleToggleClicked(SettingsChangedSignal& signal);

    // Music.
    void PlayMainMenuMusic();
    void PlayGameplayMusic(float delay);
    void PlayFeatureMusic(const std::shared_ptr<Engine::AudioClip>& clip, float delay);
    void PlayHeritageMusic(float delay);
    void PlayDailyMusic(float delay);
    void PlayMusicFooter();
    void StopMusic(bool withFade);
    void PauseMusic() { _musicSource.Pause(); }
    void ResumeMusic() { _musicSource.UnPause(); }

    // Effects.
    void PlaySfx(const std::shared_ptr<Engine::AudioClip>& clip);
    void PlayOneShotWithCooldown(const std::shared_ptr<Engine::AudioClip>& clip, float cooldown);
    void PlaySwipeStepSound(int index);
    void PlayLevelWinFirstSound();
    void PlayLevelWinSecondSound();
    void PlayProgressBar();
#define SM_EFFECT(Method, Field) void Method();
#include "game/core/services/SoundManagerEffects.h"
#undef SM_EFFECT

    // The clip of a field ("_menuMusic", "_correctWord"), or null.
    std::shared_ptr<Engine::AudioClip> Clip(const std::string& field) const;
    Engine::AudioSource& MusicSource() { return _musicSource; }

private:
    void LoadClips();
    void StartWithDelay(float delay);

    Engine::AudioSource _musicSource;
    Engine::AudioSource sfxSource;
    std::map<std::string, std::shared_ptr<Engine::AudioClip>> _clips;
    std::vector<std::shared_ptr<Engine::AudioClip>> _swipeStepsSet;
    Engine::Sequence _musicTween;
    Engine::Tween _musicFadeTween;
    std::map<const Engine::AudioClip*, double> _lastPlayedTimes;
    bool _following = false;
    bool _loaded = false;
};

// The one place that turns a sound name into a clip: the built sound of that name. Tests may
// replace it (null restores the built sounds).
std::shared_ptr<Engine::AudioClip> LoadSoundClip(const std::string& name);
void SetSoundClipSource(std::function<std::shared_ptr<Engine::AudioClip>(const std::string&)> source);

LEXORA_DECLARE_TYPE(SoundManagerClips);
LEXORA_DECLARE_TYPE(SoundManager);
