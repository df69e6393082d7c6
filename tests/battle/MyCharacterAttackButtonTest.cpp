// The three battle buttons: stamina costs, reloads with their overlay, the shield rule, the hidden
// skill button, the low-stamina marker and the keyboard keys.
#include "platform/UISystem.h"
#include "support/BattleFixture.h"

namespace pd::test {
namespace {

class MyCharacterAttackButtonTest : public BattleFixture {
protected:
    // Enters the battle but leaves Start to each test, which can still change values that are read
    // when the battle starts. Costs and reload times are fixed here so that the tests do not
    // depend on the game's content, and the enemy's large health keeps the blows from ending the
    // battle.
    void SetUp() override {
        Enter();
        Calm();
        enemy->health = 100000;
        attack = Button("Attack");
        shield = Button("Shield");
        skill = Button("Skill");
        ASSERT_TRUE(attack && shield && skill);
        attack->attackButtonStaminaCost = 10;
        attack->attackButtonReloadTime = 0.5f;
        shield->attackButtonStaminaCost = 5;
        shield->attackButtonReloadTime = 1;
        // Lets the skill be used from the first moment; otherwise its button would begin with a
        // reload.
        skill->loadOnStart = true;
        skill->attackButtonStaminaCost = 5;
    }
    MyCharacterAttackButton* attack = nullptr;
    MyCharacterAttackButton* shield = nullptr;
    MyCharacterAttackButton* skill = nullptr;
};

TEST_F(MyCharacterAttackButtonTest, APressCostsStaminaAndAStaminaExactlyEqualToTheCostIsEnough) {
    // A maximum equal to the attack's cost means one press takes stamina from 10 to exactly 0. The
    // regeneration of 5 then equals the shield's cost, which tests the same limit a second time.
    player->maxStamina = 10;
    player->staminaRegeneration = 5;
    Start();
    attack->AttackButtonClicked();
    EXPECT_EQ(player->stamina, 0);
    EXPECT_FALSE(attack->canAttack);
    // The overlay has already lost one frame's share when the press returns: 1 - (1/60) / 0.5 is
    // about 0.967, not a full 1.
    EXPECT_EQ(attack->attackButtonReloadImage->fillAmount, 1.0f - 1.0f / 60 / 0.5f);
    shield->AttackButtonClicked();  // 0 stamina: refused
    EXPECT_FALSE(player->isShield);
    world.Run(1);  // one regeneration tick: 5
    shield->AttackButtonClicked();
    EXPECT_TRUE(player->isShield);
    EXPECT_EQ(player->stamina, 0);
}

TEST_F(MyCharacterAttackButtonTest, AReloadLocksTheButtonAndEmptiesTheOverlay) {
    Start();
    attack->AttackButtonClicked();
    const int32_t afterOne = enemy->health;
    attack->AttackButtonClicked();  // locked
    EXPECT_EQ(enemy->health, afterOne);
    world.Run(0.25);
    // A quarter of a second is half of the 0.5 second reload. The tolerance of 0.05 covers a step
    // of one frame, which is about 0.033 here.
    EXPECT_NEAR(attack->attackButtonReloadImage->fillAmount, 0.5f, 0.05f);
    // 0.55 seconds have now passed, just beyond the reload, so the button must be free and the
    // overlay completely empty.
    world.Run(0.3);
    EXPECT_TRUE(attack->canAttack);
    EXPECT_EQ(attack->attackButtonReloadImage->fillAmount, 0.0f);
    attack->AttackButtonClicked();
    EXPECT_LT(enemy->health, afterOne);
}

TEST_F(MyCharacterAttackButtonTest, BehindARaisedShieldTheAttackButtonDoesNothingAtAll) {
    Start();
    shield->AttackButtonClicked();
    ASSERT_TRUE(player->isShield);
    const int32_t stamina = player->stamina;
    const int32_t health = enemy->health;
    // The press is turned down before anything is spent: no stamina, no damage and no reload, so
    // canAttack stays true and the attack is ready the moment the shield drops.
    attack->AttackButtonClicked();
    EXPECT_EQ(player->stamina, stamina);
    EXPECT_EQ(enemy->health, health);
    EXPECT_TRUE(attack->canAttack);
    skill->AttackButtonClicked();  // the skill still works
    EXPECT_EQ(player->stamina, stamina - 5);
}

TEST_F(MyCharacterAttackButtonTest, AButtonThatDoesNotLoadOnStartWaitsForItsFirstReload) {
    attack->loadOnStart = false;
    attack->attackButtonReloadTime = 1;
    Start();
    const int32_t health = enemy->health;
    attack->AttackButtonClicked();
    EXPECT_EQ(enemy->health, health);
    // The presses at 0 and at 0.9 seconds are refused and must not restart the wait. The button
    // opens after its 1 second, so the press at 1.1 seconds lands.
    world.Run(0.9);
    attack->AttackButtonClicked();
    EXPECT_EQ(enemy->health, health);
    world.Run(0.2);
    attack->AttackButtonClicked();
    EXPECT_LT(enemy->health, health);
}

TEST_F(MyCharacterAttackButtonTest, TheLowStaminaMarkerFollowsStaminaEveryTenthOfASecond) {
    // One attack leaves 12 - 10 = 2 stamina. With no regeneration it stays there, so the marker
    // cannot disappear again before it is checked.
    player->maxStamina = 12;
    player->staminaRegeneration = 0;
    Start();
    SceneObject* marker = attack->noStaminaImage.get();
    world.Run(0.1);
    EXPECT_FALSE(marker->activeSelf());
    attack->AttackButtonClicked();  // 2 left, below the cost
    EXPECT_FALSE(marker->activeSelf());  // not yet: the marker lags by up to 0.1 s
    world.Run(0.1);
    EXPECT_TRUE(marker->activeSelf());
}

TEST_F(MyCharacterAttackButtonTest, KeyboardKeysPressTheButtons) {
    Start();
    Key("A");
    // The damage counter starts at 0 in a new world, so a total equal to one blow shows that the
    // key pressed the button exactly once.
    EXPECT_EQ(Int("_totalDamage"), player->attackDamage);
    Key("S");
    EXPECT_TRUE(player->isShield);
    world.Run(1.5);
    Key("D");
    // A locked button is the sign that the press was accepted and the reload began; the damage
    // itself would only arrive later.
    EXPECT_FALSE(skill->canAttack);
}

TEST_F(MyCharacterAttackButtonTest, TheButtonsAnswerTouchesToo) {
    Start();
    // Layouts have to be applied first, because the button's place on the screen is taken from
    // them and the touch is aimed at its centre.
    world.engine().ui().ApplyLayouts();
    Rect r;
    ASSERT_TRUE(world.engine().ui().ScreenRect(*attack->sceneObject(), r));
    world.engine().input().AddPointer({PointerEvent::Type::Down, r.Center()});
    // Down and up are queued for the same frame at the same point. Even so short a touch has to
    // count as one whole press.
    world.engine().input().AddPointer({PointerEvent::Type::Up, r.Center()});
    world.Frames(1);
    EXPECT_EQ(Int("_totalDamage"), player->attackDamage);
}

class SkillButtonTest : public BattleFixture {};

TEST_F(SkillButtonTest, TheSkillButtonHidesForACharacterWithoutASkill) {
    Enter();
    // The key has to change before Start, since that is when the button decides whether to hide.
    player->skillKeyCode = "";
    Start();
    EXPECT_FALSE(world.engine().FindByPath("Canvas/Actions/Skill")->activeSelf());
}

}  // namespace
}  // namespace pd::test
