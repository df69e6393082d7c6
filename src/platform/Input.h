// Input gathered for one frame: keys that went down, pointer presses, moves and releases (touch
// and mouse alike, in canvas pixels), typed text and the mouse wheel. The window or the timed test
// input fills it before the frame; the UI system hands it to buttons, fields and drag handlers.
#pragma once
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Math.h"

namespace pd {

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vector2 position;  // canvas pixels, y downwards
};

class Input {
public:
    // Did key `name` go down during this frame? ("A", "S", "D", "Space", "Escape", ...)
    bool GetKeyDown(std::string_view name) const;
    bool GetKey(std::string_view name) const;

    void PressKey(const std::string& name);
    void ReleaseKey(const std::string& name);
    void AddPointer(PointerEvent event) { pointer_.push_back(event); }
    void AddText(const std::string& utf8) { text_.push_back(utf8); }
    void AddWheel(float amount) { wheel_ += amount; }

    const std::vector<PointerEvent>& pointerEvents() const { return pointer_; }
    const std::vector<std::string>& textEvents() const { return text_; }
    float wheel() const { return wheel_; }
    Vector2 pointerPosition() const { return pointerPosition_; }
    void SetPointerPosition(Vector2 p) { pointerPosition_ = p; }

    void EndFrame();  // forgets this frame's events; held keys stay held

private:
    std::set<std::string, std::less<>> down_;
    std::set<std::string, std::less<>> held_;
    std::vector<PointerEvent> pointer_;
    std::vector<std::string> text_;
    float wheel_ = 0;
    Vector2 pointerPosition_;
};

}  // namespace pd
