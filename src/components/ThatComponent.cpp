/*
 * Describes an equipment item's data to the type builder.
 */
#include "ThatComponent.h"

namespace pd {

void ThatComponent::Describe(TypeBuilder<ThatComponent>& t) {
    // This key code is also the save key under which CountBoost looks up whether the item is
    // owned.
    t.Field("componentKeyCode", &ThatComponent::componentKeyCode)
        .Field("componentVisualSprite", &ThatComponent::componentVisualSprite)
        .Field("componentBGSprite", &ThatComponent::componentBGSprite)
        .Field("componentKeyCodes", &ThatComponent::componentKeyCodes)
        .Field("boostType", &ThatComponent::boostType)
        .Field("boostAmount", &ThatComponent::boostAmount)
        .Field("sellPrice", &ThatComponent::sellPrice);
}

}  // namespace pd
