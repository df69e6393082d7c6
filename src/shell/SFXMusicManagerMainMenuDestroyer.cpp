/*
 * Destroys the menu music's object when the active scene is "PreGameScene"; that object survives
 * scene loads and would otherwise play on.
 */
#include "SFXMusicManagerMainMenuDestroyer.h"

#include "LevelLoader.h"
#include "SFXMusicManagerMainMenu.h"

namespace pd {

void SFXMusicManagerMainMenuDestroyer::Awake() {
    auto* loader = FindObjectOfType<LevelLoader>();
    const std::string scene = loader ? loader->GetCurrentSceneName() : Engine::Current().activeSceneName();
    if (scene != "PreGameScene") return;
    if (auto* music = FindObjectOfType<SFXMusicManagerMainMenu>()) Destroy(music->sceneObject());
}

}  // namespace pd
