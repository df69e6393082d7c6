// The wallet: coins and gems in the save, and the balance labels of the current screen. Every
// payout, reward and purchase goes through it; the caller decides whether a price is affordable.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class CurrencyManager : public Script {
public:
    Ref<UIText> coinsCount;
    Ref<UIText> diamondsCount;
    static void Describe(TypeBuilder<CurrencyManager>& t);

    int32_t GetCoinsCount();
    int32_t GetDiamondsCount();
    void AddCoins(int32_t value);
    void AddDiamonds(int32_t value);
    void MinusCoins(int32_t value);
    void MinusDiamonds(int32_t value);

    void Start() override;

private:
    void Display();
};

}  // namespace pd
