// The content loader builds scenes and templates from their files and refuses broken content with
// one line that names the file, the object path and the field.
#include <gtest/gtest.h>

#include "characters/CharacterIdentification.h"
#include "characters/CharactersLoaderSystem.h"
#include "platform/ContentLoader.h"
#include "support/TestWorld.h"

namespace pd::test {
namespace {

// Scenes and templates are written as JSON into a temporary folder and passed through the real
// loader, which returns an empty string on success or its complaint as text. One test inspects the
// objects built from a valid scene; the others feed in broken content and search the complaint for
// the parts that locate the mistake. The picture below is twice as wide as it is high, which the
// valid scene uses to check the sprite's aspect.
const char* kPixel = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 20 10\" width=\"20\" height=\"10\"><rect width=\"20\" height=\"10\" fill=\"#ff0000\"/></svg>";

class ContentLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loader finds components by type name, so the game's own types have to be registered
        // before scenes naming them are loaded.
        RegisterGameTypes(Types());
        content.Write("sprites/red.svg", kPixel);
        // Used as a template instance below: it supplies a component with a sprite and a child
        // that a scene path can point to.
        content.Write("templates/marker.json", R"({"name": "Marker", "components": [
            {"type": "CharacterIdentification", "characterKeyCode": "marker", "characterIcon": "sprites/red.svg"}],
            "children": [{"name": "Spot", "transform": {"position": [1, 2]}}]})");
    }
    // Loads a one-file scene and returns the loader's complaint ("" when it loaded).
    std::string LoadScene(const std::string& json) {
        content.Write("scenes/Test.json", json);
        // The objects live only until this method returns, so callers get the text and nothing to
        // inspect. Tests that need the objects call the loader themselves.
        std::vector<std::unique_ptr<SceneObject>> roots;
        Assets assets(content.str());
        return ContentLoader(assets).LoadScene("scenes/Test.json", roots);
    }
    TempDir content;
};

TEST_F(ContentLoaderTest, BuildsObjectsTemplateInstancesAndReferences) {
    // The mapObject path points to "Placed/Spot", which belongs to an object listed later in the
    // file. References therefore can't be settled while the objects are still being read in order;
    // the target has to exist first.
    content.Write("scenes/Test.json", R"({"objects": [
        {"name": "Canvas", "children": [{"name": "HUD", "rect": {"anchor": [0, 1], "size": [100, 20]},
            "components": [{"type": "UIText", "text": "Hi", "color": "#00ff00"}]}]},
        {"name": "Box", "tag": "Holder", "active": false, "transform": {"position": [3, 4, 1], "rotation": 90, "scale": 2},
         "components": [{"type": "CharactersLoaderSystem", "mapObject": "Placed/Spot"},
                        {"type": "LevelLoader", "TransitionTime": 0.5}]},
        {"template": "templates/marker.json", "name": "Placed"}
    ]})");
    std::vector<std::unique_ptr<SceneObject>> roots;
    Assets assets(content.str());
    ASSERT_EQ(ContentLoader(assets).LoadScene("scenes/Test.json", roots), "");
    ASSERT_EQ(roots.size(), 3u);
    SceneObject* hud = roots[0]->FindChild("HUD");
    // HUD has a "rect" in its JSON, so the layout data must be present before the next line reads
    // it.
    ASSERT_TRUE(hud && hud->rect);
    EXPECT_EQ(hud->rect->anchorMin.y, 1);
    // The colour is written without an alpha part and comes out fully opaque.
    EXPECT_EQ(hud->GetComponent<UIText>()->color, (Color{0, 1, 0, 1}));
    SceneObject* box = roots[1].get();
    EXPECT_EQ(box->tag, "Holder");
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(box->localPosition, (Vector3{3, 4, 1}));
    EXPECT_EQ(box->localScale.x, 2);
    SceneObject* placed = roots[2].get();
    // The name given in the scene replaces the template's own "Marker", and paths such as
    // "Placed/Spot" use the new one.
    EXPECT_EQ(placed->name, "Placed");
    EXPECT_EQ(placed->GetComponent<CharacterIdentification>()->characterKeyCode, "marker");
    // Width 20 over height 10 gives 2.
    EXPECT_EQ(placed->GetComponent<CharacterIdentification>()->characterIcon.aspect, 2.0f);
    // The reference must be the very child of this instance, not merely an object of the same
    // name.
    EXPECT_EQ(box->GetComponent<CharactersLoaderSystem>()->mapObject.get(), placed->FindChild("Spot"));
}

