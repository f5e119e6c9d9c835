// Sound playback: clips, audio sources (one music stream, overlapping one-shot effects) and the
// backend that plays them (SDL_mixer, or a silent one that records calls when there is no device).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// A sound file by path (WAV, OGG, MP3 …); decoded by the backend on first play.
class AudioClip {
public:
    // Null when the file does not exist.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A built sound by name ("sfx_tap" is <assets>/audio/sfx_tap.wav). Null, with one error line, when
    // there is no such sound or the name is path-like (a separator, "..", anything but a plain name).
    static std::shared_ptr<AudioClip> LoadByName(const std::string& name);
    // A clip without a file (plays as silence; for tests and placeholders).
    static std::shared_ptr<AudioClip> Create(std::string name);

    const std::string& Name() const { return _name; }
    const std::string& Path() const { return _path; }

private:
    std::string _name;
    std::string _path;
};

// Why a sound file must not reach the decoder (a WAV or AIFF header it would crash on), or nothing.
// Formats it does not know are left to the decoder, which refuses what it cannot read.
std::optional<std::string> SoundFileProblem(const std::string& path);

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    virtual std::string Name() const = 0;
    // Replaces whatever music plays; volume 0..1.
    virtual void PlayMusic(const AudioClip& clip, bool loop, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // Playing and not paused; false once a non-looping track has ended.
    virtual bool IsMusicPlaying() const = 0;
    // Plays over anything else playing; dropped when every effect channel is busy.
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
};

// Plays nothing; remembers every call in order so tests can check them.
class SilentAudioBackend final : public IAudioBackend {
public:
    struct Call {
        std::string op;     // "PlayMusic", "StopMusic", "PauseMusic", "ResumeMusic", "SetMusicVolume", "PlayOneShot"
        std::string clip;   // clip name, where the call has one
        bool loop = false;
        float volume = 0;
    };

    std::string Name() const override { return "Silent"; }
    void PlayMusic(const AudioClip& clip, bool loop, float volume) override;
    void StopMusic() override;
    void PauseMusic() override;
    void ResumeMusic() override;
    void SetMusicVolume(float volume) override;
    bool IsMusicPlaying() const override { return _playing && !_paused; }
    void PlayOneShot(const AudioClip& clip, float volume) override;

    const std::vector<Call>& Calls() const { return _calls; }
    // "PlayMusic(menu, loop, 0.9)"-style lines, one per call.
    std::vector<std::string> CallLines() const;
    void ClearCalls() { _calls.clear(); }

private:
    std::vector<Call> _calls;
    bool _playing = false;
    bool _paused = false;
};

// The process's audio output.
class Audio {
public:
    // Opens the sound device through SDL_mixer; falls back to the silent backend (logged) when no
    // device can be opened. Answers whether a real device is in use.
    static bool Init();
    // Closes the device; the silent backend takes over.
    static void Shutdown();
    // The backend in use: the silent one until Init succeeds.
    static IAudioBackend& Backend();
    // Tests install their own backend (null restores the silent one).
    static void UseBackend(std::shared_ptr<IAudioBackend> backend);
    // The silent backend, when it is the one in use.
    static SilentAudioBackend* Silent();
    // Back to a fresh silent backend; closes the device.
    static void Reset();
};

// A sound source. Play() uses the single music stream (a source that starts playing takes it from any
// other); PlayOneShot() plays an effect on top of everything.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    std::shared_ptr<AudioClip> clip;
    bool loop = false;

    float Volume() const { return _volume; }
    // Clamped to 0..1; applies at once to the music this source plays.
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts the clip from the beginning (no clip: stops).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Whether this source owns the music stream and it is playing (not paused, not ended).
    bool IsPlaying() const;
    // Plays `clip` once, at this source's volume times `volumeScale`; does not touch the music stream.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);

private:
    float EffectiveVolume() const { return _mute ? 0.0f : _volume; }
    bool OwnsMusic() const;
    float _volume = 1.0f;
    bool _mute = false;
};

}  // namespace Engine
