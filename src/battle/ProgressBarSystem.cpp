/*
 * Scales an object's width to value / defaultValue. SetDefaultValue has to run first, since it
 * stores the full amount that later changes are measured against.
 */
#include "ProgressBarSystem.h"

namespace pd {

void ProgressBarSystem::Describe(TypeBuilder<ProgressBarSystem>& t) {
    t.Field("progressBar", &ProgressBarSystem::progressBar)
        .Method("SetDefaultValue", &ProgressBarSystem::SetDefaultValue)
        .Method("ChangeProgressBar", &ProgressBarSystem::ChangeProgressBar);
}

void ProgressBarSystem::SetDefaultValue(int32_t value) {
    defaultValue = value;
    ChangeProgressBar(value);
}

void ProgressBarSystem::ChangeProgressBar(int32_t value) {
    SceneObject* bar = progressBar.get();
    if (!bar) return;
    // 30 of 120 gives 0.25. The ratio is not clamped, and a zero default gives width 0 instead of
    // dividing by zero.
    const float x = defaultValue != 0 ? static_cast<float>(value) / static_cast<float>(defaultValue) : 0.0f;
    bar->localScale = {x, bar->localScale.y, 0};
}

}  // namespace pd
