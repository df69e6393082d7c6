/*
 * Runs the player's fighter. Start turns the template stats into battle values, fills the bars and
 * starts stamina regeneration. The battle buttons call the three ButtonClicked methods and then
 * charge the cost through UseStamina: an attack hits the enemy directly, a skill goes through the
 * skills manager, and a shield raises isShield for a time. Damage arrives in GetHit, and the hit
 * that empties health sets isDead and calls CharacterDeath. From then on isDead turns away further
 * hits and button actions.
 */
#include "MyCharacterController.h"

#include "BattleEnd.h"
#include "EnemyController.h"
#include "GUIProgressBar.h"
#include "MyCharacterEffects.h"
#include "SkillsManager.h"
#include "characters/CharacterIdentification.h"
#include "components/CharacterComponentsSystem.h"
#include "outcome/GameSceneEndWindowManager.h"
#include "shell/SFXManager.h"
#include "state/PrefKeys.h"

namespace pd {

void MyCharacterController::Describe(TypeBuilder<MyCharacterController>& t) {
    t.Field("attackReloadTime", &MyCharacterController::attackReloadTime)
        .Field("shieldReloadTime", &MyCharacterController::shieldReloadTime)
        .Field("health", &MyCharacterController::health)
        .Field("attackDamage", &MyCharacterController::attackDamage)
        .Field("maxStamina", &MyCharacterController::maxStamina)
        .Field("staminaRegeneration", &MyCharacterController::staminaRegeneration)
        .Field("skillKeyCode", &MyCharacterController::skillKeyCode)
        .Field("skillDamageMultiplayer", &MyCharacterController::skillDamageMultiplayer)
        .Method("AttackButtonClicked", &MyCharacterController::AttackButtonClicked)
        .Method("ShieldButtonClicked", &MyCharacterController::ShieldButtonClicked)
        .Method("SkillButtonClicked", &MyCharacterController::SkillButtonClicked);
}

namespace {
// The preference key is the character's key code followed by the suffix, so each character has its
// own upgrade levels.
int32_t Level(const std::string& keyCode, const std::string& suffix) { return PlayerPrefs().GetInt(keyCode + suffix); }
}  // namespace

// Leaves base untouched and returns the results. Base health 100, health level 4 and a boost of 15
// give 100 + 5 * 4 + 15 = 135; damage gains 1 per level and stamina 2, with no boost for stamina.
MyCharacterController::BattleValues MyCharacterController::ComputeBattleValues(const MyCharacterController& base,
                                                                               const std::string& keyCode,
                                                                               int32_t healthBoost, int32_t damageBoost) {
    BattleValues v;
    v.health = WrapAdd(WrapAdd(base.health, WrapMul(5, Level(keyCode, keys::healthLvl))), healthBoost);
    v.attackDamage = WrapAdd(WrapAdd(base.attackDamage, Level(keyCode, keys::damageLvl)), damageBoost);
    v.maxStamina = WrapAdd(base.maxStamina, WrapMul(2, Level(keyCode, keys::staminaLvl)));
    return v;
}

// Super power level 2, multiplier 2 and attack damage 20 give 3 * 2 + 2 * 20 = 46. After Start,
// attackDamage already holds the upgrades and boosts, so they are multiplied too.
int32_t MyCharacterController::SkillDamage() const {
    const std::string keyCode = characterIdentification ? characterIdentification->characterKeyCode : "";
    return WrapAdd(WrapMul(3, Level(keyCode, keys::superPowerLvl)), WrapMul(skillDamageMultiplayer, attackDamage));
}

void MyCharacterController::Start() {
    animator = GetComponent<Animator>();
    myCharacterEffects = GetComponent<MyCharacterEffects>();
    characterIdentification = GetComponent<CharacterIdentification>();
    characterComponentsSystem = GetComponent<CharacterComponentsSystem>();
    skillsManager = FindObjectOfType<SkillsManager>();
    enemyController = FindObjectOfType<EnemyController>();
    playerHealthBar = FindBarWithTag("PlayerHealthBar");
    staminaBar = FindBarWithTag("PlayerStaminaBar");
    sfxManager = FindObjectOfType<SFXManager>();

    const std::string keyCode = characterIdentification ? characterIdentification->characterKeyCode : "";
    CharacterComponentsSystem* components = characterComponentsSystem.get();
    const int32_t healthBoost = components ? components->CountHealtBoost() : 0;  // health first, then damage
    const int32_t damageBoost = components ? components->CountDamageBoost() : 0;
    // This object serves as its own template, and the results then overwrite the same fields, so
    // computing twice would add the bonuses twice.
    const BattleValues v = ComputeBattleValues(*this, keyCode, healthBoost, damageBoost);
    health = v.health;
    attackDamage = v.attackDamage;
    maxStamina = v.maxStamina;

    if (playerHealthBar) {
        playerHealthBar->SetDefaultValue(health);
        playerHealthBar->ChangeProgressBar(health);
    }
    if (staminaBar) {
        staminaBar->SetDefaultValue(maxStamina);
        staminaBar->ChangeProgressBar(maxStamina);
    }
    stamina = maxStamina;
    if (characterIdentification) ShowSprite(FindWithTag("PlayerIcon"), characterIdentification->characterIcon);
    StartRoutine(StaminaRegeneratorDelay());
}

Routine MyCharacterController::StaminaRegeneratorDelay() {
    while (health > 0) {
        co_await WaitSeconds(1);
        // The 64-bit sum cannot overflow before the cap is applied: 95 + 10 with a maximum of 100
        // becomes 100.
        const int64_t regained = int64_t(stamina) + staminaRegeneration;
        stamina = regained > maxStamina ? maxStamina : static_cast<int32_t>(regained);
        if (staminaBar) staminaBar->ChangeProgressBar(stamina);
    }
}

// Does not check the balance itself; the attack button refuses a press when stamina is below the
// cost.
void MyCharacterController::UseStamina(int32_t value) {
    stamina = WrapSub(stamina, value);
    if (staminaBar) staminaBar->ChangeProgressBar(stamina);
}

void MyCharacterController::CountDamage() {
    // Day and lifetime damage grow by the battle damage, for a plain attack and for a skill.
    AddToStoredInt(keys::todayPlayerDamage, attackDamage);
    AddToStoredInt(keys::totalDamage, attackDamage);
}

void MyCharacterController::AttackButtonClicked() {
    if (isDead) return;
    // The swing plays even with no living enemy, while damage, counters and sound need one.
    if (animator) animator->SetTrigger("attack");
    EnemyController* enemy = enemyController.get();
    if (!enemy || enemy->health <= 0) return;
    // On the killing blow this call runs the enemy's whole death, FinishBattle included, before
    // CountDamage adds the hit to the totals.
    enemy->EnemyGetHit(attackDamage);
    CountDamage();
    if (sfxManager) sfxManager->PlayRandomSwordSFX();
}

void MyCharacterController::SkillButtonClicked() {
    EnemyController* enemy = enemyController.get();
    if (isDead || !enemy || enemy->health <= 0) return;
    const int32_t damage = SkillDamage();
    if (skillsManager) skillsManager->PlaySkill(skillKeyCode, "player", damage);
    CountDamage();
    if (sfxManager) sfxManager->PlayRandomSwordSFX();
}

void MyCharacterController::ShieldButtonClicked() {
    if (isDead) return;
    if (animator) animator->SetTrigger("shield");
    StartRoutine(ShieldReloadTimeDelay());
    if (sfxManager) sfxManager->PlayShieldSFX();
}

// With a shield time of 2 s, presses at 0 s and 1.5 s leave the shield up until 2 s; the second
// timer then finds it already down.
Routine MyCharacterController::ShieldReloadTimeDelay() {
    // Each shield press has its own timer; the first to run out lowers the shield.
    isShield = true;
    co_await WaitSeconds(shieldReloadTime);
    isShield = false;
}

// A shielded hit is dropped whole, with no damage, bar change or effect.
void MyCharacterController::GetHit(int32_t damage, bool withEffect) {
    if (isShield || isDead) return;
    health = WrapSub(health, damage);
    if (playerHealthBar) playerHealthBar->ChangeProgressBar(health);
    if (withEffect && myCharacterEffects) myCharacterEffects->PlayHitEffect();
    if (health <= 0) {
        health = 0;
        // Set before CharacterDeath, so a hit that arrives during or after the death handling
        // cannot finish the battle a second time.
        isDead = true;
        CharacterDeath();
    }
}

// Unlike a win, a loss pays a fixed number of coins and leaves the enemy level as it is.
void MyCharacterController::CharacterDeath() {
    if (animator) animator->SetTrigger("death");
    if (myCharacterEffects) myCharacterEffects->PlayDestroyEffect();
    if (sfxManager) sfxManager->PlayRandomDeathSFX();
    FinishBattle(GameSceneEndWindowManager::kLossCoins, "lose");
}

}  // namespace pd
