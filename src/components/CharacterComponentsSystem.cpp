/*
 * Sums the boosts of a character's owned items by stat. The two public counters differ only in the
 * boost type they pass to CountBoost.
 */
#include "CharacterComponentsSystem.h"

#include "ThatCharacterComponent.h"
#include "ThatComponent.h"

namespace pd {

void CharacterComponentsSystem::Describe(TypeBuilder<CharacterComponentsSystem>& t) {
    t.Field("allThatCharacterComponents", &CharacterComponentsSystem::allThatCharacterComponents)
        .Field("characterComponents", &CharacterComponentsSystem::characterComponents)
        .Field("characterKeyCode", &CharacterComponentsSystem::characterKeyCode);
}

int32_t CharacterComponentsSystem::CountBoost(const std::string& boostType) {
    // An item counts once it is owned: its flag in the save is exactly 1.
    int32_t sum = 0;
    // Owned damage items of 5 and 7 and an owned health item of 10 give 12 for "damage" and 10 for
    // "health". Ownership is read from the save on each call, so nothing here goes stale.
    for (const Template& t : characterComponents) {
        const auto* item = t.GetComponent<ThatComponent>();
        if (item && item->boostType == boostType && PlayerPrefs().GetInt(item->componentKeyCode) == 1)
            sum = WrapAdd(sum, item->boostAmount);
    }
    return sum;
}

int32_t CharacterComponentsSystem::CountDamageBoost() { return CountBoost("damage"); }
int32_t CharacterComponentsSystem::CountHealtBoost() { return CountBoost("health"); }

}  // namespace pd
