/*
 * Spawns the opponent's effects from templates: a random hit effect, or the one death effect
 * exactly at the spawn point.
 */
#include "EnemyCharacterEffects.h"

#include "MyCharacterEffects.h"

namespace pd {

void EnemyCharacterEffects::Describe(TypeBuilder<EnemyCharacterEffects>& t) {
    t.Field("effectSpawnPoint", &EnemyCharacterEffects::effectSpawnPoint)
        .Field("hitEffectsTemplate", &EnemyCharacterEffects::hitEffectsTemplate)
        .Field("destroyEffectTemplate", &EnemyCharacterEffects::destroyEffectTemplate)
        .Field("addonEffectPostionRandomizer", &EnemyCharacterEffects::addonEffectPostionRandomizer);
}

void EnemyCharacterEffects::PlayHitEffect() {
    if (hitEffectsTemplate.empty()) return;
    // The index relies on Range leaving out its upper bound: three templates give 0, 1 or 2.
    const int index = Random::Range(0, static_cast<int>(hitEffectsTemplate.size()));
    SceneObject* copy = SpawnEffect(hitEffectsTemplate[static_cast<size_t>(index)], {});
    const float r = addonEffectPostionRandomizer;
    // With r = 0.5 and a spawn point at x = 2, the copy lands between 1.5 and 2.5.
    const float dx = Random::Range(-r, r);
    const float dy = Random::Range(-r, r);
    const Vector3 spawn = SpawnPosition(effectSpawnPoint);
    if (copy) copy->SetPosition({spawn.x + dx, spawn.y + dy, 0});
}

void EnemyCharacterEffects::PlayDestroyEffect() { SpawnEffect(destroyEffectTemplate, SpawnPosition(effectSpawnPoint)); }

}  // namespace pd
