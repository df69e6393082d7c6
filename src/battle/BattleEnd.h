// The end of a duel, the same for both sides once its own counters are booked: the rank upload
// starts, the coins are paid, the battle is counted and the end window opens 2 s later.
#pragma once
#include "platform/Scripting.h"

namespace pd {

void FinishBattle(int32_t coins, const std::string& gameResult);

}  // namespace pd
