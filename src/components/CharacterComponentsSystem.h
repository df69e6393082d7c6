// The items a character wears: the boosts its owned items add to damage and health in battle.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class ThatCharacterComponent;

class CharacterComponentsSystem : public Script {
public:
    std::vector<Ref<ThatCharacterComponent>> allThatCharacterComponents;
    std::vector<Template> characterComponents;
    std::string characterKeyCode;
    static void Describe(TypeBuilder<CharacterComponentsSystem>& t);

    int32_t CountDamageBoost();
    int32_t CountHealtBoost();

private:
    int32_t CountBoost(const std::string& boostType);
};

}  // namespace pd
