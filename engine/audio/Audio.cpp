/*
 * Plays music and one-shot sounds through one process-wide backend, either an SDL_mixer device or
 * a silent one that records its calls. The slot starts out silent; Init puts the mixer in when a
 * device opens, and Shutdown goes back to silence. All sources share a single music track: Play
 * makes a source its owner, and only the owner's later volume, pause and stop calls reach the
 * backend. One-shots need no ownership. Loading a clip only checks that its file exists; the mixer
 * decodes it at first use, after a look at the header.
 */
#include "engine/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/BuiltAssets.h"
#include "engine/core/Debug.h"

namespace Engine {
namespace {

// %g drops trailing zeros, so 1.0 becomes "1" and 0.50 becomes "0.5".
std::string VolumeText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

// Maps 0..1 to SDL_mixer's 0..128, rounding to the nearest step: 0.7 gives 89.6 and so 90. Values
// outside the range are clamped first.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

// The top byte is widened to unsigned before the shift, since a byte of 128 or more moved up 24
// bits does not fit an int.
std::uint32_t Le32(const unsigned char* b) { return b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24; }
std::uint32_t Be32(const unsigned char* b) { return static_cast<std::uint32_t>(b[0]) << 24 | b[1] << 16 | b[2] << 8 | b[3]; }

// Walks the chunks of a RIFF (little-endian sizes) or IFF (big-endian) file to the first one named
// `wanted` and reads its first `size` bytes. False when there is none or it is shorter.
bool ReadChunk(std::ifstream& in, bool littleEndian, const char* wanted, unsigned char* out, std::uint32_t size) {
    unsigned char head[8];
    // The limit of 256 chunks bounds the walk on a file made of countless tiny ones. A seek past
    // the end makes the next read fail, which also ends it.
    for (int chunks = 0; chunks < 256 && in.read(reinterpret_cast<char*>(head), 8); ++chunks) {
        std::uint32_t length = littleEndian ? Le32(head + 4) : Be32(head + 4);
        if (std::memcmp(head, wanted, 4) == 0) {
            return length >= size && in.read(reinterpret_cast<char*>(out), size) && in.gcount() == static_cast<std::streamsize>(size);
        }
        in.seekg(static_cast<std::streamoff>(length + (length & 1)), std::ios::cur);   // chunks are padded to even sizes
    }
    return false;
}

}  // namespace

// Returns the reason to refuse a file, or nullopt to let the decoder try it. Nullopt does not mean
// the file is good: one that cannot be opened gives it too.
std::optional<std::string> SoundFileProblem(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12];
    if (!in.read(reinterpret_cast<char*>(head), 12)) return std::nullopt;   // too short for these formats: the decoder refuses it
    unsigned channelsAt, formatSize;
    bool riff = std::memcmp(head, "RIFF", 4) == 0 && std::memcmp(head + 8, "WAVE", 4) == 0;
    bool aiff = std::memcmp(head, "FORM", 4) == 0 && (std::memcmp(head + 8, "AIFF", 4) == 0 || std::memcmp(head + 8, "AIFC", 4) == 0);
    if (riff) {
        channelsAt = 2;   // after the 16-bit format tag
        formatSize = 16;
    } else if (aiff) {
        // A COMM chunk begins with the channel count, and 18 bytes are its fields up to the sample
        // rate.
        channelsAt = 0;
        formatSize = 18;
    } else {
        return std::nullopt;   // Ogg, MP3 …: the decoders check their own headers
    }
    unsigned char format[18];
    if (!ReadChunk(in, riff, riff ? "fmt " : "COMM", format, formatSize))
        return std::string(riff ? "a WAV file without a whole format chunk" : "an AIFF file without a whole COMM chunk");
    // The count is a 16-bit number in the byte order of the container: stereo is 02 00 in a WAV
    // and 00 02 in an AIFF.
    unsigned channels = riff ? format[channelsAt] | format[channelsAt + 1] << 8 : format[channelsAt] << 8 | format[channelsAt + 1];
    // SDL_mixer's music decoders divide by the channel count.
    if (channels == 0) return std::string("the header names no channels");
    return std::nullopt;
}

