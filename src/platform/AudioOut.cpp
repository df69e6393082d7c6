/*
 * Records each valid clip before handing it to the output's own StartVoice, so the record grows
 * even if no voice starts. The silent output remembers looping voices only, so a one-shot cue
 * never counts as playing.
 */
#include "AudioOut.h"

#include <algorithm>

namespace pd {

int AudioOut::Play(const SoundClip& clip, float volume, bool loop, double gameTime) {
    if (!clip) return -1;
    played_.push_back({clip.path, gameTime, loop});
    return StartVoice(clip, volume, loop);
}

int AudioOut::CountPlayed(const std::string& suffix) const {
    return static_cast<int>(std::count_if(played_.begin(), played_.end(), [&](const Played& p) {
        // The size check comes first because the unsigned subtraction would wrap for a shorter
        // path.
        return p.clip.size() >= suffix.size() && p.clip.compare(p.clip.size() - suffix.size(), suffix.size(), suffix) == 0;
    }));
}

int SilentAudio::StartVoice(const SoundClip&, float, bool loop) {
    const int voice = next_++;
    if (loop) looping_.push_back(voice);
    return voice;
}

void SilentAudio::Stop(int voice) { std::erase(looping_, voice); }

bool SilentAudio::IsPlaying(int voice) { return std::find(looping_.begin(), looping_.end(), voice) != looping_.end(); }

}  // namespace pd
