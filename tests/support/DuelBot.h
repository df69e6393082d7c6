// A stand-in player for balance checks: presses the battle buttons the way a person would,
// reacting to the opponent's wind-up after a human delay.
#pragma once
#include <random>

#include "battle/EnemyController.h"
#include "battle/MyCharacterAttackButton.h"
#include "battle/MyCharacterController.h"
#include "support/TestWorld.h"

namespace pd::test {

struct DuelResult {
    bool won = false;
    bool finished = false;
    double seconds = 0;
    int32_t healthLeft = 0;
};

class DuelBot {
public:
    enum class Style { Mash, Attentive };
    // A person reacts to a wind-up after 0.25 to 0.7 s and now and then misses one altogether.
    explicit DuelBot(Style style, uint32_t seed = 1, double missChance = 0.15)
        : style_(style), rng_(seed), missChance_(missChance) {}

    // Plays the loaded battle scene for up to `limit` seconds of game time.
    DuelResult Play(TestWorld& world, double limit = 120) {
        Engine& e = world.engine();
        world.Frames(1);  // the fighters start
        auto* player = e.FindObjectOfType<MyCharacterController>();
        auto* enemy = e.FindObjectOfType<EnemyController>();
        auto button = [&](const char* name) {
            SceneObject* o = e.FindByPath(std::string("Canvas/Actions/") + name);
            return o ? o->GetComponent<MyCharacterAttackButton>() : nullptr;
        };
        MyCharacterAttackButton* attack = button("Attack");
        MyCharacterAttackButton* shield = button("Shield");
        MyCharacterAttackButton* skill = button("Skill");
        size_t seen = enemy->animator ? enemy->animator->triggerHistory().size() : 0;
        double shieldAt = -1;
        DuelResult result;
        while (e.time() < limit) {
            if (enemy->health <= 0 || player->health <= 0) {
                result.finished = true;
                result.won = enemy->health <= 0;
                break;
            }
            if (style_ == Style::Attentive && enemy->animator) {
                const auto& h = enemy->animator->triggerHistory();
                for (; seen < h.size(); ++seen)
                    if (h[seen] == "attack" || h[seen] == "skill") {
                        if (std::uniform_real_distribution<double>(0, 1)(rng_) < missChance_) continue;
                        const double reaction = std::uniform_real_distribution<double>(0.25, 0.7)(rng_);
                        shieldAt = e.time() + reaction + (h[seen] == "skill" ? 0.5 : 0);
                    }
                if (shieldAt >= 0 && e.time() >= shieldAt) {
                    if (shield && shield->canAttack) shield->AttackButtonClicked();
                    shieldAt = -1;
                }
                // Stamina is kept for the next shield: attack only with enough left over for it.
                const int32_t reserve = shield ? shield->attackButtonStaminaCost : 0;
                if (skill && skill->sceneObject()->activeSelf() && skill->canAttack &&
                    player->stamina >= skill->attackButtonStaminaCost + reserve)
                    skill->AttackButtonClicked();
                if (attack->canAttack && player->stamina >= attack->attackButtonStaminaCost + reserve) attack->AttackButtonClicked();
            } else if (attack->canAttack) {
                attack->AttackButtonClicked();
            }
            world.Frames(1);
        }
        result.seconds = e.time();
        result.healthLeft = player->health;
        return result;
    }

private:
    Style style_;
    std::mt19937 rng_;
    double missChance_;
};

}  // namespace pd::test
