// Music by scene and mode and the game's sound effects, through the engine's audio.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace Engine {
class AudioClip;
}

class SoundManager : public Engine::Component {
public:
    void StopMusic(bool fade);
    void PlayGameplayMusic(float delay);
    void PlayDailyMusic(float delay);
    void PlayMenuMusic(float delay);
    void PlayDailyLevelStartSound();

    // The clip asked for last, and its delay (for the flow's tests).
    const std::string& LastMusic() const { return _lastMusic; }
    float LastMusicDelay() const { return _lastDelay; }

private:
    void PlayMusic(const std::string& name, float delay);
    std::string _lastMusic;
    float _lastDelay = 0;
};

// One place that turns a clip name into a clip, so the switch to loading by name is one line.
std::shared_ptr<Engine::AudioClip> LoadSoundClip(const std::string& name);

LEXORA_TYPE(SoundManager, "SoundManager") { t.Base<Engine::Component>(); }
