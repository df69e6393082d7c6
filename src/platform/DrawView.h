// Where the game's pictures land on the screen: the 1280 x 720 UI canvas fitted into the window
// with black bars, the battle camera (10 world units tall, centred on the origin), and the way
// back from a point in the window to canvas pixels for presses and touches.
#pragma once
#include "Math.h"

namespace pd {

constexpr float kWorldPixelsPerUnit = 72;  // 720 canvas pixels show 10 world units

class DrawView {
public:
    // The canvas scaled uniformly to fit an output of `width` x `height` pixels, centred.
    static DrawView Fit(int width, int height);

    float scale() const { return scale_; }
    Vector2 ToOutput(Vector2 canvas) const { return {offsetX_ + canvas.x * scale_, offsetY_ + canvas.y * scale_}; }
    Rect ToOutput(const Rect& canvas) const;
    Vector2 ToCanvas(Vector2 output) const;
    // The canvas in output pixels (whole pixels: the clip for letterboxed drawing).
    int areaX() const { return areaX_; }
    int areaY() const { return areaY_; }
    int areaW() const { return areaW_; }
    int areaH() const { return areaH_; }
    bool letterboxed() const { return letterboxed_; }

    // The canvas point of a world point (y up in the world, down on the canvas).
    static Vector2 WorldToCanvas(float x, float y);

private:
    float scale_ = 1, offsetX_ = 0, offsetY_ = 0;
    int areaX_ = 0, areaY_ = 0, areaW_ = 1280, areaH_ = 720;
    bool letterboxed_ = false;
};

}  // namespace pd
