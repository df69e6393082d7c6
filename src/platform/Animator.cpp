/*
 * Plays one clip at a time by writing sampled track values onto the objects the clip names. Play
 * first calls Rest to undo the previous clip, then applies time 0; Update moves the time on and
 * applies again. TargetFor records how each object looked before the clip changed it, and both
 * Apply and Rest work from that record in targets_. Offsets and rotation are tracked as amounts
 * added, while scale, colour and sprite are computed from or reset to the recorded base.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>

#include "BuiltinComponents.h"
#include "Engine.h"

namespace pd {

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Field("triggers", &Animator::triggers)
        .Field("idle", &Animator::idle)
        .Field("playOnAwake", &Animator::playOnAwake)
        .Field("speed", &Animator::speed)
        .Method("SetTrigger", &Animator::SetTrigger);
}

void Animator::Awake() {
    // A playOnAwake name without a clip starts nothing here; the first Update then falls back to
    // idle.
    if (!playOnAwake.empty()) SetTrigger(playOnAwake);
    else if (idle) Play(idle.clip.get(), "idle");
}

void Animator::SetTrigger(const std::string& name) {
    // Recorded before the lookup, so names that have no clip appear in the history as well.
    history_.push_back(name);
    auto it = triggers.find(name);
    if (it == triggers.end() || !it->second) return;
    Play(it->second.clip.get(), name);
}

void Animator::Play(const AnimationClip* clip, const std::string& name) {
    // Rest must come before the new clip is set: it clears clip_, and it restores the objects so
    // that the new clip does not take a half-played pose as its base.
    Rest();
    clip_ = clip;
    playingName_ = name;
    time_ = 0;
    // Shows the first frame at once instead of leaving the old pose until the next Update.
    Apply(0);
}

void Animator::Update() {
    if (!clip_) {
        if (idle) Play(idle.clip.get(), "idle");
        return;
    }
    time_ += Engine::Current().deltaTime() * speed;
    if (time_ >= clip_->length) {
        if (clip_->loop && clip_->length > 0) {
            // Keeps the overshoot so that the loop stays in rhythm: with a length of 2, time 2.1
            // continues at 0.1. The length test above keeps zero out of fmod.
            time_ = std::fmod(time_, clip_->length);
        } else if (clip_->holdLastFrame) {
            // clip_ stays set, so the final pose is applied every frame and idle does not start
            // until another clip is played.
            time_ = clip_->length;
        } else {
            Rest();
            if (idle) Play(idle.clip.get(), "idle");
            return;
        }
    }
    Apply(time_);
}

void Animator::OnDestroy() { clip_ = nullptr; }

Animator::Target& Animator::TargetFor(const std::string& path) {
    Target& t = targets_[path];
    // Covers a first visit and an object that has since gone: the record is reset and the path
    // looked up again. If nothing is found, Apply skips the track.
    if (!t.object) {
        t = Target{};
        t.object = sceneObject()->FindChild(path);
    }
    // The base is taken once per clip, before Apply writes to the object. Taking it again later
    // would multiply tints and scales on top of themselves.
    if (!t.hasBase && t.object) {
        SceneObject* o = t.object.get();
        t.hasBase = true;
        t.baseScale = o->localScale;
        t.baseColors.clear();
        if (auto* s = o->GetComponent<SpriteDisplay>()) {
            t.baseColors.push_back(s->color);
            t.baseSprite = s->sprite;
            t.baseVisible = s->enabled;
        } else {
            // The empty entry keeps the positions fixed: 0 is the sprite display, 1 the image, 2
            // the text, whichever of them exist.
            t.baseColors.push_back({});
        }
        if (auto* i = o->GetComponent<UIImage>()) {
            t.baseColors.push_back(i->color);
            if (!o->GetComponent<SpriteDisplay>()) t.baseSprite = i->sprite;
        } else {
            t.baseColors.push_back({});
        }
        t.baseColors.push_back(o->GetComponent<UIText>() ? o->GetComponent<UIText>()->color : Color{});
    }
    return t;
}

void Animator::Rest() {
    for (auto& [path, t] : targets_) {
        SceneObject* o = t.object.get();
        if (!o || !t.hasBase) continue;
        // Only the clip's own share is removed, so movement by other code survives. An object at x
        // 100 with offset 20 stands at 120; if code moves it to 150, it rests at 130.
        o->localPosition = o->localPosition - t.appliedOffset;
        o->localRotation -= t.appliedRotation;
        o->localScale = t.baseScale;
        if (auto* s = o->GetComponent<SpriteDisplay>()) {
            s->color = t.baseColors[0];
            s->sprite = t.baseSprite;
            s->enabled = t.baseVisible;
        }
        if (auto* i = o->GetComponent<UIImage>()) {
            i->color = t.baseColors[1];
            if (!o->GetComponent<SpriteDisplay>()) i->sprite = t.baseSprite;
        }
        if (auto* x = o->GetComponent<UIText>()) x->color = t.baseColors[2];
    }
    // Emptying the records makes the next clip take fresh bases from the objects as they stand
    // then.
    targets_.clear();
    clip_ = nullptr;
    playingName_.clear();
}

namespace {
// Value of a track at time t: linear between keys, held before the first and after the last.
void Sample(const AnimationTrack& track, float t, float out[4], const Sprite** sprite) {
    const auto& keys = track.keys;
    if (t <= keys.front().time || keys.size() == 1) {
        std::copy(keys.front().v, keys.front().v + 4, out);
        *sprite = &keys.front().sprite;
        return;
    }
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            // Visibility and sprites step from key to key; everything else glides.
            const bool step = track.property == AnimationTrack::Property::Visible;
            // Between keys at 2 and 4 seconds, t = 3 gives u = 0.5, so values 0 and 10 yield 5.
            // With u = 0 the earlier key holds until the next one is reached.
            const float u = step ? 0 : b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
            for (int k = 0; k < 4; ++k) out[k] = Lerp(a.v[k], b.v[k], u);
            *sprite = &a.sprite;
            return;
        }
    }
    std::copy(keys.back().v, keys.back().v + 4, out);
    *sprite = &keys.back().sprite;
}
}  // namespace

void Animator::Apply(float t) {
    if (!clip_) return;
    using P = AnimationTrack::Property;
    for (const AnimationTrack& track : clip_->tracks) {
        Target& target = TargetFor(track.path);
        SceneObject* o = target.object.get();
        if (!o) continue;
        float v[4];
        const Sprite* sprite = nullptr;
        Sample(track, t, v, &sprite);
        auto* display = o->GetComponent<SpriteDisplay>();
        auto* image = o->GetComponent<UIImage>();
        auto* text = o->GetComponent<UIText>();
        switch (track.property) {
            case P::Offset: {
                const Vector3 offset{v[0], v[1], 0};
                // Takes out the offset of the last frame before adding the new one; without that
                // the offsets would pile up frame after frame.
                o->localPosition = o->localPosition - target.appliedOffset + offset;
                target.appliedOffset = offset;
                break;
            }
            case P::Rotation:
                o->localRotation += v[0] - target.appliedRotation;
                target.appliedRotation = v[0];
                break;
            case P::Scale:
                // Written from the base, unlike the offset, so a scale set by other code during
                // the clip is overwritten.
                o->localScale = {target.baseScale.x * v[0], target.baseScale.y * v[1], target.baseScale.z};
                break;
            case P::Color: {
                const Color tint{v[0], v[1], v[2], v[3]};
                if (display) display->color = target.baseColors[0] * tint;
                if (image) image->color = target.baseColors[1] * tint;
                if (text) text->color = target.baseColors[2] * tint;
                break;
            }
            case P::Alpha:
                if (display) display->color.a = target.baseColors[0].a * v[0];
                if (image) image->color.a = target.baseColors[1].a * v[0];
                if (text) text->color.a = target.baseColors[2].a * v[0];
                break;
            case P::Sprite:
                // The display goes before the image, matching the order in which TargetFor and
                // Rest treat baseSprite.
                if (display) display->sprite = *sprite;
                else if (image) image->sprite = *sprite;
                break;
            case P::Visible:
                if (display) display->enabled = v[0] > 0.5f;
                break;
        }
    }
}

}  // namespace pd
