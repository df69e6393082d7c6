// What hangs on a scene object: built-in components (sprites, labels, buttons, sounds) and the
// game's scripts. A Script is driven by the frame loop through Awake, Start, Update and
// OnDestroy and may run timed routines.
#pragma once
#include <string>

#include "Ref.h"
#include "Routine.h"

namespace pd {

class SceneObject;
class TypeInfo;

class Component : public Object {
public:
    ~Component() override = default;
    SceneObject* sceneObject() const { return owner_; }
    const TypeInfo* typeInfo() const { return type_; }
    template <class T>
    T* GetComponent() const;  // defined in SceneObject.h

private:
    friend class SceneObject;
    friend class Engine;
    friend class TypeInfo;
    SceneObject* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

class Script : public Component {
public:
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    // Registers the routine and runs it at once up to its first wait. A routine cannot run on a
    // script whose object is inactive; the call is logged and ignored then.
    void StartRoutine(Routine routine);
    // Ends every routine of this script; none of them is resumed again.
    void StopAllRoutines();

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

private:
    friend class Engine;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyed_ = false;
};

// Scripts that follow a finger or the mouse (page swipers) implement these.
struct DragEvent {
    float pressX = 0, pressY = 0;      // where the drag began, in screen pixels
    float currentX = 0, currentY = 0;  // where the pointer is now
    float deltaX = 0, deltaY = 0;      // movement since the last event
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const DragEvent&) {}
    virtual void OnDrag(const DragEvent&) {}
    virtual void OnEndDrag(const DragEvent&) {}
};

}  // namespace pd
