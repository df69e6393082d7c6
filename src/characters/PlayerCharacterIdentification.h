// How a player character is sold or unlocked, and its shop and menu pictures.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class PlayerCharacterIdentification : public Script {
public:
    Color characterColor;
    Sprite characterShopButton;
    std::string nickName;
    std::string description;
    std::string purchaseType;  // "coins" or "gems"
    int32_t purchasePrice = 0;
    std::string purchaseOpenType;  // "default": sold in the shop; "secret": unlocked by a task
    Template characterFrontTemplate;
    Sprite characterShopIcon;
    static void Describe(TypeBuilder<PlayerCharacterIdentification>& t);
};

}  // namespace pd
