// First-run defaults of the save: the starting character is owned and chosen. Saves that hold an
// enemy level but no lifetime counters get one win and 150 damage per level won.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class DefaultDataLoadSystem : public Script {
public:
    void Awake() override;
};

}  // namespace pd
