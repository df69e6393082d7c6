// The player's fighter in a battle. At start its template values grow with the character's
// upgrade levels and worn components; in the battle it spends and regains stamina, attacks,
// raises its shield, casts its skill and takes hits; its death books the lost battle.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class SkillsManager;
class EnemyController;
class MyCharacterEffects;
class GUIProgressBar;
class CharacterIdentification;
class SFXManager;
class CharacterComponentsSystem;

class MyCharacterController : public Script {
public:
    float attackReloadTime = 0;
    float shieldReloadTime = 0;
    int32_t health = 0;
    int32_t attackDamage = 0;
    int32_t maxStamina = 0;
    int32_t stamina = 0;
    int32_t staminaRegeneration = 0;
    bool isShield = false;
    std::string skillKeyCode;
    int32_t skillDamageMultiplayer = 0;
    bool isDead = false;

    Ref<Animator> animator;
    Ref<SkillsManager> skillsManager;
    Ref<EnemyController> enemyController;
    Ref<MyCharacterEffects> myCharacterEffects;
    Ref<GUIProgressBar> playerHealthBar;
    Ref<GUIProgressBar> staminaBar;
    Ref<CharacterIdentification> characterIdentification;
    Ref<SFXManager> sfxManager;
    Ref<CharacterComponentsSystem> characterComponentsSystem;

    static void Describe(TypeBuilder<MyCharacterController>& t);

    // The battle values of a character: template values plus upgrade levels and component boosts.
    struct BattleValues {
        int32_t health, attackDamage, maxStamina;
    };
    static BattleValues ComputeBattleValues(const MyCharacterController& base, const std::string& keyCode,
                                            int32_t healthBoost, int32_t damageBoost);
    // 3 x the super power level + skillDamageMultiplayer x the battle damage; the level is read now.
    int32_t SkillDamage() const;

    void Start() override;
    void UseStamina(int32_t value);
    void AttackButtonClicked();
    void ShieldButtonClicked();
    void SkillButtonClicked();
    void GetHit(int32_t damage, bool withEffect);

private:
    Routine StaminaRegeneratorDelay();
    Routine ShieldReloadTimeDelay();
    void CharacterDeath();
    void CountDamage();
};

}  // namespace pd
