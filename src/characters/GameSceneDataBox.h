// Carries the chosen opponent's key code from the reel to the battle. Only one exists: the first
// one made survives every scene change; a later copy in a scene removes itself at once.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class GameSceneDataBox : public Script {
public:
    std::string enemyToLoadKeyCode;
    static void Describe(TypeBuilder<GameSceneDataBox>& t);
    void Awake() override;
};

}  // namespace pd
