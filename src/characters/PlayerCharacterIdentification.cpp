/*
 * Publishes the shop and menu data of a player character to the type builder; the class has no
 * behaviour of its own.
 */
#include "PlayerCharacterIdentification.h"

namespace pd {

// Each text name repeats its member's name, and the two are tied together only here. A new member
// stays undescribed until it gets a Field line in this chain.
void PlayerCharacterIdentification::Describe(TypeBuilder<PlayerCharacterIdentification>& t) {
    t.Field("characterColor", &PlayerCharacterIdentification::characterColor)
        .Field("characterShopButton", &PlayerCharacterIdentification::characterShopButton)
        .Field("nickName", &PlayerCharacterIdentification::nickName)
        .Field("description", &PlayerCharacterIdentification::description)
        .Field("purchaseType", &PlayerCharacterIdentification::purchaseType)
        .Field("purchasePrice", &PlayerCharacterIdentification::purchasePrice)
        .Field("purchaseOpenType", &PlayerCharacterIdentification::purchaseOpenType)
        .Field("characterFrontTemplate", &PlayerCharacterIdentification::characterFrontTemplate)
        .Field("characterShopIcon", &PlayerCharacterIdentification::characterShopIcon);
}

}  // namespace pd
