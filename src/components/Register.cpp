/*
 * Enters the equipment scripts in the type registry.
 */
#include "CharacterComponentsSystem.h"
#include "ThatCharacterComponent.h"
#include "ThatComponent.h"

namespace pd {

// Covers the item, the figure piece and the system that adds up boosts.
void RegisterComponentScripts(TypeRegistry& registry) {
    registry.Add<ThatComponent>("ThatComponent");
    registry.Add<ThatCharacterComponent>("ThatCharacterComponent");
    registry.Add<CharacterComponentsSystem>("CharacterComponentsSystem");
}

}  // namespace pd
