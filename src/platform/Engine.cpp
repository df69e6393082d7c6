/*
 * Turns scene files into live object trees and drives their scripts through Awake, Start, Update
 * and OnDestroy, with routines resumed frame by frame. A frame advances the clock, marks due
 * removals, dispatches input to the UI, runs starts, updates and routines, then frees destroyed
 * objects and changes the scene last. The trees are owned by sceneRoots_ and persistentRoots_,
 * while scripts_ and pendingStart_ hold plain pointers into them, so ForgetTree must run before a
 * tree is freed. A new object gets its place, then Attach, then its Awake.
 */
#include "Engine.h"

#include <algorithm>
#include <cmath>

#include "AudioOut.h"
#include "ContentLoader.h"
#include "Device.h"
#include "Input.h"
#include "Prefs.h"
#include "UISystem.h"

namespace pd {

namespace {
// Set by the constructor and again by each Frame, so with several engines the one that ran last is
// current.
Engine* g_current = nullptr;
// Waits compare game time with a little slack: content gives delays as floats (0.3 is stored as
// 0.30000001), and a wait of 0.3 s must still end on the 18th frame at 60 frames per second.
constexpr double kTimeSlack = 1e-5;

// Depth first: an object's own scripts come before those of its children.
template <class F>
void ForEachScript(SceneObject& o, F&& f) {
    for (auto& c : o.components())
        if (auto* s = dynamic_cast<Script*>(c.get())) f(*s);
    for (auto& child : o.children()) ForEachScript(*child, f);
}
}  // namespace

void BeginWait(Routine::Handle handle, WaitState::Kind kind, double seconds, std::function<bool()> until) {
    Engine::Current().BeginWait(handle, kind, seconds, std::move(until));
}

// A service left empty gets an in-memory, test or silent replacement before UISystem receives the
// engine, so later code can use all three unchecked.
Engine::Engine(std::string contentDir, EngineServices services)
    : assets_(std::make_unique<Assets>(std::move(contentDir))), services_(std::move(services)) {
    if (!services_.prefs) services_.prefs = std::make_unique<MemoryPrefs>();
    if (!services_.device) services_.device = std::make_unique<TestDevice>();
    if (!services_.audio) services_.audio = std::make_unique<SilentAudio>();
    input_ = std::make_unique<Input>();
    ui_ = std::make_unique<UISystem>(*this);
    g_current = this;
}

Engine::~Engine() {
    // OnDestroy code may call Current(), so it must find this engine. Both root lists are
    // forgotten before either is freed, which lets an OnDestroy still reach objects in other
    // trees.
    g_current = this;
    for (auto& root : sceneRoots_) ForgetTree(*root);
    for (auto& root : persistentRoots_) ForgetTree(*root);
    sceneRoots_.clear();
    persistentRoots_.clear();
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    g_current = nullptr;
}

Engine& Engine::Current() { return *g_current; }
Engine* Engine::CurrentOrNull() { return g_current; }

// ---- Scenes ---------------------------------------------------------------------------------

std::string Engine::ReadSceneList() {
    const std::string relative = "scenes/index.json";
    const std::string shown = assets_->FullPath(relative);
    std::string text;
    if (!ReadTextFile(shown, text)) return shown + ": cannot read the scene list";
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return shown + ": not valid JSON";
    // Both a bare array and an object with a "scenes" array are accepted.
    const Json* list = j.is_object() && j.contains("scenes") ? &j["scenes"] : &j;
    if (!list->is_array()) return shown + ": expected an array of scene names";
    sceneList_.clear();
    for (auto& e : *list) {
        if (!e.is_string()) return shown + ": expected an array of scene names, got " + DescribeJson(e);
        sceneList_.push_back(e.get<std::string>());
    }
    return "";
}

// Gives the first match if a name is listed twice, and -1 for an unknown name.
int Engine::SceneIndexOf(const std::string& name) const {
    for (size_t i = 0; i < sceneList_.size(); ++i)
        if (sceneList_[i] == name) return static_cast<int>(i);
    return -1;
}

// The new scene is built completely before the old one is unloaded, so a broken file returns its
// complaint and leaves the running scene untouched.
std::string Engine::LoadSceneNow(const std::string& name) {
    if (SceneIndexOf(name) < 0) return "no scene named \"" + name + "\" in " + assets_->FullPath("scenes/index.json");
    std::vector<std::unique_ptr<SceneObject>> roots;
    ContentLoader loader(*assets_);
    std::string error = loader.LoadScene("scenes/" + name + ".json", roots);
    if (!error.empty()) return error;

    UnloadScene();
    activeSceneName_ = name;
    // All roots are attached before the first Awake, so an Awake can find objects from any root.
    // The raw pointers stay valid through the Awake loop because Destroy just marks and queues;
    // the freeing waits for RunDestroys.
    std::vector<SceneObject*> added;
    for (auto& root : roots) {
        added.push_back(root.get());
        AddRoot(std::move(root));
        Attach(*added.back());
    }
    for (SceneObject* root : added)
        if (root->activeInHierarchy() && !root->pendingDestroy()) AwakeTree(*root);
    // What the scene's own Awake removed (a second copy of a surviving object) goes at once.
    RunDestroys();
    return "";
}

// The name is checked at once, but the load itself waits for the end of the frame, when no script
// is running.
void Engine::RequestSceneLoad(const std::string& name) {
    if (SceneIndexOf(name) < 0) {
        device().Log("LoadScene: no scene named \"" + name + "\"");
        return;
    }
    if (sceneRequested_) return;  // the first request of a frame wins
    requestedScene_ = name;
    sceneRequested_ = true;
}

void Engine::RequestSceneLoad(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList_.size())) {
        device().Log("LoadSceneByIndex: no scene at index " + std::to_string(index));
        return;
    }
    RequestSceneLoad(sceneList_[static_cast<size_t>(index)]);
}

