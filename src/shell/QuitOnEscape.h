// Closes the game when Escape goes down (the main menu on desktop).
#pragma once
#include "platform/Scripting.h"

namespace pd {

class QuitOnEscape : public Script {
public:
    void Update() override {
        if (GetInput().GetKeyDown("Escape")) Engine::Current().RequestQuit();
    }
};

}  // namespace pd
