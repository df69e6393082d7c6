// Places both fighters when the battle scene is created: the opponent named in the data box,
// then the player's current character, each copied from its template under the battle map at
// the spot the template stands on.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class CharactersLoaderSystem : public Script {
public:
    Ref<SceneObject> mapObject;
    static void Describe(TypeBuilder<CharactersLoaderSystem>& t);
    void Awake() override;

private:
    void LoadEnemyCharacter();
    void LoadPlayerCharacter();
    void Place(const Template& fighter, const std::string& who);
};

}  // namespace pd
