// What a game script reaches for: finding other scripts and tagged objects, copying templates,
// removing objects, surviving scene loads, the store, the device, input, the frame time and the
// developer log. Everything goes to the running engine.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "Assets.h"
#include "BuiltinComponents.h"
#include "Animator.h"
#include "Device.h"
#include "Engine.h"
#include "Input.h"
#include "Int32.h"
#include "Prefs.h"
#include "Random.h"
#include "SoundSource.h"
#include "TypeRegistry.h"

namespace pd {

template <class T>
T* Engine::AddComponent(SceneObject* object) {
    return static_cast<T*>(AddComponent(object, MakeComponent<T>()));
}

template <class T>
T* FindObjectOfType() {
    return Engine::Current().FindObjectOfType<T>();
}
template <class T>
std::vector<T*> FindObjectsOfType() {
    return Engine::Current().FindObjectsOfType<T>();
}
inline SceneObject* FindWithTag(std::string_view tag) { return Engine::Current().FindWithTag(tag); }
inline std::vector<SceneObject*> FindAllWithTag(std::string_view tag) { return Engine::Current().FindAllWithTag(tag); }

inline SceneObject* Instantiate(const Template& original, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
inline SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
inline void Destroy(SceneObject* object, double delay = 0) { Engine::Current().Destroy(object, delay); }
inline void DontDestroyOnLoad(SceneObject* object) { Engine::Current().DontDestroyOnLoad(object); }

inline Prefs& PlayerPrefs() { return Engine::Current().prefs(); }
inline Device& GetDevice() { return Engine::Current().device(); }
inline Input& GetInput() { return Engine::Current().input(); }
inline float DeltaTime() { return Engine::Current().deltaTime(); }
inline void DevLog(std::string_view line) { Engine::Current().device().Log(line); }

// Shows a picture on an object, whether it draws a world sprite or a UI image.
inline void ShowSprite(SceneObject* object, const Sprite& sprite) {
    if (!object) return;
    if (auto* display = object->GetComponent<SpriteDisplay>()) display->sprite = sprite;
    if (auto* image = object->GetComponent<UIImage>()) image->sprite = sprite;
}

// Read, add and write back a stored counter, with 32-bit wrap-around.
inline void AddToStoredInt(const std::string& key, int32_t amount) {
    Prefs& prefs = PlayerPrefs();
    prefs.SetInt(key, WrapAdd(prefs.GetInt(key), amount));
}

}  // namespace pd
