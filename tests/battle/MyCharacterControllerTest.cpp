// The player's fighter: battle values, stamina, attack, skill, shield, hits and the lost battle.
#include "battle/MyCharacterEffects.h"
#include "components/CharacterComponentsSystem.h"
#include "components/ThatComponent.h"
#include "outcome/GameSceneEndWindowManager.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

class MyCharacterControllerTest : public BattleFixture {};

TEST_F(MyCharacterControllerTest, WithoutUpgradesTheFighterHasItsTemplateValues) {
    Enter();
    Calm();
    player->health = 100;
    player->attackDamage = 10;
    player->maxStamina = 50;
    Start();
    EXPECT_EQ(player->health, 100);
    EXPECT_EQ(player->attackDamage, 10);
    EXPECT_EQ(player->maxStamina, 50);
    // Stamina is never set here; the fighter fills it to the maximum when the battle starts.
    EXPECT_EQ(player->stamina, 50);
    EXPECT_EQ(BarText("PlayerHealthBar"), "100 / 100");
    EXPECT_EQ(BarText("PlayerStaminaBar"), "50 / 50");
}

TEST_F(MyCharacterControllerTest, UpgradeLevelsAndOwnedComponentsRaiseTheBattleValues) {
    // Preferences are written before the battle is entered, and ownership of a component is a
    // preference too, stored under its own key code.
    world.prefs().SetInt("player_01_healthLvl", 4);
    world.prefs().SetInt("player_01_damageLvl", 3);
    world.prefs().SetInt("player_01_staminaLvl", 2);
    world.prefs().SetInt("comp_test_health", 1);
    Enter("enemy_04", "player_01");
    Calm();
    // One owned health item of 20 and one damage item that is not owned.
    SceneObject healthItem("HealthItem"), damageItem("DamageItem");
    healthItem.AddComponentInstance(MakeComponent<ThatComponent>());
    damageItem.AddComponentInstance(MakeComponent<ThatComponent>());
    auto* h = healthItem.GetComponent<ThatComponent>();
    h->componentKeyCode = "comp_test_health";
    h->boostType = "health";
    h->boostAmount = 20;
    auto* d = damageItem.GetComponent<ThatComponent>();
    d->componentKeyCode = "comp_test_damage";
    d->boostType = "damage";
    // This item is not owned. If its 7 were counted, the damage below would be 20 instead of 13.
    d->boostAmount = 7;
    player->GetComponent<CharacterComponentsSystem>()->characterComponents = {Template(&healthItem, ""), Template(&damageItem, "")};
    player->health = 100;
    player->attackDamage = 10;
    player->maxStamina = 50;
    Start();
    // The template's 100 gains 20 from the four health levels and 20 from the owned item. Damage
    // is 10 plus 3 for three levels, and stamina is 50 plus 4 for two levels.
    EXPECT_EQ(player->health, 140);
    EXPECT_EQ(player->attackDamage, 13);
    EXPECT_EQ(player->maxStamina, 54);
    EXPECT_EQ(BarText("PlayerHealthBar"), "140 / 140");
    EXPECT_EQ(BarText("PlayerStaminaBar"), "54 / 54");
}

TEST_F(MyCharacterControllerTest, TheSkillDealsItsDamageLaterAndCountsTheBattleDamage) {
    world.prefs().SetInt("player_02_superPowerLvl", 5);
    Enter();
    Calm();
    player->attackDamage = 13;
    player->skillDamageMultiplayer = 2;
    enemy->health = 500;
    Start();
    player->SkillButtonClicked();
    EXPECT_EQ(enemy->health, 500);  // the skill lands after its own delay
    // The counters move when the button is pressed, not when the skill lands, and they take the
    // plain attack damage of 13 rather than the skill's 41.
    EXPECT_EQ(Int("_today_player_damage"), 13);
    EXPECT_EQ(Int("_totalDamage"), 13);
    world.Run(1);
    // 41 is the attack damage of 13 times the multiplier of 2, which is 26, plus 15 for skill
    // level 5.
    EXPECT_EQ(enemy->health, 500 - 41);
}