namespace {

// SDL_mixer on the default (or SDL_AUDIODRIVER's) device. Decoded clips are cached by path until
// the device closes, so a clip is never freed while a channel still plays it.
class MixerBackend final : public IAudioBackend {
public:
    // Returns null with the reason in *error when there is no usable device, after undoing the
    // steps that had succeeded. The caller must pass a valid error pointer.
    static std::unique_ptr<MixerBackend> Open(std::string* error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            *error = SDL_GetError();
            return nullptr;
        }
        // A codec that is not available does not stop the device from opening; files in that
        // format then fail when they are loaded.
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            *error = Mix_GetError();
            Mix_Quit();
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        // Sets how many one-shots can sound at once; with all 16 busy, Mix_PlayChannel returns -1
        // and the next sound is dropped.
        Mix_AllocateChannels(16);
        // The constructor is private, which rules out make_unique.
        return std::unique_ptr<MixerBackend>(new MixerBackend());
    }

    ~MixerBackend() override {
        // Playback stops first, then the decoded sounds are freed, and only then does the device
        // close. Null entries stand for failed loads.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, chunk] : _chunks)
            if (chunk) Mix_FreeChunk(chunk);
        for (auto& [path, music] : _music)
            if (music) Mix_FreeMusic(music);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string Name() const override { return "SDL_mixer"; }

    void PlayMusic(const AudioClip& clip, bool loop, float volume) override {
        // The old track stops before the new clip is looked up, so a clip that cannot be loaded
        // leaves silence and not the previous music.
        Mix_HaltMusic();
        _paused = false;
        Mix_Music* m = MusicOf(clip);
        if (!m) return;
        Mix_VolumeMusic(MixVolume(volume));
        if (Mix_PlayMusic(m, loop ? -1 : 1) != 0) Debug::LogWarning("Audio: cannot play " + clip.Name() + ": " + Mix_GetError());
    }
    void StopMusic() override {
        Mix_HaltMusic();
        _paused = false;
    }
    void PauseMusic() override {
        Mix_PauseMusic();
        // Mix_PlayingMusic still reports a paused track, so this is true only if there was
        // something to pause.
        _paused = Mix_PlayingMusic() != 0;
    }
    void ResumeMusic() override {
        Mix_ResumeMusic();
        _paused = false;
    }
    void SetMusicVolume(float volume) override { Mix_VolumeMusic(MixVolume(volume)); }
    // Because a paused track still counts as playing for SDL_mixer, the pause state has to be
    // checked as well.
    bool IsMusicPlaying() const override { return Mix_PlayingMusic() != 0 && !_paused && Mix_PausedMusic() == 0; }

    void PlayOneShot(const AudioClip& clip, float volume) override {
        Mix_Chunk* c = ChunkOf(clip);
        if (!c) return;
        int channel = Mix_PlayChannel(-1, c, 0);
        // The volume can be set only now, when the channel is known. The check matters: Mix_Volume
        // with -1 would change every channel. Setting it on the channel leaves the shared chunk
        // alone for other plays.
        if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
    }

private:
    MixerBackend() = default;

    // Gives the cached track, loading it on first use. Null means that the clip has no path or
    // that its load failed, now or earlier.
    Mix_Music* MusicOf(const AudioClip& clip) {
        if (clip.Path().empty()) return nullptr;
        auto it = _music.find(clip.Path());
        if (it != _music.end()) return it->second;
        Mix_Music* m = nullptr;
        if (auto problem = SoundFileProblem(clip.Path())) Debug::LogWarning("Audio: cannot load " + clip.Path() + ": " + *problem);
        else if (!(m = Mix_LoadMUS(clip.Path().c_str()))) Debug::LogWarning("Audio: cannot load " + clip.Path() + ": " + Mix_GetError());
        _music[clip.Path()] = m;   // a failed load is remembered too, so it is reported once
        return m;
    }
    // Works like MusicOf but with a cache of its own, so one file can serve both as music and as a
    // one-shot.
    Mix_Chunk* ChunkOf(const AudioClip& clip) {
        if (clip.Path().empty()) return nullptr;
        auto it = _chunks.find(clip.Path());
        if (it != _chunks.end()) return it->second;
        if (auto problem = SoundFileProblem(clip.Path())) {
            Debug::LogWarning("Audio: cannot load " + clip.Path() + ": " + *problem);
            return _chunks[clip.Path()] = nullptr;
        }
        // Our own stream, closed here: Mix_LoadWAV leaks its stream when the file is not a sound.
        SDL_RWops* rw = SDL_RWFromFile(clip.Path().c_str(), "rb");
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!c) Debug::LogWarning("Audio: cannot load " + clip.Path() + ": " + Mix_GetError());
        _chunks[clip.Path()] = c;
        return c;
    }

