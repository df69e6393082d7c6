// The running game world: the loaded scene and the objects that survive scene loads, the frame
// loop with its fixed order of events, timed routines, finding, copying and destroying objects,
// and the services (store, device, input, audio) that scripts reach through it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Assets.h"
#include "Component.h"
#include "Routine.h"
#include "SceneObject.h"

namespace pd {

class Prefs;
class Device;
class Input;
class AudioOut;
class UISystem;

struct EngineServices {
    std::unique_ptr<Prefs> prefs;
    std::unique_ptr<Device> device;
    std::unique_ptr<AudioOut> audio;
};

class Engine {
public:
    Engine(std::string contentDir, EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine the scripts of this program talk to (one at a time).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // ---- Scenes -------------------------------------------------------------------------
    // Reads content/scenes/index.json; "" or the complaint.
    std::string ReadSceneList();
    const std::vector<std::string>& sceneList() const { return sceneList_; }
    int SceneIndexOf(const std::string& name) const;  // -1 when not listed
    // Loads a scene now (start-up and tests); "" or the complaint.
    std::string LoadSceneNow(const std::string& name);
    // Asks for a scene change at the end of the current frame.
    void RequestSceneLoad(const std::string& name);
    void RequestSceneLoad(int index);
    const std::string& activeSceneName() const { return activeSceneName_; }
    int activeSceneIndex() const { return SceneIndexOf(activeSceneName_); }
    // The last content error met while the game ran (a scene that would not load).
    const std::string& contentError() const { return contentError_; }

    // ---- Frame loop ---------------------------------------------------------------------
    // One frame of `dt` seconds: clock, input, Start, Update, routines, destroys, scene change,
    // animation. Drawing is done by the caller after the frame.
    void Frame(double dt);
    // Frames of the fixed step until `seconds` of game time have passed.
    void RunFor(double seconds, double step = 1.0 / 60.0);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    int64_t frameCount() const { return frame_; }
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Called before input dispatch each frame (timed test input, the window's events).
    std::function<void()> beforeInput;

    // ---- Objects ------------------------------------------------------------------------
    // An empty object in the active scene (under `parent` when given).
    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // Copies a template or an object into the active scene; under `parent` when given, keeping
    // the original's world transform. Awake of the copy's active scripts runs before the call
    // returns.
    SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr);
    SceneObject* Instantiate(const Template& original, SceneObject* parent = nullptr) {
        return Instantiate(original.get(), parent);
    }
    // Removes the object (with its children) at the end of this frame, or `delay` seconds later.
    void Destroy(SceneObject* object, double delay = 0);
    void DontDestroyOnLoad(SceneObject* object);

    template <class T>
    T* FindObjectOfType() const {
        T* found = nullptr;
        VisitActive([&](SceneObject& o) {
            if (!found) found = LiveComponent<T>(o);
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        VisitActive([&](SceneObject& o) {
            for (auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
            return true;
        });
        return found;
    }
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    // An object by its path of names from a root ("Canvas/HUD/AttackButton"), active or not.
    SceneObject* FindByPath(std::string_view path) const;

    // Roots of the active scene, then the survivors.
    std::vector<SceneObject*> Roots() const;
    // Depth-first over live active objects, survivors first; the visitor returns false to stop.
    void VisitActive(const std::function<bool(SceneObject&)>& visit) const;

    // ---- Services -----------------------------------------------------------------------
    Assets& assets() { return *assets_; }
    Prefs& prefs() { return *services_.prefs; }
    Device& device() { return *services_.device; }
    AudioOut& audio() { return *services_.audio; }
    Input& input() { return *input_; }
    UISystem& ui() { return *ui_; }

    // ---- Used by the engine's own parts -------------------------------------------------
    void AddRoutine(Script* owner, Routine::Handle handle);
    void StopRoutinesOf(Script* owner);
    void OnActiveChanged(SceneObject* object, bool wasActiveInHierarchy);
    void BeginWait(Routine::Handle handle, WaitState::Kind kind, double seconds, std::function<bool()> until);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject* root);
    void AddRoot(std::unique_ptr<SceneObject> root);  // a root of the active scene
    // Gives a component made in code to a live object (registers and wakes a script).
    Component* AddComponent(SceneObject* object, std::unique_ptr<Component> component);
    template <class T>
    T* AddComponent(SceneObject* object);  // defined in Scripting.h (needs the registry)

private:
    struct RoutineRecord {
        Script* owner;
        Routine::Handle handle;
        bool running = false;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double at;
    };

    template <class T>
    static T* LiveComponent(SceneObject& o) {
        for (auto& c : o.components())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }

    void Attach(SceneObject& root);  // gives the tree to this engine and registers its scripts
    void AwakeTree(SceneObject& root);
    void AwakeScript(Script& script);
    void RunStarts();
    void RunUpdates();
    void ResumeRoutines();
    void MarkDueDestroys();
    void RunDestroys();
    void DestroyNow(SceneObject& object);
    void ForgetTree(SceneObject& object);  // OnDestroy, routines, registration
    void ChangeSceneIfRequested();
    void UnloadScene();
    bool RoutineReady(const RoutineRecord& r) const;
    void Resume(RoutineRecord& r);  // runs it to its next wait; ends it when done or stopped

    std::unique_ptr<Assets> assets_;
    EngineServices services_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<UISystem> ui_;
    std::vector<std::string> sceneList_;
    std::string activeSceneName_;
    std::string contentError_;
    std::vector<std::unique_ptr<SceneObject>> sceneRoots_;
    std::vector<std::unique_ptr<SceneObject>> persistentRoots_;
    std::vector<Script*> scripts_;        // every live script, in creation order
    std::vector<Script*> pendingStart_;   // awoken, not yet started
    std::vector<std::unique_ptr<RoutineRecord>> routines_;
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::string requestedScene_;
    bool sceneRequested_ = false;
    double time_ = 0;
    float deltaTime_ = 0;
    int64_t frame_ = 0;
    bool quitRequested_ = false;
};

}  // namespace pd
