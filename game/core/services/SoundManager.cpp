/*
 * Loads the clips named in a data asset into a map keyed by field name, then plays them through
 * one source for music and one for effects. Music methods choose a clip and end in
 * PlayMusicFooter, directly or after a delay held in _musicTween. Effects end in PlaySfx, which
 * reads the setting and skips null clips. A clip that did not load is therefore silent rather than
 * an error. Delayed callbacks hold a weak handle, so they do nothing once the component is gone.
 */
#include "game/core/services/SoundManager.h"

#include "architecture/ContextExtensions.h"
#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/core/OstrelJson.h"
#include "game/core/signals/GameSignals.h"
#include "game/core/KelvarExtensions.h"
#include "game/core/data/PersistentDataService.h"

namespace {
SoundManager*& CurrentInstance() {
    static SoundManager* instance = nullptr;
    return instance;
}
bool MusicOn() { return PersistentDataService::GetBool("Music"); }
bool SfxOn() { return PersistentDataService::GetBool("Sfx"); }
}  // namespace

// A function-local static is built on first use, so a source can be set or read during static
// initialization, whatever the order of the source files.
std::function<std::shared_ptr<Engine::AudioClip>(const std::string&)>& ClipSource() {
    static std::function<std::shared_ptr<Engine::AudioClip>(const std::string&)> source;
    return source;
}

std::shared_ptr<Engine::AudioClip> LoadSoundClip(const std::string& name) {
    return ClipSource() ? ClipSource()(name) : Engine::AudioClip::LoadByName(name);
}

void SetSoundClipSource(std::function<std::shared_ptr<Engine::AudioClip>(const std::string&)> source) {
    ClipSource() = std::move(source);
}

SoundManager::~SoundManager() {
    _musicTween.Kill();
    _musicFadeTween.Kill();
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

SoundManager* SoundManager::Instance() { return CurrentInstance(); }

void SoundManager::Awake() { LoadClips(); }

void SoundManager::LoadClips() {
    if (_loaded) return;
    // Set before the work, so a missing or unreadable asset is reported once and not tried again.
    // Awake and Initialize may come in either order, and the first one loads.
    _loaded = true;
    auto text = Engine::Resources::LoadText("assets/shell/SoundManagerClips");
    if (!text) {
        Engine::Debug::LogWarning("SoundManagerClips asset not found; the game plays no sounds");
        return;
    }
    SoundManagerClips asset;
    try {
        Quenor::Ostrel::OstrelJson::PartialFill(asset, std::string_view(*text));
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("SoundManagerClips asset unreadable: ") + e.what());
        return;
    }
    // Both tables fill the same map, so a field name present in both ends up with the effect's
    // clip. Names without a clip get no entry, and Clip returns null for them.
    for (const auto* table : {&asset.music, &asset.effects})
        if (*table)
            for (const auto& [field, name] : **table)
                if (auto clip = LoadSoundClip(name)) _clips[field] = clip;
    // Names that do not load are skipped and the later steps move up: five names with one missing
    // give four steps, 0 to 3.
    if (asset.swipeStepsSet)
        for (const auto& name : *asset.swipeStepsSet)
            if (auto clip = LoadSoundClip(name)) _swipeStepsSet.push_back(clip);
}

std::shared_ptr<Engine::AudioClip> SoundManager::Clip(const std::string& field) const {
    auto it = _clips.find(field);
    return it == _clips.end() ? nullptr : it->second;
}

void SoundManager::Initialize() {
    LoadClips();
    Quenor::Kelvar::ContextExtensions::FollowEvent<SettingsChangedSignal>(this, KELVAR_BIND(this, HandleToggleClicked));
    _following = true;
    // Instance() returns null until this point, as the constructor does not register the
    // component.
    CurrentInstance() = this;
}

void SoundManager::Dismiss() {
    if (!_following) return;
    _following = false;
    KelvarExtensions::TryUnfollowEvent<SettingsChangedSignal>(this, KELVAR_BIND(this, HandleToggleClicked));
}

void SoundManager::HandleToggleClicked(SettingsChangedSignal& signal) {
    // Other toggles need no action here, since effects read their setting each time they play.
    if (signal.toggleType != ToggleType::Music) return;
    if (!MusicOn()) {
        _musicSource.Pause();
        return;
    }
    // Music that is already playing carries on instead of starting again from the beginning.
    if (_musicSource.IsPlaying()) return;
    if (Engine::SceneManager::ActiveScene().Name() == "MainMenu") PlayMainMenuMusic();
    else PlayGameplayMusic(0);
}

void SoundManager::PlayMainMenuMusic() {
    _musicSource.clip = Clip("_menuMusic");
    _musicSource.loop = true;
    if (MusicOn()) PlayMusicFooter();
}

void SoundManager::PlayGameplayMusic(float delay) {
    // Comes before the setting check, so a pending delayed start is cancelled even when music is
    // off.
    _musicTween.Kill();
    if (!MusicOn()) return;
    static const char* const tracks[] = {"_gameplayMusic", "_gameplayMusic2", "_gameplayMusic3"};
    int level = PersistentDataService::GetInt("CurrentLevel");
    // Rotates three tracks by level: level 4 gives index 1, _gameplayMusic2. Adding 3 and taking
    // the remainder again keeps a negative level in range: -1 % 3 is -1 in C++, and the result is
    // 2.
    _musicSource.clip = Clip(tracks[((level % 3) + 3) % 3]);
    _musicSource.loop = true;
    StartWithDelay(delay);
}

