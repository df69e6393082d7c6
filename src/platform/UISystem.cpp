/*
 * Lays out the UI, finds the object under the pointer, and turns pointer and text events into
 * clicks, drags and field edits. Rectangles are worked out afresh from the canvas down on each
 * query. Dispatch applies layouts, replays the pointer events in order, then hands text to the
 * focused field. A press records its button or field and the nearest drag handler, and that shared
 * state decides whether the following moves and release make a drag or a click.
 */
#include "UISystem.h"

#include <algorithm>
#include <cmath>

#include "BuiltinComponents.h"
#include "Engine.h"
#include "Input.h"

namespace pd {

namespace {
constexpr float kDragThreshold = 10;  // pixels a press must travel before it becomes a drag

// Finds the nearest object, from o upwards, with a component that is both a DragHandler and a
// Script. The Script is returned so that the caller can keep a reference to it and cast back when
// an event arrives.
Script* FindDragHandlerUp(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<DragHandler*>(c.get()))
                if (auto* s = dynamic_cast<Script*>(c.get())) return s;
    return nullptr;
}
}  // namespace

// Resolves a rectangle by recursion through the parents until a canvas is met, and returns false
// when there is none. A nested canvas starts again at the full canvas size, whatever its parent
// is.
bool UISystem::Compute(const SceneObject& o, Frame& out) const {
    if (o.GetComponent<Canvas>()) {
        out.rect = {0, 0, kCanvasWidth, kCanvasHeight};
        out.scale = {1, 1};
        return true;
    }
    const SceneObject* p = o.parent();
    if (!p) return false;
    Frame pf;
    if (!Compute(*p, pf)) return false;
    // The parent's rectangle is already scaled; dividing by its scale gives the size in the
    // parent's own units. A zero scale gives 0 instead of a division by zero.
    const float pw = pf.scale.x != 0 ? pf.rect.w / pf.scale.x : 0;
    const float ph = pf.scale.y != 0 ? pf.rect.h / pf.scale.y : 0;
    RectTransform r;
    if (o.rect) r = *o.rect;
    else r.anchorMin = {0, 0}, r.anchorMax = {1, 1};  // a plain group fills its parent
    // With equal anchors the first term vanishes and size is the full width. With anchors 0 and 1,
    // size is added to the parent's width, so 300 and -20 give 280.
    const float w = (r.anchorMax.x - r.anchorMin.x) * pw + r.size.x;
    const float h = (r.anchorMax.y - r.anchorMin.y) * ph + r.size.y;
    const float refX = Lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x) * pw + r.pos.x + o.localPosition.x;
    const float refY = Lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y) * ph + r.pos.y + o.localPosition.y;
    const float sx = o.localScale.x, sy = o.localScale.y;
    // The reference point is where the pivot goes, so scaling leaves the pivot in place: refX 200,
    // pivot 0.5, width 100 and scale 2 give lx 100 and a scaled width of 200.
    const float lx = refX - r.pivot.x * w * sx;
    const float ly = refY - r.pivot.y * h * sy;
    out.rect = {pf.rect.x + lx * pf.scale.x, pf.rect.y + ly * pf.scale.y, w * sx * pf.scale.x, h * sy * pf.scale.y};
    out.scale = {pf.scale.x * sx, pf.scale.y * sy};
    return true;
}

bool UISystem::ScreenRect(const SceneObject& object, Rect& out) const {
    Frame f;
    if (!Compute(object, f)) return false;
    out = f.rect;
    return true;
}

std::vector<SceneObject*> UISystem::DrawOrder() const {
    std::vector<std::pair<int, SceneObject*>> canvases;
    engine_.VisitActive([&](SceneObject& o) {
        if (auto* c = o.GetComponent<Canvas>()) canvases.push_back({c->sortOrder, &o});
        return true;
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> order;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeSelf() || o.pendingDestroy()) return;
        order.push_back(&o);
        for (int i = 0; i < o.childCount(); ++i) {
            SceneObject* child = o.GetChild(i);
            // Nested canvases that are active were collected above as roots of their own; walking
            // them here too would list their objects twice.
            if (!child->GetComponent<Canvas>()) walk(*child);
        }
    };
    for (auto& [sort, canvas] : canvases) walk(*canvas);
    return order;
}

