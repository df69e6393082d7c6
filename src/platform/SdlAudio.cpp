// The game's cues and music loops through SDL_mixer: clips loaded once, voices tracked per
// channel, and a busy mixer making room with the oldest cue first.
#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Presenter.h"

namespace pd {

namespace {
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(const std::string& contentDir, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no sound device: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("no sound device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(contentDir));
    audio->opened_ = true;
    Mix_AllocateChannels(kChannels);
    audio->channels_.resize(kChannels);
    return audio;
}

SdlAudio::~SdlAudio() {
    if (!opened_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : chunks_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    const std::string full = contentDir_ + "/" + path;
    Mix_Chunk* chunk = Mix_LoadWAV(full.c_str());
    if (!chunk) SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "sound %s does not play: %s", full.c_str(), Mix_GetError());
    chunks_[path] = chunk;
    return chunk;
}

int SdlAudio::ChannelOf(int voice) const {
    if (voice <= 0) return -1;
    for (size_t c = 0; c < channels_.size(); ++c)
        if (channels_[c].voice == voice) return static_cast<int>(c);
    return -1;
}

int SdlAudio::FreeChannel() const {
    for (int c = 0; c < kChannels; ++c)
        if (!Mix_Playing(c)) return c;
    // Every channel sounds: the oldest cue gives way, and only when all are loops, the oldest loop.
    int best = 0;
    for (int c = 1; c < kChannels; ++c) {
        const Channel& a = channels_[static_cast<size_t>(c)];
        const Channel& b = channels_[static_cast<size_t>(best)];
        if (a.loop != b.loop ? !a.loop : a.started < b.started) best = c;
    }
    return best;
}

int SdlAudio::StartVoice(const SoundClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = Chunk(clip.path);
    if (!chunk) return -1;
    const int c = FreeChannel();
    Mix_HaltChannel(c);
    Mix_Volume(c, MixerVolume(volume));
    // Music loops wrap their tails around to the start, so they fade in briefly instead of
    // starting on a sample that is not silent.
    const int started = loop ? Mix_FadeInChannel(c, chunk, -1, 60) : Mix_PlayChannel(c, chunk, 0);
    if (started < 0) return -1;
    const int voice = nextVoice_++;
    channels_[static_cast<size_t>(c)] = {voice, loop, ++starts_};
    return voice;
}

void SdlAudio::Stop(int voice) {
    const int c = ChannelOf(voice);
    if (c < 0) return;
    Mix_HaltChannel(c);
    channels_[static_cast<size_t>(c)].voice = 0;
}

bool SdlAudio::IsPlaying(int voice) {
    const int c = ChannelOf(voice);
    return c >= 0 && Mix_Playing(c) != 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
    const int c = ChannelOf(voice);
    if (c >= 0) Mix_Volume(c, MixerVolume(volume));
}

std::unique_ptr<AudioOut> CreateSdlAudio(const std::string& contentDir, std::string& error) {
    return SdlAudio::Open(contentDir, error);
}

}  // namespace pd
