/*
 * Plays a component's clip through the engine's audio output and remembers the voice it was given,
 * with a negative number for none. Play, Stop and isPlaying share that number, and removing the
 * object stops the voice.
 */
#include "SoundSource.h"

#include "AudioOut.h"
#include "Engine.h"

namespace pd {

void SoundSource::Describe(TypeBuilder<SoundSource>& t) {
    t.Field("clip", &SoundSource::clip)
        .Field("volume", &SoundSource::volume)
        .Field("loop", &SoundSource::loop)
        .Field("playOnAwake", &SoundSource::playOnAwake)
        .Method("Play", &SoundSource::Play)
        .Method("Stop", &SoundSource::Stop);
}

void SoundSource::Awake() {
    if (playOnAwake) Play();
}

void SoundSource::Play() {
    Engine& e = Engine::Current();
    if (voice_ >= 0) e.audio().Stop(voice_);
    voice_ = e.audio().Play(clip, volume, loop, e.time());
}

void SoundSource::Stop() {
    if (voice_ >= 0) Engine::Current().audio().Stop(voice_);
    // Forgetting the voice makes a second Stop, such as the one from OnDestroy, do nothing.
    voice_ = -1;
}

bool SoundSource::isPlaying() const {
    return voice_ >= 0 && Engine::Current().audio().IsPlaying(voice_);
}

void SoundSource::OnDestroy() { Stop(); }

}  // namespace pd
