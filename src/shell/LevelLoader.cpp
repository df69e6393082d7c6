/*
 * Turns each request for a scene into a routine that triggers the closing transition, waits
 * TransitionTime seconds and then asks the engine for the scene. The public methods only start the
 * routine and do not wait for it, so the caller's code goes on running in the old scene.
 */
#include "LevelLoader.h"

namespace pd {

void LevelLoader::Describe(TypeBuilder<LevelLoader>& t) {
    t.Field("Transition", &LevelLoader::Transition)
        .Field("TransitionTime", &LevelLoader::TransitionTime)
        .Method("LoadScene", &LevelLoader::LoadScene)
        .Method("LoadSceneWithOwnTime", &LevelLoader::LoadSceneWithOwnTime)
        .Method("LoadSceneByIndex", &LevelLoader::LoadSceneByIndex)
        .Method("ReloadCurrentScene", &LevelLoader::ReloadCurrentScene);
}

void LevelLoader::LoadScene(const std::string& scene) { StartRoutine(LoadSceneTime(scene)); }

void LevelLoader::LoadSceneWithOwnTime(const std::string& scene, float time) { StartRoutine(LoadSceneOwnTime(time, scene)); }

void LevelLoader::LoadSceneByIndex(int32_t index) { StartRoutine(LoadSceneTimeByIndex(index)); }

void LevelLoader::ReloadCurrentScene() { StartRoutine(LoadSceneTime(GetCurrentSceneName())); }

std::string LevelLoader::GetCurrentSceneName() const { return Engine::Current().activeSceneName(); }

int LevelLoader::GetCurrentSceneIndex() const { return Engine::Current().activeSceneIndex(); }

void LevelLoader::PlayClosingTransition() {
    // Without an animator only the trigger is skipped; the routines still wait TransitionTime.
    if (Transition) Transition->SetTrigger("start");
}

// The name is taken by value because the routine outlives the call that started it; a reference
// could dangle once the wait is over.
Routine LevelLoader::LoadSceneTime(std::string scene) {
    PlayClosingTransition();
    co_await WaitSeconds(TransitionTime);
    Engine::Current().RequestSceneLoad(scene);
}

Routine LevelLoader::LoadSceneOwnTime(float time, std::string scene) {
    // With a time of 2 and a TransitionTime of 1, the transition starts after 2 seconds and the
    // scene is requested after 3.
    if (time > 0) co_await WaitSeconds(time);  // no delay of its own: exactly like LoadScene
    PlayClosingTransition();
    co_await WaitSeconds(TransitionTime);
    Engine::Current().RequestSceneLoad(scene);
}

Routine LevelLoader::LoadSceneTimeByIndex(int32_t index) {
    PlayClosingTransition();
    co_await WaitSeconds(TransitionTime);
    Engine::Current().RequestSceneLoad(index);
}

void LoadSceneThroughLoader(const std::string& scene) {
    if (auto* loader = FindObjectOfType<LevelLoader>()) loader->LoadScene(scene);
    else Engine::Current().RequestSceneLoad(scene);
}

}  // namespace pd
