/*
 * Enters the character scripts in the type registry: identity records, the two template managers,
 * the data box and the battle loader.
 */
#include "CharacterIdentification.h"
#include "CharactersLoaderSystem.h"
#include "EnemyCharactersManager.h"
#include "GameSceneDataBox.h"
#include "PlayerCharacterIdentification.h"
#include "PlayerCharactersManager.h"
#include "PlayerSecretCharacterIdentification.h"

namespace pd {

// Each script is added under its own class name as text. The identification types are separate
// entries, since none of them derives from another.
void RegisterCharacterScripts(TypeRegistry& registry) {
    registry.Add<CharacterIdentification>("CharacterIdentification");
    registry.Add<PlayerCharacterIdentification>("PlayerCharacterIdentification");
    registry.Add<PlayerSecretCharacterIdentification>("PlayerSecretCharacterIdentification");
    registry.Add<PlayerCharactersManager>("PlayerCharactersManager");
    registry.Add<EnemyCharactersManager>("EnemyCharactersManager");
    registry.Add<GameSceneDataBox>("GameSceneDataBox");
    registry.Add<CharactersLoaderSystem>("CharactersLoaderSystem");
}

}  // namespace pd
