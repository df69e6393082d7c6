/*
 * Looks up the player's characters through the same first-match search as the opponents.
 */
#include "PlayerCharactersManager.h"

#include "CharacterIdentification.h"

namespace pd {

void PlayerCharactersManager::Describe(TypeBuilder<PlayerCharactersManager>& t) {
    t.Field("charactersTemplates", &PlayerCharactersManager::charactersTemplates);
}

// Gives an empty template when no character has the key code.
Template PlayerCharactersManager::GetPlayerTemplateByKeyCode(const std::string& keyCode) const {
    return FindTemplateByKeyCode(charactersTemplates, keyCode);
}

}  // namespace pd
