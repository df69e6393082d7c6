// One of the three battle buttons (attack, shield, skill). A press costs stamina and locks the
// button for its reload time, shown by a shrinking overlay; a marker warns while stamina is
// below the cost; an attack cannot be made behind a raised shield. A keyboard key presses it too.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class MyCharacterController;

class MyCharacterAttackButton : public Script {
public:
    std::string attackButtonType;  // "attack", "shield" or "skill"
    float attackButtonReloadTime = 0;
    int32_t attackButtonStaminaCost = 0;
    bool canAttack = false;
    Ref<UIImage> attackButtonReloadImage;
    Ref<SceneObject> noStaminaImage;
    bool loadOnStart = false;
    Key attackPC;
    Ref<MyCharacterController> myCharacterController;
    static void Describe(TypeBuilder<MyCharacterAttackButton>& t);

    void Start() override;
    void Update() override;
    void AttackButtonClicked();

private:
    Routine AttackButtonReloadTime();
    Routine StaminaCheckerDelay();
};

}  // namespace pd
