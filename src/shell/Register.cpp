/*
 * Adds the shell's script types to the registry, each under a string equal to its class name. A
 * further script needs both its include above and its own line here.
 */
#include "ApplicationTargetFrameRate.h"
#include "LevelLoader.h"
#include "QuitOnEscape.h"
#include "SFXManager.h"
#include "SFXMusicManager.h"
#include "SFXMusicManagerMainMenu.h"
#include "SFXMusicManagerMainMenuDestroyer.h"
#include "WindowToggle.h"

namespace pd {

void RegisterShellScripts(TypeRegistry& registry) {
    registry.Add<LevelLoader>("LevelLoader");
    registry.Add<ApplicationTargetFrameRate>("ApplicationTargetFrameRate");
    registry.Add<SFXManager>("SFXManager");
    registry.Add<SFXMusicManager>("SFXMusicManager");
    registry.Add<SFXMusicManagerMainMenu>("SFXMusicManagerMainMenu");
    registry.Add<SFXMusicManagerMainMenuDestroyer>("SFXMusicManagerMainMenuDestroyer");
    // Scripts written wholly in a header, like this one, are registered in the same way.
    registry.Add<QuitOnEscape>("QuitOnEscape");
    registry.Add<WindowToggle>("WindowToggle");
}

}  // namespace pd