// Persistent roots stay. Every scene tree is forgotten before the first is freed, so OnDestroy
// still sees the whole scene.
void Engine::UnloadScene() {
    for (auto& root : sceneRoots_) ForgetTree(*root);
    sceneRoots_.clear();
    destroyQueue_.clear();
    // This must follow the freeing: timers of the freed objects now hold empty references and go,
    // while timers on persistent objects keep running.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.object; });
    std::erase(scripts_, nullptr);
}

void Engine::ChangeSceneIfRequested() {
    if (!sceneRequested_) return;
    // Cleared before loading, so a request made by an Awake of the new scene is kept for the next
    // frame.
    sceneRequested_ = false;
    std::string error = LoadSceneNow(requestedScene_);
    if (!error.empty()) {
        contentError_ = error;
        device().Log(error);
    }
}

// ---- Frame loop -----------------------------------------------------------------------------

void Engine::Frame(double dt) {
    g_current = this;
    deltaTime_ = static_cast<float>(dt);
    time_ += dt;
    ++frame_;
    MarkDueDestroys();
    if (beforeInput) beforeInput();
    ui_->Dispatch(*input_);
    RunStarts();
    RunUpdates();
    ResumeRoutines();
    RunDestroys();
    // Comes after the script and routine loops, since unloading frees scripts those loops would
    // still be reading.
    ChangeSceneIfRequested();
    input_->EndFrame();
}

void Engine::RunFor(double seconds, double step) {
    // Rounds up to whole frames: 1 s in steps of 0.3 s takes 4. The tiny subtraction stops a
    // quotient of 18.0000000001 from costing a 19th frame.
    const int64_t frames = static_cast<int64_t>(std::ceil(seconds / step - 1e-9));
    for (int64_t i = 0; i < frames && !quitRequested_; ++i) Frame(step);
}

