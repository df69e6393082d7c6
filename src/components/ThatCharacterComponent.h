// A visual piece of a character's figure (a helmet, a scarf) shown while its item is owned.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class ThatCharacterComponent : public Script {
public:
    std::string componentKeyCode;
    bool componentStatus = false;
    static void Describe(TypeBuilder<ThatCharacterComponent>& t);
};

}  // namespace pd
