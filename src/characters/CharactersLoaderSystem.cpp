/*
 * Fills the battle map with its two fighters during Awake. Each loader gets a key code, asks the
 * matching manager for the template and passes it to Place. The two loads are independent: if one
 * fails, it is logged and the other still runs.
 */
#include "CharactersLoaderSystem.h"

#include "EnemyCharactersManager.h"
#include "PlayerCharactersManager.h"
#include "GameSceneDataBox.h"
#include "state/PrefKeys.h"

namespace pd {

void CharactersLoaderSystem::Describe(TypeBuilder<CharactersLoaderSystem>& t) {
    t.Field("mapObject", &CharactersLoaderSystem::mapObject);
}

void CharactersLoaderSystem::Awake() {
    LoadEnemyCharacter();
    LoadPlayerCharacter();
}

void CharactersLoaderSystem::LoadEnemyCharacter() {
    auto* enemies = FindObjectOfType<EnemyCharactersManager>();
    // The box has to exist by the time this Awake runs, as it alone names the opponent.
    auto* box = FindObjectOfType<GameSceneDataBox>();
    const std::string keyCode = box ? box->enemyToLoadKeyCode : "";
    const Template fighter = enemies ? enemies->GetEnemyTemplateByKeyCode(keyCode) : Template{};
    // Catches both a missing manager and a key code that no template carries.
    if (!fighter) {
        DevLog("No enemy template for the key code \"" + keyCode + "\"; the battle has no opponent");
        return;
    }
    Place(fighter, "enemy " + keyCode);
}

void CharactersLoaderSystem::LoadPlayerCharacter() {
    auto* players = FindObjectOfType<PlayerCharactersManager>();
    // Unlike the opponent, the player's character is read from the saved preferences, so the
    // choice needs no data box.
    const std::string keyCode = PlayerPrefs().GetString(keys::currentCharacter);
    const Template fighter = players ? players->GetPlayerTemplateByKeyCode(keyCode) : Template{};
    if (!fighter) {
        DevLog("No player template for the key code \"" + keyCode + "\"; the battle has no player fighter");
        return;
    }
    Place(fighter, "player " + keyCode);
}

void CharactersLoaderSystem::Place(const Template& fighter, const std::string& who) {
    // No position is set here, so moving a fighter's start means editing its template.
    SceneObject* copy = Instantiate(fighter, mapObject.get());
    // Read only for the log line below.
    const Vector3 at = copy->position();
    DevLog("Placed " + who + " at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
}

}  // namespace pd
