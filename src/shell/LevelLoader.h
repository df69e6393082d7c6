// Every change of scene goes through here: the closing transition plays on the scene's overlay
// first, and only then the next scene replaces this one.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class LevelLoader : public Script {
public:
    Ref<Animator> Transition;
    float TransitionTime = 0;
    static void Describe(TypeBuilder<LevelLoader>& t);

    void LoadScene(const std::string& scene);
    void LoadSceneWithOwnTime(const std::string& scene, float time);
    void LoadSceneByIndex(int32_t index);
    void ReloadCurrentScene();
    std::string GetCurrentSceneName() const;
    int GetCurrentSceneIndex() const;

private:
    Routine LoadSceneTime(std::string scene);
    Routine LoadSceneOwnTime(float time, std::string scene);
    Routine LoadSceneTimeByIndex(int32_t index);
    void PlayClosingTransition();
};

// Asks the scene's loader for a scene; without a loader the scene changes at the end of the frame.
void LoadSceneThroughLoader(const std::string& scene);

}  // namespace pd