// Although const, this overwrites the rect of each active child, so a position set by hand under a
// layout is lost at the next Dispatch.
void UISystem::ApplyLayouts() const {
    engine_.VisitActive([&](SceneObject& o) {
        const UILayout* layout = o.GetComponent<UILayout>();
        if (!layout) return true;
        Frame f;
        if (!Compute(o, f)) return true;
        const float width = f.scale.x != 0 ? f.rect.w / f.scale.x : 0;
        const float height = f.scale.y != 0 ? f.rect.h / f.scale.y : 0;
        std::vector<SceneObject*> items;
        for (int i = 0; i < o.childCount(); ++i)
            if (o.GetChild(i)->activeSelf()) items.push_back(o.GetChild(i));
        auto sizeOf = [&](SceneObject* c) {
            Vector2 s = c->rect ? c->rect->size : Vector2{};
            if (layout->cellSize.x > 0) s.x = layout->cellSize.x;
            if (layout->cellSize.y > 0) s.y = layout->cellSize.y;
            return s;
        };
        auto place = [&](SceneObject* c, float x, float y) {
            RectTransform r = c->rect.value_or(RectTransform{});
            const Vector2 s = sizeOf(c);
            // Equal anchors make size the actual size, and the pivot offset puts the unscaled
            // child's corner at (x, y): x 40, width 100 and pivot 0.5 give pos 90, and Compute
            // takes the 50 off again.
            r.anchorMin = r.anchorMax = {0, 0};
            r.size = s;
            r.pos = {x + r.pivot.x * s.x, y + r.pivot.y * s.y};
            c->rect = r;
        };
        const std::string& dir = layout->direction;
        if (dir == "grid") {
            const int columns = std::max(1, layout->columns);
            const Vector2 cell = layout->cellSize;
            // Fewer items than columns narrow the grid for centring: 3 items of width 100 with
            // spacing 10 take 320, so in a width of 400 the first starts at 40.
            const int used = std::min<int>(columns, static_cast<int>(items.size()));
            const float gridWidth = used * cell.x + std::max(0, used - 1) * layout->spacing.x;
            const float x0 = layout->center ? (width - gridWidth) * 0.5f : layout->padding.x;
            for (size_t i = 0; i < items.size(); ++i) {
                const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
                place(items[i], x0 + col * (cell.x + layout->spacing.x), layout->padding.y + row * (cell.y + layout->spacing.y));
            }
        } else {
            const bool row = dir != "column";
            float total = 0;
            for (size_t i = 0; i < items.size(); ++i) {
                const Vector2 s = sizeOf(items[i]);
                // Spacing counts only between items: widths 100 and 50 with spacing 10 total 160,
                // so centring in 200 puts them at 20 and 130.
                total += (row ? s.x : s.y) + (i + 1 < items.size() ? (row ? layout->spacing.x : layout->spacing.y) : 0);
            }
            float cursor = layout->center ? ((row ? width : height) - total) * 0.5f : (row ? layout->padding.x : layout->padding.y);
            for (SceneObject* c : items) {
                const Vector2 s = sizeOf(c);
                if (row) {
                    const float y = layout->center ? (height - s.y) * 0.5f : layout->padding.y;
                    place(c, cursor, y);
                    cursor += s.x + layout->spacing.x;
                } else {
                    const float x = layout->center ? (width - s.x) * 0.5f : layout->padding.x;
                    place(c, x, cursor);
                    cursor += s.y + layout->spacing.y;
                }
            }
        }
        return true;
    });
}

SceneObject* UISystem::HitTest(Vector2 point) const {
    std::vector<SceneObject*> order = DrawOrder();
    // Goes backwards through the draw order, so that the object drawn last, on top, is tried
    // first.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        SceneObject* o = *it;
        const UIImage* image = o->GetComponent<UIImage>();
        Script* drag = FindDragHandlerUp(o);
        const bool catches = (image && image->raycastTarget) || o->GetComponent<UIButton>() ||
                             o->GetComponent<UIInputField>() || (drag && drag->sceneObject() == o);
        if (!catches) continue;
        Rect r;
        if (!ScreenRect(*o, r) || !r.Contains(point)) continue;
        // A part cut away by a mask above it is not there to be pressed.
        bool masked = false;
        for (const SceneObject* a = o->parent(); a && !masked; a = a->parent()) {
            Rect m;
            if (a->GetComponent<UIMask>() && ScreenRect(*a, m) && !m.Contains(point)) masked = true;
        }
        if (!masked) return o;
    }
    return nullptr;
}

UIInputField* UISystem::focusedField() const {
    SceneObject* o = focused_.get();
    return o ? o->GetComponent<UIInputField>() : nullptr;
}

void UISystem::Focus(UIInputField* field) {
    UIInputField* current = focusedField();
    if (current == field) return;
    if (current) {
        current->SetFocused(false);
        // Copied first because a called method may change the field or its bindings while the loop
        // runs. focused_ still names the old field during these calls.
        const std::vector<Binding> calls = current->onEndEdit;
        for (auto& b : calls) b.Invoke();
    }
    focused_ = field ? field->sceneObject() : nullptr;
    if (field) field->SetFocused(true);
}

