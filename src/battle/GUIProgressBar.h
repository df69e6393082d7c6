// A bar that shows a bounded whole number as a filled image, with an optional "value / maximum"
// text: health, stamina, quests, timers, the stage track.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class GUIProgressBar : public Script {
public:
    Ref<UIText> progressText;
    Ref<UIImage> progressBar;
    int32_t defaultValue = 0;  // the maximum
    static void Describe(TypeBuilder<GUIProgressBar>& t);

    void SetDefaultValue(int32_t value);  // sets the maximum and shows the bar full
    void ChangeProgressBar(int32_t value);
};

// Finds the bar on the object with the given tag, or null.
GUIProgressBar* FindBarWithTag(std::string_view tag);

}  // namespace pd
