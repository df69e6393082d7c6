/*
 * Spawns short-lived effect copies for the player's fighter. Both play methods pass a template and
 * the spawn point's position to SpawnEffect, which ThatSkill also uses.
 */
#include "MyCharacterEffects.h"

namespace pd {

void MyCharacterEffects::Describe(TypeBuilder<MyCharacterEffects>& t) {
    t.Field("effectSpawnPoint", &MyCharacterEffects::effectSpawnPoint)
        .Field("effectsTemplates", &MyCharacterEffects::effectsTemplates)
        .Field("destroyEffectTemplate", &MyCharacterEffects::destroyEffectTemplate);
}

SceneObject* SpawnEffect(const Template& effect, Vector3 at) {
    if (!effect) return nullptr;
    SceneObject* copy = Instantiate(effect);
    if (!copy) return nullptr;
    copy->SetPosition(at);
    // The removal is booked at once, so callers may ignore the returned pointer.
    Destroy(copy, 5);
    return copy;
}

Vector3 SpawnPosition(const Ref<SceneObject>& point) { return point ? point->position() : Vector3{}; }

void MyCharacterEffects::PlayHitEffect() {
    if (effectsTemplates.empty()) return;
    // The result indexes the list directly, so the upper bound must be exclusive: 3 templates give
    // 0, 1 or 2.
    const int index = Random::Range(0, static_cast<int>(effectsTemplates.size()));
    SpawnEffect(effectsTemplates[static_cast<size_t>(index)], SpawnPosition(effectSpawnPoint));
}

void MyCharacterEffects::PlayDestroyEffect() { SpawnEffect(destroyEffectTemplate, SpawnPosition(effectSpawnPoint)); }

}  // namespace pd