void Engine::RunStarts() {
    std::vector<Script*> batch;
    // Taking the list first means a script awoken during another's Start waits for the next frame,
    // and the push_back below cannot disturb the loop.
    batch.swap(pendingStart_);
    for (Script* s : batch) {
        if (!s || s->destroyed_ || s->started_) continue;
        SceneObject* o = s->sceneObject();
        if (!o->activeInHierarchy() || o->pendingDestroy()) {
            pendingStart_.push_back(s);  // starts when it is next active
            continue;
        }
        s->started_ = true;
        s->Start();
    }
}

void Engine::RunUpdates() {
    // The count is fixed here, so scripts added by an Update wait for the next frame. Access is by
    // index because such an addition may move the vector's storage.
    const size_t count = scripts_.size();
    for (size_t i = 0; i < count; ++i) {
        Script* s = scripts_[i];
        if (!s || !s->started_ || s->destroyed_) continue;
        SceneObject* o = s->sceneObject();
        if (!o->activeInHierarchy() || o->pendingDestroy()) continue;
        s->Update();
    }
}

bool Engine::RoutineReady(const RoutineRecord& r) const {
    const WaitState& w = r.handle.promise().wait;
    // Every wait lasts at least until the next frame: a wait of 0 s begun in frame 5 resumes in
    // frame 6 at the earliest.
    if (frame_ <= w.beganFrame) return false;
    switch (w.kind) {
        case WaitState::Kind::Seconds: return time_ + kTimeSlack >= w.resumeAt;
        case WaitState::Kind::Until: return !w.until || w.until();
        default: return true;
    }
}

void Engine::ResumeRoutines() {
    // A routine started inside this loop has already run its first step in AddRoutine, so it is
    // left for the next frame. The null-handle test must come before the owner is read: ForgetTree
    // clears the handles of a script about to be freed, and its owner pointer may dangle
    // afterwards.
    const size_t count = routines_.size();
    for (size_t i = 0; i < count; ++i) {
        RoutineRecord* r = routines_[i].get();
        if (!r->handle || r->cancelled || r->owner->sceneObject()->pendingDestroy() || !RoutineReady(*r)) continue;
        Resume(*r);
    }
    // Ended records are erased here and not where a routine is stopped, because a stop can come
    // from inside the loop above.
    std::erase_if(routines_, [](const std::unique_ptr<RoutineRecord>& r) { return !r->handle; });
}

// Runs the routine at once up to its first wait, before the caller continues. Records are held by
// unique_ptr, so the one being resumed stays put if the vector grows meanwhile.
void Engine::AddRoutine(Script* owner, Routine::Handle handle) {
    routines_.push_back(std::make_unique<RoutineRecord>(RoutineRecord{owner, handle}));
    Resume(*routines_.back());
}

void Engine::Resume(RoutineRecord& r) {
    // The flag tells StopRoutinesOf that this coroutine is executing. A coroutine may be destroyed
    // only while suspended, so a stop from within is carried out below, after resume() returns.
    r.running = true;
    r.handle.resume();
    r.running = false;
    if (r.cancelled || r.handle.done()) {
        r.handle.destroy();
        r.handle = nullptr;
    }
}

void Engine::StopRoutinesOf(Script* owner) {
    // Records keep their place with a null handle, since ResumeRoutines may be walking the list.
    for (auto& r : routines_) {
        if (r->owner != owner || !r->handle) continue;
        if (r->running) {
            r->cancelled = true;  // ends when it next waits
        } else {
            r->handle.destroy();
            r->handle = nullptr;
        }
    }
}

// Stores what RoutineReady tests later: a wait of 0.3 s begun at time 2.0 gets resumeAt 2.3.
void Engine::BeginWait(Routine::Handle handle, WaitState::Kind kind, double seconds, std::function<bool()> until) {
    WaitState& w = handle.promise().wait;
    w.kind = kind;
    w.beganFrame = frame_;
    w.resumeAt = time_ + seconds;
    w.until = std::move(until);
}

