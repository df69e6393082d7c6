// The real battle scene with chosen fighters: enters GameScene from the game's content with a
// given opponent and player character, lets a test adjust the fighters' template values before
// their start, and gives handles to the fighters, bars and buttons.
#pragma once
#include <gtest/gtest.h>

#include "battle/EnemyController.h"
#include "battle/GUIProgressBar.h"
#include "battle/MyCharacterAttackButton.h"
#include "battle/MyCharacterController.h"
#include "characters/GameSceneDataBox.h"
#include "support/TestWorld.h"

namespace pd::test {

class BattleFixture : public ::testing::Test {
protected:
    // Loads GameScene with the opponent `enemyKey` and the player `playerKey`; the fighters are
    // awake but not started, so their template values may still be changed.
    void Enter(const std::string& enemyKey = "enemy_04", const std::string& playerKey = "player_02") {
        world.prefs().SetInt("_loadDefaultData", 1);  // a save that has been through the first run
        world.prefs().SetString("_currentCharacter", playerKey);
        world.Load("GameScene");
        world.engine().FindObjectOfType<GameSceneDataBox>()->enemyToLoadKeyCode = enemyKey;
        world.Load("GameScene");
        player = world.engine().FindObjectOfType<MyCharacterController>();
        enemy = world.engine().FindObjectOfType<EnemyController>();
        ASSERT_TRUE(player && enemy);
    }
    // Quiet opponent: it waits so long between strikes that it never strikes in a test.
    void Calm() { enemy->attackReloadTime = 10000; }
    void Start() { world.Frames(1); }

    GUIProgressBar* Bar(const char* tag) { return FindBarWithTag(tag); }
    std::string BarText(const char* tag) {
        GUIProgressBar* bar = Bar(tag);
        return bar && bar->progressText ? bar->progressText->text : "?";
    }
    MyCharacterAttackButton* Button(const std::string& name) {
        SceneObject* o = world.engine().FindByPath("Canvas/Actions/" + name);
        return o ? o->GetComponent<MyCharacterAttackButton>() : nullptr;
    }
    void Key(const std::string& name) {
        world.engine().input().PressKey(name);
        world.Frames(1);
        world.engine().input().ReleaseKey(name);
    }
    int Count(const std::string& trigger, Animator* animator) {
        int n = 0;
        for (auto& t : animator->triggerHistory()) n += t == trigger;
        return n;
    }
    int32_t Int(const std::string& key) { return world.prefs().GetInt(key); }

    TestWorld world;
    MyCharacterController* player = nullptr;
    EnemyController* enemy = nullptr;
};

}  // namespace pd::test
