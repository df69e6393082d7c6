// The opponent's key code travels in the one surviving data box, and the battle scene places the
// opponent and then the player under the battle map at their templates' spots.
#include <gtest/gtest.h>

#include "battle/EnemyController.h"
#include "battle/MyCharacterController.h"
#include "characters/GameSceneDataBox.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Runs on a small content folder of its own instead of the game's, so opponents, spots and scene
// order are fixed here.
class BattleSceneAssemblyTest : public ::testing::Test {
protected:
    // Writes the scenes and templates before any scene is loaded. Every scene has a data box with
    // a key of its own, which lets a test tell from the opponent which box was used.
    void SetUp() override {
        content.Write("scenes/index.json", R"(["Menu", "Shop", "Battle", "LoaderFirst"])");
        // The placing script listed before the scene's own data box still finds the surviving box.
        content.Write("scenes/LoaderFirst.json", R"({"objects": [
            {"name": "Catalogues", "components": [
                {"type": "PlayerCharactersManager", "charactersTemplates": ["templates/player_02.json"]},
                {"type": "EnemyCharactersManager", "charactersTemplates": ["templates/enemy_a.json", "templates/enemy_b.json"]}]},
            {"name": "Map"},
            {"name": "Loader", "components": [{"type": "CharactersLoaderSystem", "mapObject": "Map"}]},
            {"name": "Box", "components": [{"type": "GameSceneDataBox", "enemyToLoadKeyCode": "enemy_b"}]}]})");
        // Menu names enemy_a, while the other three scenes name enemy_b. Whenever EnemyA appears
        // in a battle, the key must have come from Menu's box.
        content.Write("scenes/Menu.json", R"({"objects": [
            {"name": "Box", "components": [{"type": "GameSceneDataBox", "enemyToLoadKeyCode": "enemy_a"}]}]})");
        content.Write("scenes/Shop.json", R"({"objects": [
            {"name": "Box", "components": [{"type": "GameSceneDataBox", "enemyToLoadKeyCode": "enemy_b"}]}]})");
        // The two enemies differ in name and position, so a wrong choice shows up in either check.
        content.Write("templates/enemy_a.json", R"({"name": "EnemyA", "transform": {"position": [4, -2]}, "components": [
            {"type": "CharacterIdentification", "characterKeyCode": "enemy_a"},
            {"type": "EnemyController", "health": 50, "attackDamage": 5, "enemyType": "default"}]})");
        content.Write("templates/enemy_b.json", R"({"name": "EnemyB", "transform": {"position": [3, -1]}, "components": [
            {"type": "CharacterIdentification", "characterKeyCode": "enemy_b"},
            {"type": "EnemyController", "health": 60, "attackDamage": 6, "enemyType": "default"}]})");
        content.Write("templates/player_02.json", R"({"name": "Hero", "transform": {"position": [-4, -2]}, "components": [
            {"type": "CharacterIdentification", "characterKeyCode": "player_02"},
            {"type": "MyCharacterController", "health": 100, "attackDamage": 10, "maxStamina": 50}]})");
        // The map stands at a height of 0.5 and not at the origin, so that placing a fighter
        // relative to the map would give a different spot from placing it in the world.
        content.Write("scenes/Battle.json", R"({"objects": [
            {"name": "Box", "components": [{"type": "GameSceneDataBox", "enemyToLoadKeyCode": "enemy_b"}]},
            {"name": "Catalogues", "components": [
                {"type": "PlayerCharactersManager", "charactersTemplates": ["templates/player_02.json"]},
                {"type": "EnemyCharactersManager", "charactersTemplates": ["templates/enemy_a.json", "templates/enemy_b.json"]}]},
            {"name": "Map", "transform": {"position": [0, 0.5]}},
            {"name": "Loader", "components": [{"type": "CharactersLoaderSystem", "mapObject": "Map"}]}]})");
    }
    std::vector<GameSceneDataBox*> Boxes() { return world.engine().FindObjectsOfType<GameSceneDataBox>(); }
    // The folder must be declared before the world: the world's constructor needs its path, and
    // members are destroyed in reverse order, so the folder outlives the world that reads from it.
    TempDir content;
    TestWorld world{content.str()};
};

TEST_F(BattleSceneAssemblyTest, TheFirstDataBoxSurvivesAndKeepsItsKeyCode) {
    world.Load("Menu");
    // Shop brings a box with enemy_b, but the older box from Menu stays and the new one goes.
    world.Load("Shop");
    world.Frames(1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->enemyToLoadKeyCode, "enemy_a");
    Boxes()[0]->enemyToLoadKeyCode = "enemy_b";  // as the reel writes it
    // Menu's own box says enemy_a again. The key written a line earlier has to win, because a
    // scene that is loaded again must not reset the choice.
    world.Load("Menu");
    world.Frames(1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0]->enemyToLoadKeyCode, "enemy_b");
}

TEST_F(BattleSceneAssemblyTest, TheEnemyIsPlacedFirstThenThePlayerAtTheirTemplateSpots) {
    world.prefs().SetString("_currentCharacter", "player_02");
    world.Load("Menu");
    world.Load("Battle");
    SceneObject* map = world.engine().FindByPath("Map");
    // Exactly two children: the fighters are placed under the map, and their order there is the
    // order of placing, with the enemy at 0 and the player at 1.
    ASSERT_EQ(map->childCount(), 2);
    EXPECT_NE(map->GetChild(0)->GetComponent<EnemyController>(), nullptr);
    EXPECT_NE(map->GetChild(1)->GetComponent<MyCharacterController>(), nullptr);
    EXPECT_EQ(map->GetChild(0)->name, "EnemyA");  // the surviving box's opponent
    // The template's own position in world terms. If it were taken relative to the map at height
    // 0.5, y would be -1.5.
    EXPECT_EQ(map->GetChild(0)->position(), (Vector3{4, -2, 0}));
    EXPECT_EQ(map->GetChild(1)->position(), (Vector3{-4, -2, 0}));
    EXPECT_TRUE(world.device().Logged("Placed enemy enemy_a at (4.000000, -2.000000)"));

    // Reloading the battle without the reel fights the same opponent again.
    world.Load("Battle");
    EXPECT_EQ(world.engine().FindByPath("Map")->GetChild(0)->name, "EnemyA");
    // In this scene the loader is listed before the scene's own box, which names enemy_b. The
    // loader still has to use the surviving box, whatever the order of the objects.
    world.Load("LoaderFirst");
    EXPECT_EQ(world.engine().FindByPath("Map")->GetChild(0)->name, "EnemyA");
}

TEST_F(BattleSceneAssemblyTest, AFighterWithoutATemplateIsLoggedAndLeftOut) {
    // No first-run defaults: "_currentCharacter" is empty.
    world.Load("Battle");
    SceneObject* map = world.engine().FindByPath("Map");
    // The missing player does not stop the loader: the enemy is placed as usual and is the map's
    // only child.
    ASSERT_EQ(map->childCount(), 1);
    EXPECT_EQ(map->GetChild(0)->name, "EnemyB");
    EXPECT_TRUE(world.device().Logged("No player template for the key code \"\"; the battle has no player fighter"));
    world.Run(3);  // the battle runs on without a player and nothing breaks
}

}  // namespace
}  // namespace pd::test