// Each case pairs broken JSON with fragments that must appear in the complaint. Where an object is
// nested, the fragment holds its full path, such as HUD/Attack, so that two objects with the same
// name can be told apart.
TEST_F(ContentLoaderTest, RefusesBrokenContentNamingFileObjectAndField) {
    struct Case {
        const char* what;
        std::string json;
        std::vector<std::string> mentions;
    };
    const std::string file = "scenes/Test.json";
    // Most cases break one thing in otherwise valid JSON, so the complaint can only be about that.
    // The health of 3000000000 is a valid JSON number but exceeds the 32-bit maximum of
    // 2147483647, so it must be refused rather than wrapped.
    const Case cases[] = {
        {"malformed JSON", R"({"objects": [ {"name": "A", }]})", {file, "not valid JSON"}},
        {"unknown script type", R"({"objects": [{"name": "A", "components": [{"type": "EnemyControler"}]}]})",
         {file, "A", "unknown component type \"EnemyControler\""}},
        {"unknown field", R"({"objects": [{"name": "HUD", "children": [{"name": "Attack", "components": [{"type": "MyCharacterAttackButton", "reloadTime": 2}]}]}]})",
         {file, "HUD/Attack", "MyCharacterAttackButton.reloadTime", "no such field"}},
        {"mistyped field", R"({"objects": [{"name": "HUD", "children": [{"name": "Attack", "components": [{"type": "MyCharacterAttackButton", "attackButtonReloadTime": "fast"}]}]}]})",
         {file, "HUD/Attack: MyCharacterAttackButton.attackButtonReloadTime: expected a number, got \"fast\""}},
        {"integer out of range", R"({"objects": [{"name": "E", "components": [{"type": "EnemyController", "health": 3000000000}]}]})",
         {"E: EnemyController.health: expected a 32-bit integer"}},
        {"missing object", R"({"objects": [{"name": "Loader", "components": [{"type": "CharactersLoaderSystem", "mapObject": "Map"}]}]})",
         {file, "Loader: CharactersLoaderSystem.mapObject", "no object at \"Map\""}},
        {"wrong component at a path", R"({"objects": [{"name": "Bar"}, {"name": "L", "components": [{"type": "GUIProgressBar", "progressText": "Bar"}]}]})",
         {"L: GUIProgressBar.progressText", "Bar has no component"}},
        {"missing sprite file", R"({"objects": [{"name": "A", "components": [{"type": "SpriteDisplay", "sprite": "sprites/none.svg"}]}]})",
         {file, "A: SpriteDisplay.sprite", "sprites/none.svg"}},
        {"missing template file", R"({"objects": [{"name": "M", "components": [{"type": "SkillsManager", "skillsTemplates": ["templates/gone.json"]}]}]})",
         {"M: SkillsManager.skillsTemplates", "templates/gone.json"}},
        {"binding to a missing method", R"({"objects": [{"name": "B", "components": [{"type": "UIButton", "onClick": [{"target": "B", "script": "LevelLoader", "method": "Fly"}]}]}]})",
         {"B: UIButton.onClick", "LevelLoader has no method \"Fly\""}},
        {"object without a name", R"({"objects": [{"tag": "x"}]})", {file, "every object needs a \"name\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string error = LoadScene(c.json);
        // An empty result means the broken scene loaded; the test stops there, as there is no text
        // to search.
        ASSERT_NE(error, "");
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        // Fragments are searched for separately, so their order and the words between them are
        // free to change.
        for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error;
    }
}

TEST_F(ContentLoaderTest, ATemplateThatContainsItselfIsRefused) {
    // The template lists itself as its own child, so expanding it without a check would never end.
    // The scene only has to use it once to set this off.
    content.Write("templates/loop.json", R"({"name": "Loop", "children": [{"template": "templates/loop.json"}]})");
    const std::string error = LoadScene(R"({"objects": [{"template": "templates/loop.json"}]})");
    EXPECT_NE(error.find("contains itself"), std::string::npos) << error;
}

}  // namespace
}  // namespace pd::test
