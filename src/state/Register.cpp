/*
 * Adds the state scripts, namely first-run defaults, wallet and firework, to the registry under
 * their class names.
 */
#include "CurrencyManager.h"
#include "DefaultDataLoadSystem.h"
#include "GUIVisualEffectManager.h"

namespace pd {

void RegisterStateScripts(TypeRegistry& registry) {
    registry.Add<DefaultDataLoadSystem>("DefaultDataLoadSystem");
    registry.Add<CurrencyManager>("CurrencyManager");
    registry.Add<GUIVisualEffectManager>("GUIVisualEffectManager");
}

}  // namespace pd
