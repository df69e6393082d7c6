// The menu music: one object that keeps playing its track across menu scenes. A second copy in a
// later menu scene removes itself, so the track never restarts.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class SFXMusicManagerMainMenu : public Script {
public:
    std::vector<SoundClip> musicAudioClips;
    static void Describe(TypeBuilder<SFXMusicManagerMainMenu>& t);
    void Awake() override;
};

}  // namespace pd
