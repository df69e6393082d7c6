// Content the scenes point at by file: sprites, sound clips, templates and animation clips.
// Handles are small values that name the file under the content folder; the loaders check that
// the file exists, so a handle in a loaded scene always points at something real.
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Math.h"
#include "SceneObject.h"

namespace pd {

struct Sprite {
    std::string path;   // relative to the content folder, e.g. "sprites/ui/coin.svg"; "" = none
    float aspect = 1;   // width / height of the picture
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const Sprite& a, const Sprite& b) { return a.path == b.path; }
};

struct SoundClip {
    std::string path;  // e.g. "sounds/sword_1.wav"; "" = none
    explicit operator bool() const { return !path.empty(); }
    friend bool operator==(const SoundClip& a, const SoundClip& b) { return a.path == b.path; }
};

// A template (an object tree stored in its own file) that scripts copy into the scene.
class Template {
public:
    Template() = default;
    Template(const SceneObject* root, std::string path) : root_(root), path_(std::move(path)) {}
    const SceneObject* get() const { return root_; }
    const SceneObject* operator->() const { return root_; }
    explicit operator bool() const { return root_ != nullptr; }
    const std::string& path() const { return path_; }
    template <class T>
    T* GetComponent() const {  // the root's component (templates are read, never changed)
        return root_ ? root_->GetComponent<T>() : nullptr;
    }
    friend bool operator==(const Template& a, const Template& b) { return a.root_ == b.root_; }

private:
    const SceneObject* root_ = nullptr;
    std::string path_;
};

// One keyframed clip: tracks of a property of the animated object or of a descendant.
struct AnimationTrack {
    enum class Property { Offset, Scale, Rotation, Color, Alpha, Sprite, Visible };
    std::string path;  // descendant of the animated object; "" = the object itself
    Property property = Property::Offset;
    struct Key {
        float time = 0;
        float v[4] = {0, 0, 0, 0};
        Sprite sprite;
    };
    std::vector<Key> keys;  // sorted by time
};

struct AnimationClip {
    std::string path;
    float length = 0;
    bool loop = false;
    bool holdLastFrame = false;  // stay on the last frame (a fall, a fade to black) instead of resting
    std::vector<AnimationTrack> tracks;
};

struct AnimationRef {
    std::shared_ptr<const AnimationClip> clip;
    explicit operator bool() const { return clip != nullptr; }
};

// Reads a whole file; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& out);

class Assets {
public:
    explicit Assets(std::string contentDir);
    ~Assets();
    const std::string& contentDir() const { return contentDir_; }
    std::string FullPath(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    // Each returns an error message ("" when fine) and fills the handle.
    std::string LoadSprite(const std::string& relative, Sprite& out);
    std::string LoadSound(const std::string& relative, SoundClip& out);
    std::string LoadTemplate(const std::string& relative, Template& out);
    std::string LoadAnimation(const std::string& relative, AnimationRef& out);

private:
    std::string contentDir_;
    std::map<std::string, float> spriteAspects_;
    std::map<std::string, std::unique_ptr<SceneObject>> templates_;
    std::set<std::string> templatesLoading_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> animations_;
};

}  // namespace pd
