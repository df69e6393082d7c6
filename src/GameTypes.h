// Registers every component and script type the content can name: the engine's built-in
// components and each subsystem's scripts.
#pragma once

namespace pd {
class TypeRegistry;
void RegisterGameTypes(TypeRegistry& registry);
}  // namespace pd
