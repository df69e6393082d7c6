// Fixes the game's frame rate at 60 frames per second, whatever the display's own rate.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class ApplicationTargetFrameRate : public Script {
public:
    static constexpr int kFramesPerSecond = 60;
    void Awake() override { GetDevice().SetTargetFrameRate(kFramesPerSecond); }
};

}  // namespace pd
