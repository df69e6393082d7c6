// The player fighter's hit and death effects, copied where the fighter's spawn point stands and
// removed 5 s later. They do not follow the fighter.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class MyCharacterEffects : public Script {
public:
    Ref<SceneObject> effectSpawnPoint;
    std::vector<Template> effectsTemplates;
    Template destroyEffectTemplate;
    static void Describe(TypeBuilder<MyCharacterEffects>& t);

    void PlayHitEffect();
    void PlayDestroyEffect();
};

// Copies an effect into the scene at a world position and removes it after 5 s.
SceneObject* SpawnEffect(const Template& effect, Vector3 at);
// The world position of a spawn point, or the origin when it is missing.
Vector3 SpawnPosition(const Ref<SceneObject>& point);

}  // namespace pd