// ---- Objects --------------------------------------------------------------------------------

void Engine::Attach(SceneObject& root) {
    // Registers scripts without waking them; parents go before children, and this is also the
    // order of Update. Attach a tree once only, or its scripts would be listed twice and updated
    // twice a frame.
    std::function<void(SceneObject&)> visit = [&](SceneObject& o) {
        o.engine_ = this;
        for (auto& c : o.components())
            if (auto* s = dynamic_cast<Script*>(c.get())) scripts_.push_back(s);
        for (auto& child : o.children()) visit(*child);
    };
    visit(root);
}

void Engine::AddRoot(std::unique_ptr<SceneObject> root) {
    SceneObject* raw = root.get();
    raw->parent_ = nullptr;
    raw->persistent_ = false;
    // A root has no parent that could switch it off, hence true.
    raw->RefreshHierarchyActive(true);
    sceneRoots_.push_back(std::move(root));
}

// Hands ownership to the caller, so dropping the result frees the object. Returns null when the
// object is not a root.
std::unique_ptr<SceneObject> Engine::ReleaseRoot(SceneObject* root) {
    for (auto* list : {&sceneRoots_, &persistentRoots_}) {
        auto it = std::find_if(list->begin(), list->end(), [root](auto& p) { return p.get() == root; });
        if (it != list->end()) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            list->erase(it);
            owned->persistent_ = false;
            return owned;
        }
    }
    return nullptr;
}

void Engine::AwakeScript(Script& s) {
    if (s.awoken_ || s.destroyed_) return;
    // Set before the call, so switching the object off and on inside Awake cannot run Awake twice.
    // Queueing first also puts this script's Start ahead of those of scripts that its Awake
    // creates.
    s.awoken_ = true;
    pendingStart_.push_back(&s);
    s.Awake();
}

void Engine::AwakeTree(SceneObject& root) {
    // Awake in file order: the object's scripts in listed order, then its children. Scripts
    // may add children or switch objects off while this runs; both are honoured.
    if (!root.activeInHierarchy() || root.pendingDestroy()) return;
    Ref<SceneObject> keep(&root);
    for (size_t i = 0; i < root.components().size(); ++i) {
        if (auto* s = dynamic_cast<Script*>(root.components()[i].get())) {
            // Checked before each script because the previous Awake may have switched the object
            // off. The scripts passed over keep awoken_ false and wake when the object is next
            // activated.
            if (!keep || !root.activeInHierarchy()) return;
            AwakeScript(*s);
        }
    }
    for (int i = 0; keep && i < root.childCount(); ++i) AwakeTree(*root.GetChild(i));
}

// Acts on activity in the hierarchy, so switching an object under an inactive parent does nothing
// here. Routines stopped by switching off do not continue when it comes back on, and scripts
// already awake are not woken again.
void Engine::OnActiveChanged(SceneObject* object, bool wasActiveInHierarchy) {
    if (!wasActiveInHierarchy && object->activeInHierarchy()) {
        AwakeTree(*object);
    } else if (wasActiveInHierarchy && !object->activeInHierarchy()) {
        ForEachScript(*object, [this](Script& s) { StopRoutinesOf(&s); });
    }
}

SceneObject* Engine::CreateObject(const std::string& name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(name);
    SceneObject* raw = object.get();
    if (parent) parent->AdoptChild(std::move(object));
    else AddRoot(std::move(object));
    Attach(*raw);
    return raw;
}

// On an active object Awake runs before this returns, so values the caller sets on the component
// afterwards are seen by Start but not by Awake. On an inactive object Awake waits for activation.
Component* Engine::AddComponent(SceneObject* object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    object->AddComponentInstance(std::move(component));
    if (auto* s = dynamic_cast<Script*>(raw)) {
        scripts_.push_back(s);
        if (object->activeInHierarchy()) AwakeScript(*s);
    }
    return raw;
}