    // Both maps own their pointers until the destructor frees them, so callers get borrowed ones.
    std::map<std::string, Mix_Music*> _music;
    std::map<std::string, Mix_Chunk*> _chunks;
    bool _paused = false;
};

// Never holds null: it starts with a silent backend, and every assignment puts another one in.
// Returned by reference so that callers can replace it.
std::shared_ptr<IAudioBackend>& BackendSlot() {
    static std::shared_ptr<IAudioBackend> backend = std::make_shared<SilentAudioBackend>();
    return backend;
}

// The source whose music is on the track, or null. It is only compared, never dereferenced, and a
// source clears it when it is destroyed.
const AudioSource* g_musicOwner = nullptr;

}  // namespace

// ---- AudioClip ----

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing, so such a
    // path also gives null.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
    auto c = std::make_shared<AudioClip>();
    c->_path = path;
    c->_name = std::filesystem::path(path).stem().string();
    return c;
}

std::shared_ptr<AudioClip> AudioClip::LoadByName(const std::string& name) {
    // The name is checked before it becomes part of a file path.
    if (!BuiltAssets::IsPlainName(name)) {
        Debug::LogError("Audio: refused sound name '" + name + "'");
        return nullptr;
    }
    auto file = BuiltAssets::Resolve("audio", name, ".wav");
    if (!file) {
        Debug::LogError("Audio: no sound named '" + name + "' in " + (BuiltAssets::Path() / "audio").string());
        return nullptr;
    }
    auto c = Load(file->string());
    // The clip keeps the name it was asked for, replacing the file stem that Load had set.
    if (c) c->_name = name;
    return c;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name) {
    // The path stays empty, so the mixer plays nothing for this clip, while the silent backend
    // still records its name.
    auto c = std::make_shared<AudioClip>();
    c->_name = std::move(name);
    return c;
}

// ---- SilentAudioBackend ----

void SilentAudioBackend::PlayMusic(const AudioClip& clip, bool loop, float volume) {
    _calls.push_back({"PlayMusic", clip.Name(), loop, volume});
    // No time passes in this backend: even a clip that does not loop counts as playing until
    // StopMusic.
    _playing = true;
    _paused = false;
}
void SilentAudioBackend::StopMusic() {
    _calls.push_back({"StopMusic", "", false, 0});
    _playing = false;
    _paused = false;
}
void SilentAudioBackend::PauseMusic() {
    _calls.push_back({"PauseMusic", "", false, 0});
    // The call is recorded either way, but pausing with nothing playing changes no state.
    if (_playing) _paused = true;
}
void SilentAudioBackend::ResumeMusic() {
    _calls.push_back({"ResumeMusic", "", false, 0});
    _paused = false;
}
void SilentAudioBackend::SetMusicVolume(float volume) { _calls.push_back({"SetMusicVolume", "", false, volume}); }
void SilentAudioBackend::PlayOneShot(const AudioClip& clip, float volume) {
    _calls.push_back({"PlayOneShot", clip.Name(), false, volume});
}

