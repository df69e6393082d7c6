// The letterbox fit of the UI canvas into any window, and the battle camera's mapping of world
// units to canvas pixels.
#include "DrawView.h"

#include <algorithm>
#include <cmath>

#include "UISystem.h"

namespace pd {

DrawView DrawView::Fit(int width, int height) {
    DrawView v;
    // At least one pixel each way keeps scale_ above zero, which ToCanvas divides by.
    width = std::max(width, 1);
    height = std::max(height, 1);
    // The tighter axis decides: 1920 x 1200 gives min(1.5, 1.667) = 1.5, so bars of 60 pixels
    // stand above and below.
    v.scale_ = std::min(width / kCanvasWidth, height / kCanvasHeight);
    v.offsetX_ = (width - kCanvasWidth * v.scale_) * 0.5f;
    v.offsetY_ = (height - kCanvasHeight * v.scale_) * 0.5f;
    v.areaX_ = static_cast<int>(std::lround(v.offsetX_));
    v.areaY_ = static_cast<int>(std::lround(v.offsetY_));
    // Offset and size are rounded separately, so the clamp keeps their sum inside the window.
    v.areaW_ = std::clamp(static_cast<int>(std::lround(kCanvasWidth * v.scale_)), 1, width - v.areaX_);
    v.areaH_ = std::clamp(static_cast<int>(std::lround(kCanvasHeight * v.scale_)), 1, height - v.areaY_);
    v.letterboxed_ = v.areaX_ > 0 || v.areaY_ > 0 || v.areaW_ < width || v.areaH_ < height;
    return v;
}

Rect DrawView::ToOutput(const Rect& canvas) const {
    return {offsetX_ + canvas.x * scale_, offsetY_ + canvas.y * scale_, canvas.w * scale_, canvas.h * scale_};
}

Vector2 DrawView::ToCanvas(Vector2 output) const {
    return {(output.x - offsetX_) / scale_, (output.y - offsetY_) / scale_};
}

Vector2 DrawView::WorldToCanvas(float x, float y) {
    // World (1, 2) lands at (640 + 72, 360 - 144) = (712, 216).
    return {kCanvasWidth * 0.5f + kWorldPixelsPerUnit * x, kCanvasHeight * 0.5f - kWorldPixelsPerUnit * y};
}

}  // namespace pd
