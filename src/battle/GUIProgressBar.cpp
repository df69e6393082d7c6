/*
 * Clamps a value between 0 and the maximum and writes it to whichever of the image and the text is
 * assigned.
 */
#include "GUIProgressBar.h"

namespace pd {

void GUIProgressBar::Describe(TypeBuilder<GUIProgressBar>& t) {
    t.Field("progressText", &GUIProgressBar::progressText)
        .Field("progressBar", &GUIProgressBar::progressBar)
        .Method("SetDefaultValue", &GUIProgressBar::SetDefaultValue)
        .Method("ChangeProgressBar", &GUIProgressBar::ChangeProgressBar);
}

// Has to run before other updates: while the maximum is 0, positive values are cut to 0 as well.
void GUIProgressBar::SetDefaultValue(int32_t value) {
    defaultValue = value;
    ChangeProgressBar(value);
}

// With a maximum of 80, a value of 20 fills 0.25 of the image, and 95 shows as "80 / 80".
void GUIProgressBar::ChangeProgressBar(int32_t value) {
    int32_t shown = value < 0 ? 0 : value;
    if (shown > defaultValue) shown = defaultValue;
    // A bar without a maximum is empty rather than a division by zero.
    if (UIImage* image = progressBar.get())
        image->fillAmount = defaultValue != 0 ? static_cast<float>(shown) / static_cast<float>(defaultValue) : 0.0f;
    if (UIText* text = progressText.get()) text->text = std::to_string(shown) + " / " + std::to_string(defaultValue);
}

GUIProgressBar* FindBarWithTag(std::string_view tag) {
    SceneObject* o = FindWithTag(tag);
    return o ? o->GetComponent<GUIProgressBar>() : nullptr;
}

}  // namespace pd
