// Plays keyframed clips on an object and its descendants when a named trigger is set ("attack",
// "hit", "death", "start", "load"). An idle clip loops while nothing else plays; a trigger with
// no clip does nothing. Clips move, scale, turn, tint, fade and swap sprites relative to where
// the object stood when the clip began, so code may still place the object.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "Assets.h"
#include "Component.h"
#include "TypeRegistry.h"

namespace pd {

class Animator : public Script {
public:
    std::map<std::string, AnimationRef> triggers;
    AnimationRef idle;
    std::string playOnAwake;  // a trigger set when the object is created ("open", "show")
    float speed = 1;
    static void Describe(TypeBuilder<Animator>& t);

    void SetTrigger(const std::string& name);
    // Every trigger set so far, known or not (for tests and the developer tools).
    const std::vector<std::string>& triggerHistory() const { return history_; }
    const std::string& playing() const { return playingName_; }  // "" when resting

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Target {
        Ref<SceneObject> object;
        Vector3 appliedOffset;
        float appliedRotation = 0;
        bool hasBase = false;
        Vector3 baseScale;
        std::vector<Color> baseColors;  // of its sprite display, image and text, in that order
        Sprite baseSprite;
        bool baseVisible = true;
    };
    void Play(const AnimationClip* clip, const std::string& name);
    void Rest();  // puts everything the clip touched back
    void Apply(float t);
    Target& TargetFor(const std::string& path);

    const AnimationClip* clip_ = nullptr;
    std::string playingName_;
    float time_ = 0;
    std::map<std::string, Target> targets_;
    std::vector<std::string> history_;
};

}  // namespace pd
