// An equipment item: which stat it raises and by how much, its pictures, the figure pieces it
// switches on and what a duplicate sells for.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class ThatComponent : public Script {
public:
    std::string componentKeyCode;
    Sprite componentVisualSprite;
    Sprite componentBGSprite;
    std::vector<std::string> componentKeyCodes;
    std::string boostType;  // "damage" or "health"
    int32_t boostAmount = 0;
    int32_t sellPrice = 0;
    static void Describe(TypeBuilder<ThatComponent>& t);
};

}  // namespace pd
