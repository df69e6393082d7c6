// Removes the menu music when the pre-battle scene is created.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class SFXMusicManagerMainMenuDestroyer : public Script {
public:
    void Awake() override;
};

}  // namespace pd
