/*
 * Keeps the tree of scene objects, in which each parent owns its children, and answers questions
 * about their place and activity. Only local transforms are stored; world values are worked out by
 * walking the parent chain on every call, so nothing needs refreshing after a move. Effective
 * activity is cached instead, and is pushed down the subtree whenever a flag or a parent changes.
 * SetParent joins these strands: it notes the world transform, passes ownership between parents or
 * the engine's roots, then rewrites the local values.
 */
#include "SceneObject.h"

#include <algorithm>
#include <cmath>

#include "Engine.h"

namespace pd {

namespace {

// World transform of an object as a 2D affine map (x' = a x + c y + tx, y' = b x + d y + ty).
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The inner map is applied to a point first, then this one, so a parent's matrix stands on the
    // left of its child's.
    Affine Then(const Affine& inner) const {  // this * inner
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b, a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    Affine Inverse() const {
        const float det = a * d - b * c;
        // A zero scale flattens the map and has no inverse; the identity is returned rather than
        // dividing by zero.
        if (det == 0) return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// Scales first, then rotates by degrees, then moves. With rotation 90 and scale (2, 1), the point
// (1, 0) lands at (0, 2) plus the local position.
Affine LocalMatrix(const SceneObject& o) {
    const float r = o.localRotation * 3.14159265358979f / 180.0f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * o.localScale.x, sn * o.localScale.x, -sn * o.localScale.y, cs * o.localScale.y,
            o.localPosition.x, o.localPosition.y};
}

Affine WorldMatrix(const SceneObject* o) {
    Affine m;
    std::vector<const SceneObject*> chain;
    // Collected from the object up to its root, then multiplied in reverse so that the root's
    // matrix comes outermost. A null object gives the identity.
    for (; o; o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) m = m.Then(LocalMatrix(**it));
    return m;
}

}  // namespace

SceneObject::SceneObject(std::string objectName) : name(std::move(objectName)) {}

SceneObject::~SceneObject() {
    // Children go first so that their components never see a half-destroyed parent.
    children_.clear();
    // Cleared by hand so that components are destroyed while the object's other members still
    // exist.
    components_.clear();
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    const bool was = hierarchyActive_;
    RefreshHierarchyActive(parent_ ? parent_->hierarchyActive_ : true);
    // Under an inactive parent the flag changes but the effective state does not, so the engine is
    // not told.
    if (engine_ && was != hierarchyActive_) engine_->OnActiveChanged(this, was);
}

// Passes the combined state down the subtree and leaves each child's own flag alone, so a child
// switched off stays off when its parent comes back.
void SceneObject::RefreshHierarchyActive(bool parentActive) {
    hierarchyActive_ = parentActive && active_;
    for (auto& child : children_) child->RefreshHierarchyActive(hierarchyActive_);
}

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

int SceneObject::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& siblings = parent_->children_;
    for (size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return 0;
}

void SceneObject::SetAsLastSibling() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& p) { return p.get() == this; });
    if (it == siblings.end()) return;
    // Moves this child to the end and keeps the order of the rest: B in A, B, C, D gives A, C, D,
    // B.
    std::rotate(it, it + 1, siblings.end());
}

// Takes ownership of a non-null child and refreshes its cached activity, without telling the
// engine; SetParent does that once the move is complete.
SceneObject* SceneObject::AdoptChild(std::unique_ptr<SceneObject> child) {
    SceneObject* raw = child.get();
    raw->parent_ = this;
    children_.push_back(std::move(child));
    raw->RefreshHierarchyActive(hierarchyActive_);
    return raw;
}

// Hands ownership to the caller, so dropping the result destroys the child. Only direct children
// are found; otherwise null is returned. The cached activity stays as it was until the child is
// adopted again.
std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPosition) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) return;  // an object cannot become its own descendant
    // World values must be read before detaching, since they depend on the old parent chain.
    const Affine world = WorldMatrix(this);
    const Vector3 worldPos{world.tx, world.ty, position().z};
    const float worldRot = rotation();
    const Vector2 worldScale = lossyScale();
    const bool was = hierarchyActive_;

    std::unique_ptr<SceneObject> self;
    if (parent_) self = parent_->DetachChild(this);
    else if (engine_) self = engine_->ReleaseRoot(this);
    if (!self) return;

    if (newParent) newParent->AdoptChild(std::move(self));
    else if (engine_) engine_->AddRoot(std::move(self));
    else return;

    // Objects with a rect keep their local values. For the others, under an unrotated parent at
    // (10, 0) with scale 2, a world position of (14, 0) becomes local (2, 0) and a world scale of
    // 1 becomes 0.5.
    if (keepWorldPosition && !rect) {
        const Affine inv = newParent ? WorldMatrix(newParent).Inverse() : Affine{};
        const Vector2 local = inv.Apply({worldPos.x, worldPos.y});
        const float parentZ = newParent ? newParent->position().z : 0;
        localPosition = {local.x, local.y, worldPos.z - parentZ};
        const float parentRot = newParent ? newParent->rotation() : 0;
        localRotation = worldRot - parentRot;
        const Vector2 ps = newParent ? newParent->lossyScale() : Vector2{1, 1};
        localScale.x = ps.x != 0 ? worldScale.x / ps.x : worldScale.x;
        localScale.y = ps.y != 0 ? worldScale.y / ps.y : worldScale.y;
    }
    // Reported last, when parent, activity and transform are all settled.
    if (engine_ && was != hierarchyActive_) engine_->OnActiveChanged(this, was);
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
    if (path.empty() || path == ".") return const_cast<SceneObject*>(this);
    const SceneObject* current = this;
    size_t start = 0;
    // The test is <= so that a trailing slash still looks up an empty last name, making "A/" fail
    // unless such a child exists.
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        const SceneObject* next = nullptr;
        // Inactive children match too, and among equal names the first sibling wins.
        for (auto& child : current->children_)
            if (child->name == part) {
                next = child.get();
                break;
            }
        current = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    return parent_ ? parent_->Path() + "/" + name : name;
}

Vector3 SceneObject::position() const {
    const Affine m = WorldMatrix(this);
    float z = 0;
    // Depth is a plain sum along the chain, untouched by rotation or scale.
    for (const SceneObject* o = this; o; o = o->parent_) z += o->localPosition.z;
    return {m.tx, m.ty, z};
}

// The inverse of the parent's world matrix turns the target into local terms, so position() gives
// it back, up to rounding, when no ancestor has zero scale.
void SceneObject::SetPosition(Vector3 worldPosition) {
    const Affine inv = parent_ ? WorldMatrix(parent_).Inverse() : Affine{};
    const Vector2 local = inv.Apply({worldPosition.x, worldPosition.y});
    const float parentZ = parent_ ? parent_->position().z : 0;
    localPosition = {local.x, local.y, worldPosition.z - parentZ};
}

// Adds up degrees without wrapping: 350 under 20 reads 370.
float SceneObject::rotation() const {
    float r = 0;
    for (const SceneObject* o = this; o; o = o->parent_) r += o->localRotation;
    return r;
}

// Multiplies scales axis by axis and ignores rotation, so it is approximate when a rotated object
// sits under an unevenly scaled parent.
Vector2 SceneObject::lossyScale() const {
    Vector2 s{1, 1};
    for (const SceneObject* o = this; o; o = o->parent_) s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

void SceneObject::AddComponentInstance(std::unique_ptr<Component> component) {
    // The owner is set before the component joins the list, so each one reached through this
    // object knows its owner.
    component->owner_ = this;
    components_.push_back(std::move(component));
}

}  // namespace pd
