// The opponent's hit and death effects; hit effects land scattered around the spawn point.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class EnemyCharacterEffects : public Script {
public:
    Ref<SceneObject> effectSpawnPoint;
    std::vector<Template> hitEffectsTemplate;
    Template destroyEffectTemplate;
    float addonEffectPostionRandomizer = 0;  // largest offset in x and in y, world units
    static void Describe(TypeBuilder<EnemyCharacterEffects>& t);

    void PlayHitEffect();
    void PlayDestroyEffect();
};

}  // namespace pd
