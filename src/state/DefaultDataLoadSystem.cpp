#include "DefaultDataLoadSystem.h"

#include "PrefKeys.h"

namespace pd {

void DefaultDataLoadSystem::Awake() {
    Prefs& prefs = PlayerPrefs();
    if (prefs.GetInt(keys::loadDefaultData) == 0) {
        prefs.SetInt(keys::startingCharacter, 1);
        prefs.SetString(keys::currentCharacter, keys::startingCharacter);
        prefs.SetInt(keys::loadDefaultData, 1);
    }
    // Runs on every creation, and stops acting once any damage has been counted.
    if (prefs.GetInt(keys::totalDamage) <= 0) {
        const int32_t level = prefs.GetInt(keys::enemyLevel);
        prefs.SetInt(keys::totalWins, level);
        prefs.SetInt(keys::totalDamage, WrapMul(level, 150));
    }
}

}  // namespace pd
