// The opponent's skill: cast through the skills manager while the player still stands.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class MyCharacterController;
class SkillsManager;

class EnemySkillsSystem : public Script {
public:
    std::string skillKeyCode;
    Ref<MyCharacterController> myCharacterController;
    Ref<SkillsManager> skillsManager;
    static void Describe(TypeBuilder<EnemySkillsSystem>& t);

    void Start() override;
    void AttackWithSkill(int32_t damage);
};

}  // namespace pd
