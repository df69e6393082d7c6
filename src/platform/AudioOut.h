// Where sounds go: the sound card through SDL_mixer in a window, nowhere when headless. Every
// clip played is also recorded (clip, game time, looping), so tests and the developer log can
// tell which cue played.
#pragma once
#include <string>
#include <vector>

#include "Assets.h"

namespace pd {

class AudioOut {
public:
    struct Played {
        std::string clip;
        double time = 0;
        bool loop = false;
    };
    virtual ~AudioOut() = default;

    // Starts a clip; returns a voice number for Stop, or -1 when nothing could play.
    int Play(const SoundClip& clip, float volume, bool loop, double gameTime);
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;

    const std::vector<Played>& played() const { return played_; }
    // How many times a clip whose path ends with `suffix` was played.
    int CountPlayed(const std::string& suffix) const;

protected:
    virtual int StartVoice(const SoundClip& clip, float volume, bool loop) = 0;

private:
    std::vector<Played> played_;
};

// No device: voices exist until stopped (a loop) or for the frame they started in (a cue).
class SilentAudio : public AudioOut {
public:
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int, float) override {}

protected:
    int StartVoice(const SoundClip& clip, float volume, bool loop) override;

private:
    std::vector<int> looping_;
    int next_ = 1;
};

}  // namespace pd
