// The battle's music: a battle track against an ordinary opponent, a boss track otherwise.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class SFXMusicManager : public Script {
public:
    std::vector<SoundClip> musicAudioClips;
    std::vector<SoundClip> bossMusicAudioClips;
    Ref<SoundSource> audioSource;
    static void Describe(TypeBuilder<SFXMusicManager>& t);
    void Start() override;
};

}  // namespace pd
