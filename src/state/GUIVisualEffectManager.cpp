/*
 * Creates the firework at the origin and hands it to Destroy with a delay of 5, so repeated
 * effects do not pile up.
 */
#include "GUIVisualEffectManager.h"

namespace pd {

void GUIVisualEffectManager::Describe(TypeBuilder<GUIVisualEffectManager>& t) {
    t.Field("fireWorkTemplate", &GUIVisualEffectManager::fireWorkTemplate)
        .Method("PlayFireworkEffect", &GUIVisualEffectManager::PlayFireworkEffect);
}

void GUIVisualEffectManager::PlayFireworkEffect() {
    SceneObject* firework = Instantiate(fireWorkTemplate);
    if (!firework) return;
    firework->SetPosition({0, 0, 0});
    Destroy(firework, 5);
}

}  // namespace pd