void SoundManager::PlayFeatureMusic(const std::shared_ptr<Engine::AudioClip>& clip, float delay) {
    _musicTween.Kill();
    _musicSource.clip = clip;
    _musicSource.loop = true;
    StartWithDelay(delay);
}

void SoundManager::StartWithDelay(float delay) {
    std::weak_ptr<Engine::Component> self = WeakHandle();
    if (delay > 0)
        _musicTween = Engine::Tweens::DelayedCall(delay, [this, self] {
            if (!self.expired()) PlayMusicFooter();
        }, true);
    else PlayMusicFooter();
}

void SoundManager::PlayHeritageMusic(float delay) {
    // The setting is checked here because PlayFeatureMusic starts its clip without reading it.
    if (MusicOn()) PlayFeatureMusic(Clip("_heritageMusic"), delay);
}

void SoundManager::PlayDailyMusic(float delay) {
    if (MusicOn()) PlayFeatureMusic(Clip("_dailyMusic"), delay);
}

void SoundManager::PlayMusicFooter() {
    // A fade still running would go on lowering the volume and then stop the track that starts
    // here. The volume is set again because an earlier fade may have left it near 0.
    _musicFadeTween.Kill(false);
    _musicSource.SetVolume(MusicVolume);
    _musicSource.Play();
}

void SoundManager::StopMusic(bool withFade) {
    if (!withFade) {
        _musicSource.Stop();
        return;
    }
    _musicFadeTween.Kill(false);
    _musicFadeTween = Engine::Tweens::To([this] { return _musicSource.Volume(); }, [this](float v) { _musicSource.SetVolume(v); },
                                         0.0f, FadeDuration);
    std::weak_ptr<Engine::Component> self = WeakHandle();
    // The tween's getter and setter use this object directly, so the guard ties the fade to the
    // component's lifetime.
    _musicFadeTween.SetGuard(self);
    _musicFadeTween.OnComplete([this, self] {
        if (!self.expired()) _musicSource.Stop();
    });
}

void SoundManager::PlaySfx(const std::shared_ptr<Engine::AudioClip>& clip) {
    if (SfxOn() && clip) sfxSource.PlayOneShot(clip);
}

void SoundManager::PlayOneShotWithCooldown(const std::shared_ptr<Engine::AudioClip>& clip, float cooldown) {
    if (!SfxOn()) return;
    double now = Engine::Time::Time();
    auto it = _lastPlayedTimes.find(clip.get());
    // The cooldown is counted per clip from the last accepted play. With 0.1 s, a play at 10.00
    // blocks one at 10.05 but not one at 10.12, and the blocked call does not extend the wait.
    if (it != _lastPlayedTimes.end() && now - it->second < cooldown) return;
    _lastPlayedTimes[clip.get()] = now;
    PlaySfx(clip);
}

void SoundManager::PlaySwipeStepSound(int index) {
    // Negative values are rejected before the cast, which would turn -1 into a huge index and play
    // the last step.
    if (_swipeStepsSet.empty() || index < 0) return;
    // Long swipes repeat the last sound: with five steps, index 9 plays step 4.
    std::size_t at = std::min(static_cast<std::size_t>(index), _swipeStepsSet.size() - 1);
    PlaySfx(_swipeStepsSet[at]);
}

void SoundManager::PlayLevelWinFirstSound() {
    std::weak_ptr<Engine::Component> self = WeakHandle();
    // The setting is read now and again in PlaySfx after the delay, so switching effects off
    // within the half second silences the sound.
    if (SfxOn()) Engine::Tweens::DelayedCall(0.5f, [this, self] {
        if (!self.expired()) PlaySfx(Clip("_levelWinFirst"));
    }, true);
}

void SoundManager::PlayLevelWinSecondSound() {
    std::weak_ptr<Engine::Component> self = WeakHandle();
    if (SfxOn()) Engine::Tweens::DelayedCall(0.2f, [this, self] {
        if (!self.expired()) PlaySfx(Clip("_levelWinSecond"));
    }, true);
}

void SoundManager::PlayProgressBar() { PlayOneShotWithCooldown(Clip("_progressBar"), 0.1f); }

// Each SM_EFFECT entry in the included list becomes a method here, while the class header expands
// the same list into declarations. #Field turns the field into the lookup key, so it must match
// the name in the asset exactly, or the method plays nothing.
#define SM_EFFECT(Method, Field) \
    void SoundManager::Method() { PlaySfx(Clip(#Field)); }
#include "game/core/services/SoundManagerEffects.h"
#include "engine/core/TypeRegistry.h"
#undef SM_EFFECT

// Type descriptions of SoundManager.h.
LEXORA_TYPE(SoundManagerClips, "SoundManagerClips") {
    t.Mark(Quenor::Ostrel::JsonSerializable{});
    LEXORA_FIELD(music);
    LEXORA_FIELD(effects);
    LEXORA_FIELD(swipeStepsSet);
}
LEXORA_TYPE(SoundManager, "SoundManager") { t.Base<Engine::Component>(); }