SceneObject* Engine::Instantiate(const SceneObject* original, SceneObject* parent) {
    if (!original) {
        device().Log("Instantiate: nothing to copy");
        return nullptr;
    }
    std::unique_ptr<SceneObject> copy = CloneObjectTree(*original);
    SceneObject* raw = copy.get();
    if (!raw->rect) {
        // The copy starts where the original stands in the world.
        raw->localPosition = original->position();
        raw->localRotation = original->rotation();
        // lossyScale gives two axes, so z comes from the original's local scale.
        const Vector2 s = original->lossyScale();
        raw->localScale = {s.x, s.y, original->localScale.z};
    }
    AddRoot(std::move(copy));
    Attach(*raw);
    if (parent) {
        if (raw->rect) {
            // AddRoot made the engine the owner, so the copy must leave the root list before the
            // parent can take it.
            std::unique_ptr<SceneObject> owned = ReleaseRoot(raw);
            parent->AdoptChild(std::move(owned));
        } else {
            raw->SetParent(parent, true);
        }
    }
    // Awake comes last, so the scripts see the copy under its final parent.
    if (raw->activeInHierarchy()) AwakeTree(*raw);
    return raw;
}

// Ignores null and objects of another engine. Without a delay the tree is marked now and freed by
// RunDestroys, so pointers to it still work for the rest of the script's call. With a delay of 2 s
// at time 10 it is marked in the first frame whose time reaches 12.
void Engine::Destroy(SceneObject* object, double delay) {
    if (!object || object->engine_ != this) return;
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), time_ + delay});
        return;
    }
    // Children are marked too, because the update and routine loops look just at the script's own
    // object.
    std::function<void(SceneObject&)> mark = [&](SceneObject& o) {
        o.pendingDestroy_ = true;
        for (auto& child : o.children()) mark(*child);
    };
    mark(*object);
    destroyQueue_.push_back(Ref<SceneObject>(object));
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
    if (!object || object->engine_ != this) return;
    if (object->parent()) {
        // Only the object itself survives, not the scene it was placed in.
        device().Log("DontDestroyOnLoad: " + object->Path() + " is not a root object; it leaves its parent to survive");
        object->SetParent(nullptr, true);
    }
    if (object->persistent_) return;
    std::unique_ptr<SceneObject> owned = ReleaseRoot(object);
    if (!owned) return;
    // Must follow ReleaseRoot, which resets the flag.
    owned->persistent_ = true;
    persistentRoots_.push_back(std::move(owned));
}

// Destroy is called without a delay, so it adds to destroyQueue_ and not to the list being walked.
void Engine::MarkDueDestroys() {
    // An object whose removal is due takes no further part in the frame: no Update, no routine.
    for (auto& d : delayedDestroys_)
        if (d.object && time_ + kTimeSlack >= d.at) Destroy(d.object.get());
    std::erase_if(delayedDestroys_, [this](const DelayedDestroy& d) { return !d.object || time_ + kTimeSlack >= d.at; });
}

void Engine::RunDestroys() {
    // An OnDestroy may destroy further objects; they land in the fresh queue and are freed in the
    // same call.
    while (!destroyQueue_.empty()) {
        std::vector<Ref<SceneObject>> batch;
        batch.swap(destroyQueue_);
        // An object queued twice, or freed along with its parent earlier in the batch, leaves an
        // empty reference here and is skipped.
        for (auto& ref : batch)
            if (SceneObject* o = ref.get()) DestroyNow(*o);
    }
    // Null slots are squeezed out only when they are worth the pass: 100 slots need at least 51
    // nulls.
    if (scripts_.size() > 64 && std::count(scripts_.begin(), scripts_.end(), nullptr) > static_cast<long>(scripts_.size() / 2))
        std::erase(scripts_, nullptr);
}

