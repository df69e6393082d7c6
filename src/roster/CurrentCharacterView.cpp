/*
 * On start, reads the chosen character's key code from the save, looks up its template through the
 * scene's PlayerCharactersManager, then puts up its front figure and its two sprites. The figure
 * and the sprites come from two different components of the same template, so one can be absent
 * without holding back the other.
 */
#include "CurrentCharacterView.h"

#include "characters/CharacterIdentification.h"
#include "characters/PlayerCharacterIdentification.h"
#include "characters/PlayerCharactersManager.h"
#include "state/PrefKeys.h"

namespace pd {

void CurrentCharacterView::Describe(TypeBuilder<CurrentCharacterView>& t) {
    t.Field("figureParent", &CurrentCharacterView::figureParent)
        .Field("background", &CurrentCharacterView::background)
        .Field("ground", &CurrentCharacterView::ground);
}

void CurrentCharacterView::Start() {
    auto* players = FindObjectOfType<PlayerCharactersManager>();
    const std::string keyCode = PlayerPrefs().GetString(keys::currentCharacter);
    const Template character = players ? players->GetPlayerTemplateByKeyCode(keyCode) : Template{};
    // A scene without a PlayerCharactersManager also ends here, since it leaves the template
    // empty.
    if (!character) {
        DevLog("No player template for the key code \"" + keyCode + "\" to show in the menu");
        return;
    }
    if (const auto* player = character.GetComponent<PlayerCharacterIdentification>(); player && player->characterFrontTemplate) {
        SceneObject* figure = Instantiate(player->characterFrontTemplate);
        // Without a parent set in the scene the figure still appears, just unparented.
        if (figureParent) figure->SetParent(figureParent.get(), false);
    }
    if (const auto* id = character.GetComponent<CharacterIdentification>()) {
        ShowSprite(background.get(), id->characterBG);
        ShowSprite(ground.get(), id->characterGround);
    }
}

}  // namespace pd
