// The main menu's picture of the chosen character: its menu figure standing on the menu, over the
// character's own background.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class CurrentCharacterView : public Script {
public:
    Ref<SceneObject> figureParent;  // where the figure stands
    Ref<SceneObject> background;    // a sprite display or image that shows the character's background
    Ref<SceneObject> ground;        // and one that shows its ground
    static void Describe(TypeBuilder<CurrentCharacterView>& t);
    void Start() override;
};

}  // namespace pd
