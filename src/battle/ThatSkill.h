// One cast of a skill: drawn behind the fighters when the player cast it and in front of them when
// the opponent did, it shows its effect after one delay and deals its damage after another, unless
// a fighter has fallen by then. It is removed 5 s after the cast.
#pragma once
#include <vector>

#include "platform/Scripting.h"

namespace pd {

class ThatSkill : public Script {
public:
    std::string skillKeyCode;
    Template skillEffectTemplate;
    float timeToPlayEffect = 0;
    int32_t damage = 0;
    float timeToDamage = 0;
    std::string whoCalledSkill;  // "player" or "enemy"
    std::vector<Ref<SceneObject>> skillObjects;
    static void Describe(TypeBuilder<ThatSkill>& t);

    static constexpr int32_t kPlayerSkillOrder = 5;
    static constexpr int32_t kEnemySkillOrder = 50;

    void PlaySkill(const std::string& whoCall, int32_t newDamage);

private:
    Routine TimeDelayToDamage();
    Routine TimeDelayToPlayEffect();
};

}  // namespace pd
