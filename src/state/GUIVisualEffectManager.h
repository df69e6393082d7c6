// The celebration firework after an upgrade, an accepted promo code or a paid advert reward.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class GUIVisualEffectManager : public Script {
public:
    Template fireWorkTemplate;
    static void Describe(TypeBuilder<GUIVisualEffectManager>& t);

    void PlayFireworkEffect();
};

}  // namespace pd