void UISystem::PointerDown(Vector2 p) {
    pointerDown_ = true;
    dragging_ = false;
    pressPoint_ = lastPoint_ = p;
    SceneObject* hit = HitTest(p);
    pressObject_ = nullptr;
    for (SceneObject* o = hit; o; o = o->parent())
        if (o->GetComponent<UIButton>() || o->GetComponent<UIInputField>()) {
            pressObject_ = o;
            break;
        }
    Script* drag = FindDragHandlerUp(hit);
    dragScript_ = drag;
    if (SceneObject* o = pressObject_.get())
        if (auto* b = o->GetComponent<UIButton>()) b->SetPressed(true);
    UIInputField* field = pressObject_ ? pressObject_->GetComponent<UIInputField>() : nullptr;
    // A press anywhere but on the focused field ends its edit. A newly pressed field gains focus
    // only on release, in PointerUp.
    if (focusedField() && focusedField() != field) Focus(nullptr);
}

void UISystem::PointerMove(Vector2 p) {
    engine_.input().SetPointerPosition(p);
    if (!pointerDown_) return;
    Script* s = dragScript_.get();
    auto* handler = s ? dynamic_cast<DragHandler*>(s) : nullptr;
    if (!handler || !s->sceneObject()->activeInHierarchy()) {
        lastPoint_ = p;
        return;
    }
    DragEvent e{pressPoint_.x, pressPoint_.y, p.x, p.y, p.x - lastPoint_.x, p.y - lastPoint_.y};
    if (!dragging_) {
        // Short moves are held back, not lost: from a press at x 100, moves to 104 and 108 are
        // swallowed, and 112 begins the drag with deltaX 12, measured from the press point.
        if (std::hypot(p.x - pressPoint_.x, p.y - pressPoint_.y) < kDragThreshold) return;
        dragging_ = true;
        if (SceneObject* o = pressObject_.get())
            if (auto* b = o->GetComponent<UIButton>()) b->SetPressed(false);
        pressObject_ = nullptr;  // a drag is not a click
        e.deltaX = p.x - pressPoint_.x;
        e.deltaY = p.y - pressPoint_.y;
        handler->OnBeginDrag(e);
    } else {
        handler->OnDrag(e);
    }
    lastPoint_ = p;
}

void UISystem::PointerUp(Vector2 p) {
    engine_.input().SetPointerPosition(p);
    if (!pointerDown_) return;
    pointerDown_ = false;
    if (dragging_) {
        dragging_ = false;
        Script* s = dragScript_.get();
        if (auto* handler = s ? dynamic_cast<DragHandler*>(s) : nullptr)
            handler->OnEndDrag({pressPoint_.x, pressPoint_.y, p.x, p.y, p.x - lastPoint_.x, p.y - lastPoint_.y});
        dragScript_ = nullptr;
        return;
    }
    SceneObject* pressed = pressObject_.get();
    pressObject_ = nullptr;
    dragScript_ = nullptr;
    if (!pressed) return;
    if (auto* b = pressed->GetComponent<UIButton>()) b->SetPressed(false);
    // Without a drag, the release is a click only when the object under the pointer is the pressed
    // one or lies inside it, so sliding off a button cancels the click.
    bool over = false;
    for (SceneObject* o = HitTest(p); o; o = o->parent())
        if (o == pressed) over = true;
    if (!over) return;
    if (auto* b = pressed->GetComponent<UIButton>()) b->Click();
    else if (auto* f = pressed->GetComponent<UIInputField>())
        if (f->interactable) Focus(f);
}

void UISystem::Dispatch(Input& input) {
    // Layouts come first so that hit tests see the children where the layouts put them.
    ApplyLayouts();
    for (const PointerEvent& e : input.pointerEvents()) {
        switch (e.type) {
            case PointerEvent::Type::Down: PointerDown(e.position); break;
            case PointerEvent::Type::Move: PointerMove(e.position); break;
            case PointerEvent::Type::Up: PointerUp(e.position); break;
        }
    }
    // Text is handled after the pointer events, so a field focused by a click in this batch
    // already receives it.
    if (UIInputField* f = focusedField()) {
        if (!f->sceneObject()->activeInHierarchy()) {
            Focus(nullptr);
        } else {
            for (const std::string& t : input.textEvents()) f->Insert(t);
            if (input.GetKeyDown("Backspace")) f->Backspace();
            // Comes last, so the end-of-edit calls see the text typed in the same batch.
            if (input.GetKeyDown("Return")) Focus(nullptr);
        }
    }
}

}  // namespace pd
