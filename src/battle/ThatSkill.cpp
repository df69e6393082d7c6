/*
 * Runs one cast of a skill. PlaySkill stores the caster and the damage, then starts two
 * independent routines, one for the hit and one for the effect, and books the object's removal.
 */
#include "ThatSkill.h"

#include "EnemyController.h"
#include "MyCharacterController.h"
#include "MyCharacterEffects.h"

namespace pd {

void ThatSkill::Describe(TypeBuilder<ThatSkill>& t) {
    t.Field("skillKeyCode", &ThatSkill::skillKeyCode)
        .Field("skillEffectTemplate", &ThatSkill::skillEffectTemplate)
        .Field("timeToPlayEffect", &ThatSkill::timeToPlayEffect)
        .Field("damage", &ThatSkill::damage)
        .Field("timeToDamage", &ThatSkill::timeToDamage)
        .Field("skillObjects", &ThatSkill::skillObjects);
}

void ThatSkill::PlaySkill(const std::string& whoCall, int32_t newDamage) {
    whoCalledSkill = whoCall;
    // Replaces the damage set on the template, and must come before the routines start because the
    // hit reads this field.
    damage = newDamage;
    StartRoutine(TimeDelayToDamage());
    StartRoutine(TimeDelayToPlayEffect());
    // Any other caller text gives -1, which leaves the drawing order alone; such a cast also hits
    // nobody.
    const int32_t order = whoCall == "player" ? kPlayerSkillOrder : whoCall == "enemy" ? kEnemySkillOrder : -1;
    if (order >= 0)
        for (const Ref<SceneObject>& o : skillObjects)
            if (o)
                if (auto* display = o->GetComponent<SpriteDisplay>()) display->order = order;
    Destroy(sceneObject(), 5);
}

Routine ThatSkill::TimeDelayToDamage() {
    co_await WaitSeconds(timeToDamage);
    // Both fighters are looked up after the wait, so the check below sees their health at landing.
    // A fallen caster cancels the hit too.
    auto* player = FindObjectOfType<MyCharacterController>();
    auto* enemy = FindObjectOfType<EnemyController>();
    // The landing check: a fighter who fell while the skill was in flight takes no further hit.
    if (!player || !enemy || player->health <= 0 || enemy->health <= 0) co_return;
    if (whoCalledSkill == "player") enemy->EnemyGetHit(damage);
    else if (whoCalledSkill == "enemy") player->GetHit(damage, false);
}

Routine ThatSkill::TimeDelayToPlayEffect() {
    co_await WaitSeconds(timeToPlayEffect);
    // The effect appears at the world origin, not at either fighter.
    SpawnEffect(skillEffectTemplate, {0, 0, 0});
}

}  // namespace pd