TEST_F(MyCharacterControllerTest, AnAttackOnADefeatedEnemyOnlyPlaysTheAnimation) {
    Enter();
    Calm();
    Start();
    // Health is written directly, so no defeat is booked and the battle goes on.
    // AttackButtonClicked must look at the enemy's health itself.
    enemy->health = 0;
    player->AttackButtonClicked();
    EXPECT_EQ(Count("attack", player->animator.get()), 1);
    EXPECT_EQ(Int("_totalDamage"), 0);
    // An attack may play any of the three sword sounds, so silence has to be checked over their
    // sum.
    EXPECT_EQ(world.audio().CountPlayed("sounds/sword_1.wav") + world.audio().CountPlayed("sounds/sword_2.wav") +
                  world.audio().CountPlayed("sounds/sword_3.wav"),
              0);
}

TEST_F(MyCharacterControllerTest, ARaisedShieldIgnoresHitsAndSkillsUntilTheFirstTimerRunsOut) {
    Enter();
    Calm();
    // The first press covers seconds 0 to 1. The second, at 0.5, does not extend it: if it did,
    // the shield would still stand at 1.01, where the last part of the test expects it to be down.
    player->shieldReloadTime = 1;
    Start();
    const int32_t full = player->health;
    player->ShieldButtonClicked();
    world.Run(0.5);
    player->ShieldButtonClicked();  // a second press while the first still runs
    // Hit effects carry an Animator, so an unchanged number of animators means none was created.
    const size_t objectsBefore = world.engine().FindObjectsOfType<Animator>().size();
    // Both values of the second argument are tried, because the shield has to stop a hit in either
    // form.
    player->GetHit(30, true);
    player->GetHit(30, false);
    EXPECT_EQ(player->health, full);
    EXPECT_EQ(Bar("PlayerHealthBar")->progressBar->fillAmount, 1.0f);
    EXPECT_EQ(world.engine().FindObjectsOfType<Animator>().size(), objectsBefore);  // no hit effect
    // The second press still plays its sound, although it adds no time to the shield.
    EXPECT_EQ(world.audio().CountPlayed("sounds/shield.wav"), 2);
    world.Run(0.51);  // the first shield's second is over
    EXPECT_FALSE(player->isShield);
    player->GetHit(30, false);
    EXPECT_EQ(player->health, full - 30);
}

TEST_F(MyCharacterControllerTest, StaminaRegeneratesEverySecondUpToTheMaximum) {
    Enter();
    Calm();
    player->maxStamina = 50;
    player->staminaRegeneration = 5;
    Start();
    world.Run(1);
    EXPECT_EQ(player->stamina, 50);  // a tick at full stamina stays at the maximum
    player->UseStamina(7);
    EXPECT_EQ(BarText("PlayerStaminaBar"), "43 / 50");
    world.Run(1);
    // 43 plus one tick of 5 is 48. The next tick would give 53 and is cut to the maximum of 50.
    EXPECT_EQ(player->stamina, 48);
    world.Run(1);
    EXPECT_EQ(player->stamina, 50);
}

TEST_F(MyCharacterControllerTest, AHitOfExactlyTheRemainingHealthLosesTheBattle) {
    world.prefs().SetInt("_coins", 10);
    Enter();
    Calm();
    Start();
    // Read after Start, so it is the final battle value; a hit of exactly this size takes health
    // to 0 and has to count as death.
    const int32_t remaining = player->health;
    player->GetHit(remaining, true);
    EXPECT_TRUE(player->isDead);
    EXPECT_EQ(player->health, 0);
    EXPECT_EQ(BarText("PlayerHealthBar"), "0 / " + std::to_string(remaining));
    EXPECT_EQ(Count("death", player->animator.get()), 1);
    // A lost battle still pays 3 coins, 10 + 3 = 13, and counts as a battle. Enemy level and wins
    // stay as they were.
    EXPECT_EQ(Int("_coins"), 13);
    EXPECT_EQ(Int("_totalBattles"), 1);
    EXPECT_EQ(Int("_enemyLevel"), 0);
    EXPECT_EQ(Int("_totalWins"), 0);

    // Dead: no action changes anything on the fighter any more.
    player->AttackButtonClicked();
    player->ShieldButtonClicked();
    player->SkillButtonClicked();
    EXPECT_EQ(Count("attack", player->animator.get()), 0);
    EXPECT_FALSE(player->isShield);
    const int32_t stamina = player->stamina;
    world.Run(3);
    EXPECT_EQ(player->stamina, stamina);  // regeneration ended with the fighter
}

}  // namespace
}  // namespace pd::test
