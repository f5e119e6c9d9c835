/*
 * Sends music and sound-effect requests to the audio backend and remembers the track asked for
 * last, noting its name before the clip is loaded, so LastMusic reports the request even when no
 * clip is found.
 */
#include "game/shell/flow/SoundManager.h"

#include "engine/audio/Audio.h"

std::shared_ptr<Engine::AudioClip> LoadSoundClip(const std::string& name) { return Engine::AudioClip::Create(name); }

void SoundManager::StopMusic(bool fade) {
    (void)fade;
    Engine::Audio::Backend().StopMusic();
    // Only the name is cleared; LastMusicDelay keeps its former value.
    _lastMusic.clear();
}

void SoundManager::PlayGameplayMusic(float delay) { PlayMusic("music_gameplay", delay); }
void SoundManager::PlayDailyMusic(float delay) { PlayMusic("music_daily", delay); }
void SoundManager::PlayMenuMusic(float delay) { PlayMusic("music_menu", delay); }

void SoundManager::PlayDailyLevelStartSound() {
    if (auto clip = LoadSoundClip("sfx_win")) Engine::Audio::Backend().PlayOneShot(*clip, 1.0f);
}

void SoundManager::PlayMusic(const std::string& name, float delay) {
    _lastMusic = name;
    _lastDelay = delay;
    if (delay <= 0)
        if (auto clip = LoadSoundClip(name)) Engine::Audio::Backend().PlayMusic(*clip, true, 1.0f);
}
