/*
 * Holds no balance of its own: each getter reads the save, and each change is written to the save
 * before Display reads both balances back into the labels. A balance changed in the save by other
 * means shows only at the next Display.
 */
#include "CurrencyManager.h"

#include "PrefKeys.h"

namespace pd {

void CurrencyManager::Describe(TypeBuilder<CurrencyManager>& t) {
    t.Field("coinsCount", &CurrencyManager::coinsCount)
        .Field("diamondsCount", &CurrencyManager::diamondsCount)
        .Method("AddCoins", &CurrencyManager::AddCoins)
        .Method("AddDiamonds", &CurrencyManager::AddDiamonds)
        .Method("MinusCoins", &CurrencyManager::MinusCoins)
        .Method("MinusDiamonds", &CurrencyManager::MinusDiamonds);
}

// Fills the labels at once; otherwise they would keep the scene's text until the first change.
void CurrencyManager::Start() { Display(); }

int32_t CurrencyManager::GetCoinsCount() { return PlayerPrefs().GetInt(keys::coins); }
int32_t CurrencyManager::GetDiamondsCount() { return PlayerPrefs().GetInt(keys::diamonds); }

void CurrencyManager::AddCoins(int32_t value) {
    AddToStoredInt(keys::coins, value);
    Display();
}

void CurrencyManager::AddDiamonds(int32_t value) {
    AddToStoredInt(keys::diamonds, value);
    Display();
}

void CurrencyManager::MinusCoins(int32_t value) {
    // The balance is not checked first: 10 coins minus 25 stores -15.
    PlayerPrefs().SetInt(keys::coins, WrapSub(GetCoinsCount(), value));
    Display();
}

void CurrencyManager::MinusDiamonds(int32_t value) {
    PlayerPrefs().SetInt(keys::diamonds, WrapSub(GetDiamondsCount(), value));
    Display();
}

void CurrencyManager::Display() {
    // Both labels or none: a screen that shows one balance shows the other too.
    UIText* coins = coinsCount.get();
    UIText* gems = diamondsCount.get();
    if (!coins || !gems) return;
    coins->text = std::to_string(GetCoinsCount());
    gems->text = std::to_string(GetDiamondsCount());
}

}  // namespace pd
