/*
 * Adds the roster's script type to the registry by name.
 */
#include "CurrentCharacterView.h"

namespace pd {

void RegisterRosterScripts(TypeRegistry& registry) { registry.Add<CurrentCharacterView>("CurrentCharacterView"); }

}  // namespace pd
