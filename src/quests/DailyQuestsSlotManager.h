// One daily-quest slot on screen. The quests arrive with the quest screens; until then no scene
// holds one and the battle's end window has no slots to refresh.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class DailyQuestsSlotManager : public Script {
public:
    void SetUpQuestSlot() {}
};

}  // namespace pd
