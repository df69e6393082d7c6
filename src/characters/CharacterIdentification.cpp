/*
 * Holds a character's identity record and the key code search that the player and enemy managers
 * share.
 */
#include "CharacterIdentification.h"

namespace pd {

void CharacterIdentification::Describe(TypeBuilder<CharacterIdentification>& t) {
    t.Field("characterIcon", &CharacterIdentification::characterIcon)
        .Field("characterBG", &CharacterIdentification::characterBG)
        .Field("characterGround", &CharacterIdentification::characterGround)
        .Field("characterKeyCode", &CharacterIdentification::characterKeyCode);
}

// The list order decides between duplicates. Templates without an identity record are skipped.
Template FindTemplateByKeyCode(const std::vector<Template>& templates, const std::string& keyCode) {
    for (const Template& t : templates) {
        const auto* id = t.GetComponent<CharacterIdentification>();
        if (id && id->characterKeyCode == keyCode) return t;
    }
    // An empty template tests false, which is how CharactersLoaderSystem notices a failed lookup.
    return {};
}

}  // namespace pd
