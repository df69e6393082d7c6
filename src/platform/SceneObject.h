// A thing in a scene: a fighter, a button, a bar, an effect. It has a name, a tag, an active
// flag, a transform (world units for the battle field, UI pixels inside a canvas), ordered
// children, and the components and scripts that give it behaviour.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace pd {

class Engine;

// Placement of a UI object inside its parent's rectangle, in canvas pixels with y downwards.
// anchorMin/anchorMax are fractions of the parent's rectangle; where they differ on an axis the
// object stretches with the parent and `size` is added to the stretched extent.
struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 pos;   // offset of the pivot from its anchor reference point
    Vector2 size;  // width and height (or additions to the stretched extent)
};

class SceneObject : public Object {
public:
    explicit SceneObject(std::string objectName = "Object");
    ~SceneObject() override;

    std::string name;
    std::string tag;

    // Transform relative to the parent.
    Vector3 localPosition;
    float localRotation = 0;  // degrees about z, counter-clockwise
    Vector3 localScale{1, 1, 1};
    std::optional<RectTransform> rect;  // present on UI objects

    // Active flags.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return hierarchyActive_; }
    void SetActive(bool active);

    // Hierarchy.
    SceneObject* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    void SetParent(SceneObject* newParent, bool keepWorldPosition = true);
    void SetAsLastSibling();
    int GetSiblingIndex() const;
    // A descendant by a path of names ("HUD/AttackButton"); "" or "." is this object.
    SceneObject* FindChild(std::string_view path) const;
    std::string Path() const;  // names from the root, joined by "/"

    // World transform.
    Vector3 position() const;
    void SetPosition(Vector3 worldPosition);
    float rotation() const;
    Vector2 lossyScale() const;

    // Components.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    void AddComponentInstance(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }

    // Engine bookkeeping.
    Engine* engine() const { return engine_; }
    bool pendingDestroy() const { return pendingDestroy_; }

    // Adds a child built outside the hierarchy (content loading, copying); keeps local values.
    SceneObject* AdoptChild(std::unique_ptr<SceneObject> child);
    std::unique_ptr<SceneObject> DetachChild(SceneObject* child);

private:
    friend class Engine;
    void RefreshHierarchyActive(bool parentActive);

    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    SceneObject* parent_ = nullptr;
    Engine* engine_ = nullptr;  // null for templates and objects not yet placed in a scene
    bool active_ = true;
    bool hierarchyActive_ = true;
    bool pendingDestroy_ = false;
    bool persistent_ = false;  // survives scene loads (set on roots)
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

}  // namespace pd
