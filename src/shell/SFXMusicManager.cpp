/*
 * Chooses the battle's music once, at start. The data box gives the opponent's key code, the enemy
 * manager turns it into a template, and the enemyType on that template decides which clip list is
 * drawn from.
 */
#include "SFXMusicManager.h"

#include "SFXManager.h"
#include "battle/EnemyController.h"
#include "characters/EnemyCharactersManager.h"
#include "characters/GameSceneDataBox.h"

namespace pd {

void SFXMusicManager::Describe(TypeBuilder<SFXMusicManager>& t) {
    t.Field("musicAudioClips", &SFXMusicManager::musicAudioClips)
        .Field("bossMusicAudioClips", &SFXMusicManager::bossMusicAudioClips)
        .Field("audioSource", &SFXMusicManager::audioSource);
}

void SFXMusicManager::Start() {
    auto* box = FindObjectOfType<GameSceneDataBox>();
    auto* enemies = FindObjectOfType<EnemyCharactersManager>();
    const Template opponent = box && enemies ? enemies->GetEnemyTemplateByKeyCode(box->enemyToLoadKeyCode) : Template{};
    const auto* enemy = opponent.GetComponent<EnemyController>();
    const std::string type = enemy ? enemy->enemyType : "";
    DevLog("Enemy type: " + type);
    // Only the exact type "default" gets a battle track; an opponent that cannot be found leaves
    // the type empty and gets a boss track.
    PlayRandomClip(type == "default" ? musicAudioClips : bossMusicAudioClips, audioSource.get());
}

}  // namespace pd
