// Opens and closes a window (a panel, an offer) from a button.
#pragma once
#include "platform/Scripting.h"

namespace pd {

class WindowToggle : public Script {
public:
    Ref<SceneObject> window;
    static void Describe(TypeBuilder<WindowToggle>& t) {
        t.Field("window", &WindowToggle::window).Method("Open", &WindowToggle::Open).Method("Close", &WindowToggle::Close);
    }
    void Open() {
        if (window) window->SetActive(true);
    }
    void Close() {
        if (window) window->SetActive(false);
    }
};

}  // namespace pd
