// The advertising manager. Adverts arrive with their own screens; until then no scene holds one
// and the interstitial after every second battle is passed by.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class AdsManager : public Script {
public:
    void ShowInterstitial() { DevLog("Interstitial advert due"); }
};

}  // namespace pd
