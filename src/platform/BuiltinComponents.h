// The engine's built-in components that content can put on objects: the sprite of a world
// object, and the UI pieces (canvas, image, text, button, input field, layout).
#pragma once
#include <string>
#include <vector>

#include "Assets.h"
#include "Component.h"
#include "TypeRegistry.h"

namespace pd {

// A picture drawn in the world (fighters, backgrounds, skills). Higher `order` draws in front.
class SpriteDisplay : public Component {
public:
    Sprite sprite;
    bool enabled = true;
    int32_t order = 0;
    Color color;
    Vector2 size{1, 0};  // world units; a height of 0 follows the sprite's own proportions
    bool flipX = false;
    bool flipY = false;
    static void Describe(TypeBuilder<SpriteDisplay>& t);
    Vector2 DrawSize() const;
};

// The root of a UI tree: a 1280 x 720 canvas scaled to the window. Higher sortOrder on top.
class Canvas : public Component {
public:
    int32_t sortOrder = 0;
    static void Describe(TypeBuilder<Canvas>& t);
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class UIImage : public Component {
public:
    Sprite sprite;  // none: a plain rectangle of `color`
    Color color;
    std::string fillMethod = "none";  // "none", "horizontal", "vertical", "radial"
    float fillAmount = 1;             // 0..1
    int32_t fillOrigin = 0;           // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 top
    bool fillClockwise = true;
    bool preserveAspect = false;  // fit the whole picture inside the rect
    bool cover = false;           // fill the rect, cropping what sticks out (keeps proportions)
    bool raycastTarget = true;  // catches presses (for itself or the button above it)
    static void Describe(TypeBuilder<UIImage>& t);
    FillMethod method() const;
};

class UIText : public Component {
public:
    std::string text;
    int32_t fontSize = 28;
    Color color;
    std::string align = "center";          // "left", "center", "right"
    std::string verticalAlign = "middle";  // "top", "middle", "bottom"
    bool wrap = true;
    bool bold = false;
    bool shadow = false;  // a dark copy behind, for text over pictures
    static void Describe(TypeBuilder<UIText>& t);
};

class UIButton : public Component {
public:
    bool interactable = true;
    std::vector<Binding> onClick;
    // Looks: tints of the image on the same object by state, and optional sprite swaps.
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.6f, 0.8f};
    Sprite pressedSprite;
    Sprite disabledSprite;
    static void Describe(TypeBuilder<UIButton>& t);

    // A press released over the button: runs the bindings when the button is usable.
    void Click();
    bool pressed() const { return pressed_; }
    void SetPressed(bool p) { pressed_ = p; }

private:
    bool pressed_ = false;
};

class UIInputField : public Component {
public:
    std::string text;
    int32_t characterLimit = 0;  // 0: no limit; counted in characters, not bytes
    Ref<UIText> textLabel;       // shows the text
    Ref<SceneObject> placeholder;  // shown while the text is empty
    bool interactable = true;
    std::vector<Binding> onEndEdit;
    static void Describe(TypeBuilder<UIInputField>& t);

    void Insert(const std::string& utf8);  // honours the limit
    void Backspace();
    void SetText(const std::string& utf8);
    void RefreshLabel();
    bool focused() const { return focused_; }
    void SetFocused(bool f) { focused_ = f; }

private:
    bool focused_ = false;
};

// Shows the object's descendants only inside the object's rect (a reel window, a scrolled list).
class UIMask : public Component {
public:
    static void Describe(TypeBuilder<UIMask>&) {}
};

// Places the active children of its object in a row, a column or a grid, in child order.
class UILayout : public Component {
public:
    std::string direction = "row";  // "row", "column", "grid"
    Vector2 spacing;
    Vector2 cellSize;  // 0 on an axis: each child keeps its own size there
    Vector2 padding;   // left and top inset
    int32_t columns = 1;
    bool center = true;  // centre the whole row/column inside the object
    static void Describe(TypeBuilder<UILayout>& t);
};

// UTF-8 helpers for input fields.
size_t Utf8Length(const std::string& s);
void Utf8PopBack(std::string& s);

void RegisterBuiltinComponents(TypeRegistry& registry);

}  // namespace pd
