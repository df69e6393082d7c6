// Skills of both sides: cast by key code, drawn in front or behind, landing after their delay
// only while both fighters stand.
#include "battle/EnemySkillsSystem.h"
#include "battle/SkillsManager.h"
#include "battle/ThatSkill.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

class SkillsTest : public BattleFixture {
protected:
    // The object that holds the skills in the scene; casts become its children.
    SkillsManager* Skills() { return world.engine().FindObjectOfType<SkillsManager>(); }
    // Lists every skill object still in the scene. A skill that has already landed stays in the
    // list until its five seconds are over.
    std::vector<ThatSkill*> InFlight() { return world.engine().FindObjectsOfType<ThatSkill>(); }
};

TEST_F(SkillsTest, APlayerSkillInFlightIsDroppedWhenAPlainAttackKillsTheEnemy) {
    world.prefs().SetInt("_totalDamage", 1);
    Enter();
    Calm();
    enemy->health = 25;
    player->attackDamage = 10;
    Start();
    // The skill is cast first and is still on its way when the attacks follow. They take the enemy
    // from 25 to 15, to 5 and then to 0, so the win is booked before the skill can land.
    player->SkillButtonClicked();
    player->AttackButtonClicked();
    player->AttackButtonClicked();
    player->AttackButtonClicked();
    ASSERT_EQ(enemy->health, 0);
    world.Run(1);
    // The world has run past the landing by now. A skill that still hit the fallen enemy could
    // book a second win, which each of these counters would show.
    EXPECT_EQ(Int("_enemyLevel"), 1);
    EXPECT_EQ(Int("_totalWins"), 1);
    EXPECT_EQ(Int("_totalBattles"), 1);
}

TEST_F(SkillsTest, APlayerWhoFallsWhileTheSkillFliesWinsNothing) {
    Enter();
    Calm();
    Start();
    player->SkillButtonClicked();
    // The player falls after the cast, so the skill has to check its caster when it lands and not
    // only when it is cast. The one battle counted below is the lost one.
    player->GetHit(player->health, false);
    const int32_t health = enemy->health;
    world.Run(1);
    EXPECT_EQ(enemy->health, health);
    EXPECT_EQ(Int("_enemyLevel"), 0);
    EXPECT_EQ(Int("_totalBattles"), 1);
}

TEST_F(SkillsTest, AnEnemySkillLandingOnARaisedShieldDealsNothing) {
    Enter("enemy_01");
    Calm();
    Start();
    const int32_t health = player->health;
    enemy->GetComponent<EnemySkillsSystem>()->AttackWithSkill(20);
    // The shield goes up after the enemy's cast. The blow is stopped all the same, so what counts
    // is the shield at the moment of landing.
    player->ShieldButtonClicked();
    world.Run(0.7);
    EXPECT_EQ(player->health, health);
    enemy->GetComponent<EnemySkillsSystem>()->AttackWithSkill(20);
    world.Run(1.5);  // the shield is down now
    EXPECT_EQ(player->health, health - 20);
}

TEST_F(SkillsTest, BothSidesDrawTheSameSkillInFrontOrBehindAndItLeavesAfterFiveSeconds) {
    Enter();
    Calm();
    Start();
    // Both casts use the same template and deal 0 damage. The sprite order therefore has to come
    // from who cast the skill: 5 for the player and 50 for the enemy.
    Skills()->PlaySkill("skill_bomb", "player", 0);
    Skills()->PlaySkill("skill_bomb", "enemy", 0);
    auto skills = InFlight();
    ASSERT_EQ(skills.size(), 2u);
    for (ThatSkill* s : skills) {
        EXPECT_EQ(s->sceneObject()->parent(), Skills()->sceneObject());
        for (auto& o : s->skillObjects)
            EXPECT_EQ(o->GetComponent<SpriteDisplay>()->order, s->whoCalledSkill == "player" ? 5 : 50);
    }
    world.Run(4.9);
    EXPECT_EQ(InFlight().size(), 2u);
    world.Run(0.2);
    EXPECT_TRUE(InFlight().empty());
}

TEST_F(SkillsTest, AnUnknownSkillDoesNothingButTheButtonStillSpendsAndCounts) {
    Enter();
    Calm();
    Start();
    // Changed only after Start, so the button stays visible and can be pressed although no skill
    // has this key.
    player->skillKeyCode = "skill_missing";
    auto* button = Button("Skill");
    world.Run(6);  // the skill button begins the battle reloading
    const int32_t stamina = player->stamina;
    button->AttackButtonClicked();
    EXPECT_TRUE(InFlight().empty());
    // The cost and the damage counter belong to the press, not to the skill, so they change even
    // though nothing was cast.
    EXPECT_EQ(player->stamina, stamina - button->attackButtonStaminaCost);
    EXPECT_EQ(Int("_totalDamage"), player->attackDamage);
}

TEST_F(SkillsTest, ASkillSlowerThanItsOwnLifetimeNeverLands) {
    Enter();
    Calm();
    enemy->health = 1000;
    Start();
    Skills()->PlaySkill("skill_fireball", "player", 100);
    ThatSkill* s = InFlight().at(0);
    s->timeToDamage = 5;   // set after the cast: the routine already waits with the template's delay,
    s->StopAllRoutines();  // so restart the cast with the slow delay
    s->PlaySkill("player", 100);
    // The delay of 5 seconds equals the skill's lifetime, and the removal comes first. Six seconds
    // go past both, so a landing would have shown as 900 health.
    world.Run(6);
    EXPECT_EQ(enemy->health, 1000);
}

}  // namespace
}  // namespace pd::test