// OnDestroy goes to scripts that had their Awake, and destroyed_ keeps it from running a second
// time.
void Engine::ForgetTree(SceneObject& object) {
    ForEachScript(object, [this](Script& s) {
        if (s.destroyed_) return;
        StopRoutinesOf(&s);
        if (s.awoken_) s.OnDestroy();
        s.destroyed_ = true;
        StopRoutinesOf(&s);  // routines that OnDestroy may have started
    });
    // A second pass, so that every OnDestroy has run before pointers are dropped. Slots are set to
    // null instead of erased, which keeps the positions of the other scripts.
    ForEachScript(object, [this](Script& s) {
        std::replace(scripts_.begin(), scripts_.end(), &s, static_cast<Script*>(nullptr));
        std::replace(pendingStart_.begin(), pendingStart_.end(), &s, static_cast<Script*>(nullptr));
    });
}

// ForgetTree has to come first, as both branches free the object by discarding the returned owner.
void Engine::DestroyNow(SceneObject& object) {
    ForgetTree(object);
    if (object.parent()) {
        object.parent()->DetachChild(&object);  // the returned owner frees it here
    } else {
        ReleaseRoot(&object);
    }
}

// ---- Finding --------------------------------------------------------------------------------

std::vector<SceneObject*> Engine::Roots() const {
    std::vector<SceneObject*> roots;
    for (auto& r : sceneRoots_) roots.push_back(r.get());
    for (auto& r : persistentRoots_) roots.push_back(r.get());
    return roots;
}

// Walks persistent roots before scene roots, parents before children. An inactive or dying object
// hides its whole subtree, so testing activeSelf is enough on the way down. When visit returns
// false the entire walk ends.
void Engine::VisitActive(const std::function<bool(SceneObject&)>& visit) const {
    std::function<bool(SceneObject&)> walk = [&](SceneObject& o) {
        if (!o.activeSelf() || o.pendingDestroy()) return true;
        if (!visit(o)) return false;
        for (int i = 0; i < o.childCount(); ++i)
            if (!walk(*o.GetChild(i))) return false;
        return true;
    };
    for (auto* list : {&persistentRoots_, &sceneRoots_})
        for (size_t i = 0; i < list->size(); ++i)
            if (!walk(*(*list)[i])) return;
}

// With several matches the first in walk order wins, so a persistent object comes before one in
// the scene.
SceneObject* Engine::FindWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    VisitActive([&](SceneObject& o) {
        if (o.tag == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<SceneObject*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    VisitActive([&](SceneObject& o) {
        if (o.tag == tag) found.push_back(&o);
        return true;
    });
    return found;
}

// "Canvas/Panel/Button" looks for a root "Canvas" and asks it for "Panel/Button"; if that fails,
// the next root of the same name is tried. Scene roots come first here, and an inactive root is
// searched too.
SceneObject* Engine::FindByPath(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (auto* list : {&sceneRoots_, &persistentRoots_})
        for (auto& root : *list)
            if (root->name == first && !root->pendingDestroy())
                if (SceneObject* o = root->FindChild(rest)) return o;
    return nullptr;
}

// ---- Scripts --------------------------------------------------------------------------------

void Script::StartRoutine(Routine routine) {
    // The handle is now owned here, so each path below must destroy it or pass it to the engine.
    Routine::Handle handle = routine.Release();
    if (!handle) return;
    SceneObject* o = sceneObject();
    Engine* engine = o ? o->engine() : nullptr;
    if (!engine || destroyed_ || !o->activeInHierarchy()) {
        if (engine) engine->device().Log("A routine cannot start on the inactive object " + o->Path());
        handle.destroy();
        return;
    }
    engine->AddRoutine(this, handle);
}

// Does nothing when no engine exists. A routine that calls this on its own script runs on to its
// next wait and ends there.
void Script::StopAllRoutines() {
    if (Engine* e = Engine::CurrentOrNull()) e->StopRoutinesOf(this);
}

}  // namespace pd
