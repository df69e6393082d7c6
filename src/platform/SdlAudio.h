// The game's sound on the sound card through SDL_mixer: 32 channels of cues and music loops at
// 44100 Hz stereo, each clip loaded once. Voice numbers stay honest when a channel has since been
// given to another sound: stopping an old voice never cuts the new one.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AudioOut.h"

struct Mix_Chunk;

namespace pd {

class SdlAudio : public AudioOut {
public:
    static constexpr int kChannels = 32;

    // Null with a message when no sound device opens.
    static std::unique_ptr<SdlAudio> Open(const std::string& contentDir, std::string& error);
    ~SdlAudio() override;

    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, float volume) override;

protected:
    int StartVoice(const SoundClip& clip, float volume, bool loop) override;

private:
    struct Channel {
        int voice = 0;  // the voice last started here
        bool loop = false;
        int64_t started = 0;
    };
    explicit SdlAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {}
    Mix_Chunk* Chunk(const std::string& path);
    int ChannelOf(int voice) const;  // -1 once the voice's channel went to another sound
    int FreeChannel() const;         // a silent channel, or the one whose sound matters least

    std::string contentDir_;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: a file that would not load
    std::vector<Channel> channels_;
    int nextVoice_ = 1;
    int64_t starts_ = 0;
    bool opened_ = false;
};

}  // namespace pd
