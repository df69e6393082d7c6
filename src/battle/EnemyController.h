// The opponent in a battle. At start it grows with the enemy level and dresses the battle with its
// background, ground and icon; then it strikes at random intervals, sometimes with its skill.
// Its death books the won battle.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class MyCharacterController;
class EnemyCharacterEffects;
class GUIProgressBar;
class CharacterIdentification;
class EnemySkillsSystem;
class SFXManager;
class ProgressBarSystem;

class EnemyController : public Script {
public:
    int32_t health = 0;
    int32_t attackDamage = 0;
    float attackReloadTime = 0;
    float attackAnimationDelay = 0;
    Ref<ProgressBarSystem> healthBar;
    std::string enemyType;
    int32_t enemyReward = 0;

    Ref<Animator> animator;
    Ref<MyCharacterController> myCharacterController;
    Ref<EnemyCharacterEffects> enemyCharacterEffects;
    Ref<GUIProgressBar> enemyHealthBar;
    Ref<CharacterIdentification> characterIdentification;
    Ref<EnemySkillsSystem> enemySkillsSystem;
    Ref<SFXManager> sfxManager;

    static void Describe(TypeBuilder<EnemyController>& t);

    // Template health and damage at enemy level L: +10 health and +4 damage per level from 3 on.
    static int32_t ScaledHealth(int32_t templateHealth, int32_t level);
    static int32_t ScaledDamage(int32_t templateDamage, int32_t level);

    void Start() override;
    void EnemyGetHit(int32_t damage);
    void EnemyAttack();
    void EnemyAttackSkill();
    void CharacterDead();

private:
    Routine EnemyAttackReloadTimeDelay();
    bool PlayerAlive() const;
};

}  // namespace pd
