/*
 * Lists the fields of the built-in components by name for the type registry, and holds the little
 * behaviour they have of their own. That is working out a sprite's drawn size, running a button's
 * bindings and editing the text of an input field. Edits to an input field end in RefreshLabel,
 * which copies the text to the label and switches the placeholder.
 */
#include "BuiltinComponents.h"

#include "Animator.h"
#include "SceneObject.h"
#include "SoundSource.h"

namespace pd {

void SpriteDisplay::Describe(TypeBuilder<SpriteDisplay>& t) {
    t.Field("sprite", &SpriteDisplay::sprite)
        .Field("enabled", &SpriteDisplay::enabled)
        .Field("order", &SpriteDisplay::order)
        .Field("color", &SpriteDisplay::color)
        .Field("size", &SpriteDisplay::size)
        .Field("flipX", &SpriteDisplay::flipX)
        .Field("flipY", &SpriteDisplay::flipY);
}

// An axis of 0 or less is derived from the other through the sprite's aspect. With an aspect of 2,
// a size of (2, 0) gives (2, 1) and (0, 3) gives (6, 3). If both are 0 the result is 0 by 0.
Vector2 SpriteDisplay::DrawSize() const {
    Vector2 s = size;
    if (s.y <= 0) s.y = sprite.aspect > 0 ? s.x / sprite.aspect : s.x;
    if (s.x <= 0) s.x = s.y * sprite.aspect;
    return s;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) { t.Field("sortOrder", &Canvas::sortOrder); }

void UIImage::Describe(TypeBuilder<UIImage>& t) {
    t.Field("sprite", &UIImage::sprite)
        .Field("color", &UIImage::color)
        .Field("fillMethod", &UIImage::fillMethod)
        .Field("fillAmount", &UIImage::fillAmount)
        .Field("fillOrigin", &UIImage::fillOrigin)
        .Field("fillClockwise", &UIImage::fillClockwise)
        .Field("preserveAspect", &UIImage::preserveAspect)
        .Field("cover", &UIImage::cover)
        .Field("raycastTarget", &UIImage::raycastTarget);
}

// The match is exact and case sensitive; any other string, including a misspelled one, means no
// fill.
FillMethod UIImage::method() const {
    if (fillMethod == "horizontal") return FillMethod::Horizontal;
    if (fillMethod == "vertical") return FillMethod::Vertical;
    if (fillMethod == "radial") return FillMethod::Radial;
    return FillMethod::None;
}

void UIText::Describe(TypeBuilder<UIText>& t) {
    t.Field("text", &UIText::text)
        .Field("fontSize", &UIText::fontSize)
        .Field("color", &UIText::color)
        .Field("align", &UIText::align)
        .Field("verticalAlign", &UIText::verticalAlign)
        .Field("wrap", &UIText::wrap)
        .Field("bold", &UIText::bold)
        .Field("shadow", &UIText::shadow);
}

void UIButton::Describe(TypeBuilder<UIButton>& t) {
    t.Field("interactable", &UIButton::interactable)
        .Field("onClick", &UIButton::onClick)
        .Field("normalColor", &UIButton::normalColor)
        .Field("pressedColor", &UIButton::pressedColor)
        .Field("disabledColor", &UIButton::disabledColor)
        .Field("pressedSprite", &UIButton::pressedSprite)
        .Field("disabledSprite", &UIButton::disabledSprite);
}

// Does nothing when the button is not interactable, has no object or its object is not active in
// the hierarchy. The bindings run in list order.
void UIButton::Click() {
    SceneObject* o = sceneObject();
    if (!interactable || !o || !o->activeInHierarchy()) return;
    const std::vector<Binding> calls = onClick;  // a call may change the button itself
    for (const Binding& b : calls) b.Invoke();
}

void UIInputField::Describe(TypeBuilder<UIInputField>& t) {
    t.Field("text", &UIInputField::text)
        .Field("characterLimit", &UIInputField::characterLimit)
        .Field("textLabel", &UIInputField::textLabel)
        .Field("placeholder", &UIInputField::placeholder)
        .Field("interactable", &UIInputField::interactable)
        .Field("onEndEdit", &UIInputField::onEndEdit);
}

// Counts the bytes that do not have the form 10xxxxxx, which in UTF-8 only continue a character.
// "é" is the two bytes C3 A9 and counts as 1.
size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Removes bytes from the end up to and including the one that starts the last character, so "é"
// goes in one call. An empty string stays empty.
void Utf8PopBack(std::string& s) {
    while (!s.empty()) {
        const unsigned char c = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
}

void UIInputField::Insert(const std::string& utf8) {
    // Character by character, so a limit never cuts a character in half.
    size_t i = 0;
    while (i < utf8.size()) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        // The first byte tells the character's length; one cut off at the end of the input is
        // dropped.
        if (i + len > utf8.size()) break;
        // With a limit of 3 and the text "ab", inserting "éx" adds "é" and stops before "x".
        if (characterLimit > 0 && Utf8Length(text) >= static_cast<size_t>(characterLimit)) break;
        // Control characters such as newline, tab and delete are skipped without ending the
        // insertion.
        if (c >= 0x20 && c != 0x7F) text.append(utf8, i, len);
        i += len;
    }
    RefreshLabel();
}

void UIInputField::Backspace() {
    Utf8PopBack(text);
    RefreshLabel();
}

// Going through Insert applies the limit and the control character filter here too. An empty
// argument still refreshes the label.
void UIInputField::SetText(const std::string& utf8) {
    text.clear();
    Insert(utf8);
}

// Code that assigns text directly must call this itself, or the label keeps the old text. The
// label and the placeholder are both optional.
void UIInputField::RefreshLabel() {
    if (UIText* label = textLabel.get()) label->text = text;
    if (SceneObject* p = placeholder.get()) p->SetActive(text.empty());
}

void UILayout::Describe(TypeBuilder<UILayout>& t) {
    t.Field("direction", &UILayout::direction)
        .Field("spacing", &UILayout::spacing)
        .Field("cellSize", &UILayout::cellSize)
        .Field("padding", &UILayout::padding)
        .Field("columns", &UILayout::columns)
        .Field("center", &UILayout::center);
}

// ContentLoader looks up a component's "type" by name, so content files have to use exactly these
// strings.
void RegisterBuiltinComponents(TypeRegistry& registry) {
    registry.Add<SpriteDisplay>("SpriteDisplay");
    registry.Add<Canvas>("Canvas");
    registry.Add<UIImage>("UIImage");
    registry.Add<UIText>("UIText");
    registry.Add<UIButton>("UIButton");
    registry.Add<UIInputField>("UIInputField");
    registry.Add<UILayout>("UILayout");
    registry.Add<UIMask>("UIMask");
    registry.Add<Animator>("Animator");
    registry.Add<SoundSource>("SoundSource");
}

}  // namespace pd
