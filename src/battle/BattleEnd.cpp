/*
 * Runs the closing steps shared by a win and a loss, skipping a step when its manager is not
 * found; only the battle counter is raised unconditionally.
 */
#include "BattleEnd.h"

#include "online/DataSend.h"
#include "outcome/GameSceneEndWindowManager.h"
#include "state/CurrencyManager.h"
#include "state/PrefKeys.h"

namespace pd {

void FinishBattle(int32_t coins, const std::string& gameResult) {
    if (auto* dataSend = FindObjectOfType<DataSend>()) dataSend->StartRoutine(dataSend->WWWSendDataRank());
    if (auto* wallet = FindObjectOfType<CurrencyManager>()) wallet->AddCoins(coins);
    AddToStoredInt(keys::totalBattles, 1);
    if (auto* endWindow = FindObjectOfType<GameSceneEndWindowManager>()) endWindow->OpenEndWindowWithDelay(gameResult, 2);
}

}  // namespace pd
