// Look-ups by key code and lists by enemy type in the two character catalogues.
#include <gtest/gtest.h>

#include "characters/CharacterIdentification.h"
#include "characters/EnemyCharactersManager.h"
#include "characters/PlayerCharactersManager.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Five small templates are written to a temporary folder, loaded through the asset loader and kept
// in loading order. The tests copy that list into the managers and compare what comes back by
// template name. A fresh fixture is built for each test, so catalogues never carry over.
class CataloguesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two templates share a key code; "Boss" differs from "boss" only in case.
        Fighter("a", "enemy_01", "default");
        Fighter("b", "enemy_01", "default");
        Fighter("c", "enemy_02", "boss");
        Fighter("d", "enemy_03", "Boss");
        Fighter("e", "enemy_04", "default");
    }
    // The file name doubles as the template's name, so "a" and "b" stay distinguishable in results
    // although both carry enemy_01.
    void Fighter(const std::string& file, const std::string& keyCode, const std::string& type) {
        content.Write("templates/" + file + ".json", R"({"name": ")" + file + R"(", "components": [
            {"type": "CharacterIdentification", "characterKeyCode": ")" + keyCode + R"("},
            {"type": "EnemyController", "enemyType": ")" + type + R"("}]})");
        Template t;
        ASSERT_EQ(world.engine().assets().LoadTemplate("templates/" + file + ".json", t), "");
        templates.push_back(t);
    }
    static std::vector<std::string> Files(const std::vector<Template>& list) {
        std::vector<std::string> names;
        for (auto& t : list) names.push_back(t->name);
        return names;
    }
    // Members are built in this order: the folder must exist before the world is given its path.
    TempDir content;
    TestWorld world{content.str()};
    std::vector<Template> templates;
};

TEST_F(CataloguesTest, LookUpTakesTheFirstExactMatch) {
    auto* enemies = world.Add<EnemyCharactersManager>(world.Create("Enemies"));
    auto* players = world.Add<PlayerCharactersManager>(world.Create("Players"));
    enemies->charactersTemplates = templates;
    players->charactersTemplates = templates;
    // "a" and "b" both match, and "a" stands first in the list.
    EXPECT_EQ(enemies->GetEnemyTemplateByKeyCode("enemy_01")->name, "a");
    EXPECT_EQ(players->GetPlayerTemplateByKeyCode("enemy_01")->name, "a");
    // A different case or an empty key yields an empty template, which tests false.
    EXPECT_FALSE(enemies->GetEnemyTemplateByKeyCode("Enemy_01"));
    EXPECT_FALSE(players->GetPlayerTemplateByKeyCode(""));
}

TEST_F(CataloguesTest, ListsByTypeKeepCatalogueOrderAndComeFresh) {
    auto* enemies = world.Add<EnemyCharactersManager>(world.Create("Enemies"));
    enemies->charactersTemplates = templates;
    // Sharing a key code does not merge entries: "a" and "b" are both listed.
    EXPECT_EQ(Files(enemies->GetAllDefaultEnemyTemplates()), (std::vector<std::string>{"a", "b", "e"}));
    // "d" has the type "Boss", so the exact comparison leaves it out.
    EXPECT_EQ(Files(enemies->GetAllBossEnemyTemplates()), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(enemies->GetAllSecretBossEnemyTemplates().empty());
    auto list = enemies->GetAllDefaultEnemyTemplates();
    list.clear();
    EXPECT_EQ(enemies->GetAllDefaultEnemyTemplates().size(), 3u);
}

}  // namespace
}  // namespace pd::test
