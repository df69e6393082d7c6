/*
 * Slides a row of slots until a chosen one sits at the centre of the viewport: Start measures the
 * distance once, and Update covers it along an easing curve.
 */
#include "ReelSpinner.h"

#include <algorithm>

#include "platform/UISystem.h"

namespace pd {

void ReelSpinner::Describe(TypeBuilder<ReelSpinner>& t) {
    t.Field("slots", &ReelSpinner::slots)
        .Field("viewport", &ReelSpinner::viewport)
        .Field("stopIndex", &ReelSpinner::stopIndex)
        .Field("spinTime", &ReelSpinner::spinTime);
}

void ReelSpinner::Start() {
    SceneObject* row = slots.get();
    SceneObject* window = viewport.get();
    if (!row || !window || stopIndex < 0 || stopIndex >= row->childCount()) return;
    UISystem& ui = Engine::Current().ui();
    // Layouts must be applied first, or the rectangles measured below could be out of date.
    ui.ApplyLayouts();
    Rect slot, view;
    if (!ui.ScreenRect(*row->GetChild(stopIndex), slot) || !ui.ScreenRect(*window, view)) return;
    distance_ = view.Center().x - slot.Center().x;
}

void ReelSpinner::Update() {
    SceneObject* row = slots.get();
    // A distance of 0 also means that Start gave up.
    if (!row || distance_ == 0) return;
    elapsed_ += DeltaTime();
    const float u = spinTime > 0 ? std::min(elapsed_ / spinTime, 1.0f) : 1.0f;
    // Halfway through the time, u = 0.5 gives 1 - 0.125 = 0.875 of the way.
    const float eased = 1 - (1 - u) * (1 - u) * (1 - u);  // fast start, gentle stop
    row->localPosition.x = distance_ * eased;
}

}  // namespace pd
