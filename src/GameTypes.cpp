/*
 * Fills a type registry in one call, handing the same registry first to the built-in components
 * and then to one registration function per script group.
 */
#include "GameTypes.h"

#include "platform/BuiltinComponents.h"
#include "platform/TypeRegistry.h"

namespace pd {

// Declared here without a header, so each name and parameter list must match its definition or
// linking fails.
void RegisterStateScripts(TypeRegistry& registry);
void RegisterCharacterScripts(TypeRegistry& registry);
void RegisterBattleScripts(TypeRegistry& registry);
void RegisterOutcomeScripts(TypeRegistry& registry);
void RegisterComponentScripts(TypeRegistry& registry);
void RegisterRosterScripts(TypeRegistry& registry);
void RegisterShellScripts(TypeRegistry& registry);

void RegisterGameTypes(TypeRegistry& registry) {
    RegisterBuiltinComponents(registry);
    RegisterStateScripts(registry);
    RegisterCharacterScripts(registry);
    RegisterBattleScripts(registry);
    RegisterOutcomeScripts(registry);
    RegisterComponentScripts(registry);
    RegisterRosterScripts(registry);
    RegisterShellScripts(registry);
}

}  // namespace pd
