// A sound on an object: a clip with its volume, played once or looping (music). Stops when its
// object is removed.
#pragma once
#include "Assets.h"
#include "Component.h"
#include "TypeRegistry.h"

namespace pd {

class SoundSource : public Script {
public:
    SoundClip clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;
    static void Describe(TypeBuilder<SoundSource>& t);

    void Play();  // from the start of the clip; a voice still sounding is replaced
    void Stop();
    bool isPlaying() const;

    void Awake() override;
    void OnDestroy() override;

private:
    int voice_ = -1;
};

}  // namespace pd
