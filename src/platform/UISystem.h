// The UI's geometry and its input: where each UI object sits on the 1280 x 720 canvas, which
// object a press lands on, and the delivery of clicks, typed text and drags to buttons, input
// fields and drag handlers.
#pragma once
#include <vector>

#include "Math.h"
#include "Ref.h"

namespace pd {

class Engine;
class Input;
class SceneObject;
class UIButton;
class UIInputField;
class Script;
class DragHandler;

constexpr float kCanvasWidth = 1280;
constexpr float kCanvasHeight = 720;

class UISystem {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}

    // The object's rectangle on the canvas (after its own and its parents' scale); false for
    // objects that are not inside a canvas.
    bool ScreenRect(const SceneObject& object, Rect& out) const;
    // The UI objects of active canvases in drawing order (back to front).
    std::vector<SceneObject*> DrawOrder() const;
    // Places the children of every UILayout.
    void ApplyLayouts() const;
    // The front-most object under the point that catches presses, or null.
    SceneObject* HitTest(Vector2 point) const;
    void Dispatch(Input& input);

    UIInputField* focusedField() const;

private:
    struct Frame {
        Rect rect;
        Vector2 scale{1, 1};
    };
    bool Compute(const SceneObject& object, Frame& out) const;
    void PointerDown(Vector2 p);
    void PointerMove(Vector2 p);
    void PointerUp(Vector2 p);
    void Focus(UIInputField* field);

    Engine& engine_;
    bool pointerDown_ = false;
    bool dragging_ = false;
    Vector2 pressPoint_;
    Vector2 lastPoint_;
    Ref<SceneObject> pressObject_;  // the button or field pressed
    Ref<Script> dragScript_;        // the drag handler under the press
    Ref<SceneObject> focused_;
};

}  // namespace pd
