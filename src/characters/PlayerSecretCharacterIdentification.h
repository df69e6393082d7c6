// The lifetime task that unlocks a secret character: so much damage, or so many wins.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class PlayerSecretCharacterIdentification : public Script {
public:
    std::string questTask;  // "damage" or "wins"
    int32_t questAmount = 0;
    static void Describe(TypeBuilder<PlayerSecretCharacterIdentification>& t);
};

}  // namespace pd
