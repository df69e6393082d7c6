/*
 * Drives the opponent through a duel. Start scales the template stats, gathers the components and
 * scene objects it works with, and launches one attack routine that loops while health lasts. The
 * routine waits, chooses a plain strike or a skill, and calls EnemyAttack or EnemyAttackSkill,
 * which pass the damage to the player or to the skills system. In the other direction EnemyGetHit
 * takes damage and, on the killing blow, calls CharacterDead, which books the win before handing
 * over to FinishBattle.
 */
#include "EnemyController.h"

#include "BattleEnd.h"
#include "EnemyCharacterEffects.h"
#include "EnemySkillsSystem.h"
#include "GUIProgressBar.h"
#include "MyCharacterController.h"
#include "ProgressBarSystem.h"
#include "characters/CharacterIdentification.h"
#include "shell/SFXManager.h"
#include "state/PrefKeys.h"

namespace pd {

void EnemyController::Describe(TypeBuilder<EnemyController>& t) {
    t.Field("health", &EnemyController::health)
        .Field("attackDamage", &EnemyController::attackDamage)
        .Field("attackReloadTime", &EnemyController::attackReloadTime)
        .Field("attackAnimationDelay", &EnemyController::attackAnimationDelay)
        .Field("healthBar", &EnemyController::healthBar)
        .Field("enemyType", &EnemyController::enemyType)
        .Field("enemyReward", &EnemyController::enemyReward);
}

// At level 5 the bonus is 10 * 5 - 20 = 30, so a template health of 100 becomes 130.
int32_t EnemyController::ScaledHealth(int32_t templateHealth, int32_t level) {
    return level > 2 ? WrapAdd(templateHealth, WrapSub(WrapMul(10, level), 20)) : templateHealth;
}

// At level 5 the bonus is 4 * 5 - 8 = 12, so a template damage of 10 becomes 22.
int32_t EnemyController::ScaledDamage(int32_t templateDamage, int32_t level) {
    return level > 2 ? WrapAdd(templateDamage, WrapSub(WrapMul(4, level), 8)) : templateDamage;
}

void EnemyController::Start() {
    const int32_t level = PlayerPrefs().GetInt(keys::enemyLevel);
    // The result overwrites the template value in the same field, so scaling twice would add the
    // bonus twice.
    health = ScaledHealth(health, level);
    attackDamage = ScaledDamage(attackDamage, level);

    animator = GetComponent<Animator>();
    enemyCharacterEffects = GetComponent<EnemyCharacterEffects>();
    characterIdentification = GetComponent<CharacterIdentification>();
    enemySkillsSystem = GetComponent<EnemySkillsSystem>();
    enemyHealthBar = FindBarWithTag("EnemyHealthBar");
    myCharacterController = FindObjectOfType<MyCharacterController>();
    sfxManager = FindObjectOfType<SFXManager>();

    // Health has to be scaled by now, because it becomes the bar's maximum.
    if (enemyHealthBar) {
        enemyHealthBar->SetDefaultValue(health);
        enemyHealthBar->ChangeProgressBar(health);
    }
    StartRoutine(EnemyAttackReloadTimeDelay());
    if (characterIdentification) {
        ShowSprite(FindWithTag("EnemyIcon"), characterIdentification->characterIcon);
        // The battle's background and ground belong to the opponent.
        ShowSprite(FindWithTag("GameSceneBG"), characterIdentification->characterBG);
        ShowSprite(FindWithTag("GameSceneGround"), characterIdentification->characterGround);
    }
}

bool EnemyController::PlayerAlive() const { return myCharacterController && myCharacterController->health > 0; }

Routine EnemyController::EnemyAttackReloadTimeDelay() {
    while (health > 0) {
        // A reload time of 2 s gives a wait between 1.4 and 2.6 s, drawn anew for each strike.
        co_await WaitSeconds(Random::Range(0.7f * attackReloadTime, 1.3f * attackReloadTime));
        // After the player's death the routine keeps waiting and never strikes again.
        if (health <= 0 || !PlayerAlive()) continue;
        // Without a skills system the strike is always a plain one, and no random number is drawn.
        const bool withSkill = enemySkillsSystem && Random::Range(0, 2) == 0;
        if (withSkill) {
            if (animator) animator->SetTrigger("skill");
            co_await WaitSeconds(0.3);
            if (sfxManager) sfxManager->PlayEnemyAttackSFX();
            co_await WaitSeconds(0.2);
            EnemyAttackSkill();
        } else {
            if (animator) animator->SetTrigger("attack");
            // The two waits add up to attackAnimationDelay, with the sound 0.2 s before the blow:
            // a delay of 0.5 s splits into 0.3 and 0.2.
            co_await WaitSeconds(attackAnimationDelay - 0.2);
            if (sfxManager) sfxManager->PlayEnemyAttackSFX();
            co_await WaitSeconds(0.2);
            EnemyAttack();
        }
    }
}

void EnemyController::EnemyAttack() {
    // Checked again at the moment of impact, since either fighter may have fallen during the
    // animation waits.
    if (health > 0 && PlayerAlive()) myCharacterController->GetHit(attackDamage, true);
}

void EnemyController::EnemyAttackSkill() {
    if (health > 0 && PlayerAlive() && enemySkillsSystem) enemySkillsSystem->AttackWithSkill(attackDamage);
}

void EnemyController::EnemyGetHit(int32_t damage) {
    if (health <= 0) return;  // a defeated enemy is booked once
    health = WrapSub(health, damage);
    if (animator) animator->SetTrigger("hit");
    // Health may be negative here; the bar clamps it to zero itself.
    if (enemyHealthBar) enemyHealthBar->ChangeProgressBar(health);
    if (enemyCharacterEffects) enemyCharacterEffects->PlayHitEffect();
    if (health <= 0) {
        health = 0;
        CharacterDead();
    }
}

void EnemyController::CharacterDead() {
    if (animator) animator->SetTrigger("death");
    if (enemyCharacterEffects) enemyCharacterEffects->PlayDestroyEffect();
    AddToStoredInt(keys::todayPlayerWin, 1);
    PlayerPrefs().SetString(keys::lastKilledEnemy, characterIdentification ? characterIdentification->characterKeyCode : "");
    AddToStoredInt(keys::totalWins, 1);
    AddToStoredInt(keys::enemyLevel, 1);
    if (sfxManager) sfxManager->PlayRandomDeathSFX();
    // The rank upload starts after the level is raised, so its score counts this win.
    FinishBattle(enemyReward, "win");
}

}  // namespace pd
