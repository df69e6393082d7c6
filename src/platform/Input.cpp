/*
 * Tracks keys across frames in two sets, one for keys newly pressed this frame and one for keys
 * still held. PressKey feeds both, ReleaseKey touches the held set alone, and EndFrame drops what
 * belongs to a single frame.
 */
#include "Input.h"

#include <array>
#include <string>

#include "TypeRegistry.h"

namespace pd {

bool Input::GetKeyDown(std::string_view name) const { return down_.find(name) != down_.end(); }
bool Input::GetKey(std::string_view name) const { return held_.find(name) != held_.end(); }

void Input::PressKey(const std::string& name) {
    // A repeated press of a key still held is not a new one, so GetKeyDown answers true for one
    // frame per hold.
    if (!held_.count(name)) down_.insert(name);
    held_.insert(name);
}

// A key pressed and released within one frame still shows in GetKeyDown until EndFrame.
void Input::ReleaseKey(const std::string& name) { held_.erase(name); }

void Input::EndFrame() {
    down_.clear();
    pointer_.clear();
    text_.clear();
    wheel_ = 0;
}

bool IsKnownKeyName(const std::string& name) {
    if (name.size() == 1) return (name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9');
    static const std::array<const char*, 23> named = {
        "Space", "Escape", "Return", "Backspace", "Tab", "Delete", "Left", "Right", "Up", "Down", "Home", "End",
        "F1",    "F2",     "F3",     "F4",        "F5",  "F6",     "F7",   "F8",    "F9", "F10",  "F11"};
    for (const char* n : named)
        if (name == n) return true;
    return false;
}

}  // namespace pd
