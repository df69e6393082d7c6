/*
 * Chooses the next opponent at random and stages the wait before the battle scene. Start looks up
 * the catalogue, fills the reel and then starts the countdown, in that order, since each step uses
 * the result of the one before. FillSlots settles enemyToLoadKeyCode, the value that links the
 * parts: the boss panel is prepared from it, GameSceneDataBox receives it, and
 * DelayToLoadGameScene looks it up again to see whether a boss must be announced.
 */
#include "PreGameSceneSlotsManager.h"

#include "battle/EnemyController.h"
#include "characters/CharacterIdentification.h"
#include "characters/EnemyCharactersManager.h"
#include "characters/GameSceneDataBox.h"
#include "characters/PlayerCharactersManager.h"
#include "shell/LevelLoader.h"
#include "shell/SFXManager.h"
#include "state/PrefKeys.h"

namespace pd {

void PreGameSceneSlotsManager::Describe(TypeBuilder<PreGameSceneSlotsManager>& t) {
    t.Field("slotsObjects", &PreGameSceneSlotsManager::slotsObjects)
        .Field("playerIconImage", &PreGameSceneSlotsManager::playerIconImage)
        .Field("bossWindow", &PreGameSceneSlotsManager::bossWindow)
        .Field("bossBGImage", &PreGameSceneSlotsManager::bossBGImage)
        .Field("bossIconImage", &PreGameSceneSlotsManager::bossIconImage)
        .Field("bossRewardText", &PreGameSceneSlotsManager::bossRewardText)
        .Field("topSecretText", &PreGameSceneSlotsManager::topSecretText)
        .Field("bossWindowAnimator", &PreGameSceneSlotsManager::bossWindowAnimator)
        .Field("enemyToLoadKeyCode", &PreGameSceneSlotsManager::enemyToLoadKeyCode)
        .Field("delayToLoadGameScene", &PreGameSceneSlotsManager::delayToLoadGameScene)
        .Field("addonBossImageDelay", &PreGameSceneSlotsManager::addonBossImageDelay);
}

bool IsBossLevel(int32_t enemyLevel) { return enemyLevel % 10 == 9; }
bool IsBossType(const std::string& enemyType) { return enemyType == "boss" || enemyType == "secret_boss"; }

namespace {
// The list must not be empty, as there would be no element to index; both callers check this
// first. The result refers into the list, so the list has to outlive it.
const Template& Draw(const std::vector<Template>& list) {
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

// A template without an EnemyController gives an empty type, which IsBossType rejects.
std::string TypeOf(const Template& t) {
    const auto* enemy = t.GetComponent<EnemyController>();
    return enemy ? enemy->enemyType : "";
}
}  // namespace

void PreGameSceneSlotsManager::Start() {
    enemyCharactersManager = FindObjectOfType<EnemyCharactersManager>();
    FillSlots();
    StartRoutine(DelayToLoadGameScene());
}

void PreGameSceneSlotsManager::FillSlots() {
    if (auto* sfx = FindObjectOfType<SFXManager>()) sfx->PlayTimerClockingSFX();
    // Hidden until the countdown ends, so that the panel filled in below does not give the boss
    // away early.
    if (bossWindow) bossWindow->SetActive(false);

    if (auto* players = FindObjectOfType<PlayerCharactersManager>()) {
        const Template me = players->GetPlayerTemplateByKeyCode(PlayerPrefs().GetString(keys::currentCharacter));
        if (const auto* id = me.GetComponent<CharacterIdentification>(); id && playerIconImage)
            playerIconImage->sprite = id->characterIcon;
    }
    EnemyCharactersManager* enemies = enemyCharactersManager.get();
    if (!enemies) {
        DevLog("The reel has no enemy catalogue to draw from");
        // The countdown still runs after this return and loads the battle with the key code and
        // data box untouched.
        return;
    }
    const int32_t level = PlayerPrefs().GetInt(keys::enemyLevel);
    const std::vector<Template> candidates =
        IsBossLevel(level) ? enemies->GetAllBossEnemyTemplates() : enemies->GetAllDefaultEnemyTemplates();

    if (SceneObject* reel = slotsObjects.get(); reel && !candidates.empty()) {
        for (int i = 0; i < reel->childCount(); ++i) {
            const Template& drawn = Draw(candidates);
            const auto* id = drawn.GetComponent<CharacterIdentification>();
            // A drawn template without identification leaves its slot's pictures as they were. If
            // that happens at the deciding slot, enemyToLoadKeyCode keeps its earlier value too.
            if (!id) continue;
            SceneObject* slot = reel->GetChild(i);
            ShowSprite(slot->GetChild(0), id->characterIcon);
            ShowSprite(slot, id->characterBG);
            // Every slot gets its own draw, but this one alone decides the opponent. With fewer
            // than 50 slots the index is not reached and the key code stays as it was.
            if (i == kDecidingSlot) enemyToLoadKeyCode = id->characterKeyCode;
        }
    } else if (candidates.empty()) {
        DevLog("The reel has no opponents for enemy level " + std::to_string(level));
    }

    // Drawn on every reel; only a boss level turns it into a secret boss (11 chances in 100).
    const int r = Random::Range(0, 100);
    if (r <= 10 && IsBossLevel(level)) {
        const std::vector<Template> secrets = enemies->GetAllSecretBossEnemyTemplates();
        // A secret boss replaces the key code and not the picture in the deciding slot, so the
        // reel still stops on the ordinary boss. An empty list keeps the reel's choice.
        if (!secrets.empty())
            if (const auto* id = Draw(secrets).GetComponent<CharacterIdentification>()) enemyToLoadKeyCode = id->characterKeyCode;
    }

    const Template opponent = enemies->GetEnemyTemplateByKeyCode(enemyToLoadKeyCode);
    if (IsBossType(TypeOf(opponent))) {
        const auto* id = opponent.GetComponent<CharacterIdentification>();
        if (bossBGImage && id) bossBGImage->sprite = id->characterBG;
        if (bossIconImage && id) bossIconImage->sprite = id->characterIcon;
        // The controller needs no null check here: a boss type can come only from a template that
        // has one.
        if (bossRewardText) bossRewardText->text = "+" + std::to_string(opponent.GetComponent<EnemyController>()->enemyReward);
    }
    if (auto* box = FindObjectOfType<GameSceneDataBox>()) box->enemyToLoadKeyCode = enemyToLoadKeyCode;
}

Routine PreGameSceneSlotsManager::DelayToLoadGameScene() {
    co_await WaitSeconds(kMagicHitTime);
    if (auto* sfx = FindObjectOfType<SFXManager>()) sfx->PlayMagicHitSFX();
    // delayToLoadGameScene counts from the start of the reel, so the part already waited is taken
    // off: a delay of 5 seconds leaves 5 - 3.15 = 1.85.
    co_await WaitSeconds(delayToLoadGameScene - kMagicHitTime);
    EnemyCharactersManager* enemies = enemyCharactersManager.get();
    const std::string type = enemies ? TypeOf(enemies->GetEnemyTemplateByKeyCode(enemyToLoadKeyCode)) : "";
    if (IsBossType(type)) {
        if (bossWindow) bossWindow->SetActive(true);
        if (bossWindowAnimator) bossWindowAnimator->SetTrigger("load");
        if (topSecretText) topSecretText->sceneObject()->SetActive(type == "secret_boss");
        // The extra wait applies to bosses alone and gives the announcement time on screen before
        // the scene changes.
        co_await WaitSeconds(addonBossImageDelay);
    }
    LoadSceneThroughLoader("GameScene");
}

}  // namespace pd
