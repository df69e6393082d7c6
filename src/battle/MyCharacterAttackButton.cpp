/*
 * Turns a click or a key press into one of the fighter's three actions. Both inputs go through
 * AttackButtonClicked, which checks the reload lock and the stamina, calls the fighter, pays the
 * cost and starts the reload routine. That routine holds canAttack false until its countdown ends.
 * A second routine, started once, keeps the low-stamina marker up to date.
 */
#include "MyCharacterAttackButton.h"

#include "MyCharacterController.h"

namespace pd {

void MyCharacterAttackButton::Describe(TypeBuilder<MyCharacterAttackButton>& t) {
    t.Field("attackButtonType", &MyCharacterAttackButton::attackButtonType)
        .Field("attackButtonReloadTime", &MyCharacterAttackButton::attackButtonReloadTime)
        .Field("attackButtonStaminaCost", &MyCharacterAttackButton::attackButtonStaminaCost)
        .Field("attackButtonReloadImage", &MyCharacterAttackButton::attackButtonReloadImage)
        .Field("noStaminaImage", &MyCharacterAttackButton::noStaminaImage)
        .Field("loadOnStart", &MyCharacterAttackButton::loadOnStart)
        .Field("attackPC", &MyCharacterAttackButton::attackPC)
        .Method("AttackButtonClicked", &MyCharacterAttackButton::AttackButtonClicked);
}

void MyCharacterAttackButton::Start() {
    // Without loadOnStart the button begins locked and serves one full reload first.
    if (loadOnStart) canAttack = true;
    else StartRoutine(AttackButtonReloadTime());
    myCharacterController = FindObjectOfType<MyCharacterController>();
    StartRoutine(StaminaCheckerDelay());
    // A character without a skill has no skill button.
    if (attackButtonType == "skill" && myCharacterController && myCharacterController->skillKeyCode.empty())
        sceneObject()->SetActive(false);
}

void MyCharacterAttackButton::Update() {
    if (!attackPC.name.empty() && GetInput().GetKeyDown(attackPC.name)) AttackButtonClicked();
}

void MyCharacterAttackButton::AttackButtonClicked() {
    MyCharacterController* fighter = myCharacterController.get();
    if (!canAttack || !fighter || fighter->stamina < attackButtonStaminaCost) return;
    if (attackButtonType == "attack") {
        // Returning here skips the cost and the reload, so a blocked attack leaves the button
        // ready.
        if (fighter->isShield) return;  // no attack behind a raised shield
        fighter->AttackButtonClicked();
    } else if (attackButtonType == "shield") {
        fighter->ShieldButtonClicked();
    } else if (attackButtonType == "skill") {
        fighter->SkillButtonClicked();
    } else {
        return;
    }
    // The fighter reports nothing back, so the cost and the reload apply even if it ignored the
    // action, for instance because the enemy is already down.
    fighter->UseStamina(attackButtonStaminaCost);
    StartRoutine(AttackButtonReloadTime());
}

Routine MyCharacterAttackButton::AttackButtonReloadTime() {
    canAttack = false;
    if (attackButtonReloadImage) attackButtonReloadImage->fillAmount = 1;
    float remaining = attackButtonReloadTime;
    while (remaining > 0) {
        remaining -= DeltaTime();
        // With a reload time of 2 s and 0.5 s left the overlay covers 0.25; the last step can pass
        // zero, hence the clamp.
        if (attackButtonReloadImage) attackButtonReloadImage->fillAmount = std::max(0.0f, remaining / attackButtonReloadTime);
        co_await WaitSeconds(0.01);
    }
    if (attackButtonReloadImage) attackButtonReloadImage->fillAmount = 0;
    canAttack = true;
}

Routine MyCharacterAttackButton::StaminaCheckerDelay() {
    for (;;) {
        co_await WaitSeconds(0.1);
        MyCharacterController* fighter = myCharacterController.get();
        if (noStaminaImage && fighter) noStaminaImage->SetActive(fighter->stamina < attackButtonStaminaCost);
    }
}

}  // namespace pd