// Turns each recorded call into one line with just the arguments that matter to it, such as
// "PlayMusic(theme, loop, 0.5)" or "StopMusic()".
std::vector<std::string> SilentAudioBackend::CallLines() const {
    std::vector<std::string> out;
    for (const auto& c : _calls) {
        std::string line = c.op + "(";
        if (c.op == "PlayMusic")
            line += c.clip + ", " + (c.loop ? "loop" : "once") + ", " + VolumeText(c.volume);
        else if (c.op == "PlayOneShot")
            line += c.clip + ", " + VolumeText(c.volume);
        else if (c.op == "SetMusicVolume")
            line += VolumeText(c.volume);
        out.push_back(line + ")");
    }
    return out;
}

// ---- Audio ----

bool Audio::Init() {
    // With the mixer already in place a second call changes nothing, so its music and cached clips
    // live on. Any other backend is replaced.
    if (dynamic_cast<MixerBackend*>(BackendSlot().get())) return true;
    std::string error;
    auto mixer = MixerBackend::Open(&error);
    if (!mixer) {
        Debug::LogWarning("Audio: no sound device (" + error + "); playing silently");
        BackendSlot() = std::make_shared<SilentAudioBackend>();
        return false;
    }
    // The new device has no music on it yet, so no source may go on counting as the owner.
    g_musicOwner = nullptr;
    BackendSlot() = std::move(mixer);
    return true;
}

void Audio::Shutdown() {
    g_musicOwner = nullptr;
    // Dropping the last reference to a mixer runs its destructor, which closes the device.
    BackendSlot() = std::make_shared<SilentAudioBackend>();
}

IAudioBackend& Audio::Backend() { return *BackendSlot(); }

void Audio::UseBackend(std::shared_ptr<IAudioBackend> backend) {
    g_musicOwner = nullptr;
    BackendSlot() = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
}

// Null while the mixer or any other kind of backend is in use.
SilentAudioBackend* Audio::Silent() { return dynamic_cast<SilentAudioBackend*>(BackendSlot().get()); }

void Audio::Reset() { Shutdown(); }

// ---- AudioSource ----

AudioSource::~AudioSource() {
    // Only the owner stops the track; otherwise destroying an idle source would cut off another
    // one's music.
    if (OwnsMusic()) {
        Audio::Backend().StopMusic();
        g_musicOwner = nullptr;
    }
}

bool AudioSource::OwnsMusic() const { return g_musicOwner == this; }

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    // A source that does not own the music just stores the value, which takes effect at its next
    // Play.
    if (OwnsMusic()) Audio::Backend().SetMusicVolume(EffectiveVolume());
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    if (OwnsMusic()) Audio::Backend().SetMusicVolume(EffectiveVolume());
}

void AudioSource::Play() {
    // Without a clip this acts as Stop, so music this source was playing ends, while another
    // source's goes on.
    if (!clip) {
        Stop();
        return;
    }
    // Takes the track over from any other source, whose IsPlaying is false from here on.
    g_musicOwner = this;
    Audio::Backend().PlayMusic(*clip, loop, EffectiveVolume());
}

void AudioSource::Stop() {
    if (!OwnsMusic()) return;
    Audio::Backend().StopMusic();
    g_musicOwner = nullptr;
}

void AudioSource::Pause() {
    if (OwnsMusic()) Audio::Backend().PauseMusic();
}

void AudioSource::UnPause() {
    if (OwnsMusic()) Audio::Backend().ResumeMusic();
}

bool AudioSource::IsPlaying() const { return OwnsMusic() && Audio::Backend().IsMusicPlaying(); }

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
    if (!oneShot) return;
    // A negative scale counts as zero, but there is no upper limit here: 0.8 scaled by 2 reaches
    // the backend as 1.6, which the mixer clamps to full volume and the silent backend records as
    // it is.
    Audio::Backend().PlayOneShot(*oneShot, EffectiveVolume() * std::max(0.0f, volumeScale));
}

}  // namespace Engine
