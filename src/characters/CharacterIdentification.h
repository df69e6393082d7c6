// Who a character is: its key code, portrait and battle scenery. Every character template, the
// player's and the opponents', carries one.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class CharacterIdentification : public Script {
public:
    Sprite characterIcon;
    Sprite characterBG;
    Sprite characterGround;
    std::string characterKeyCode;
    static void Describe(TypeBuilder<CharacterIdentification>& t);
};

// The first template whose record carries `keyCode` (exact text), or none.
Template FindTemplateByKeyCode(const std::vector<Template>& templates, const std::string& keyCode);

}  // namespace pd
