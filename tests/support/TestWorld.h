// A running engine for tests: the real SQLite store in a temporary folder, a test device that
// keeps every log line, silent audio that records every clip played, the fixed-step clock and
// every game type registered. Content comes from the game's own folder or a fixture folder
// written by the test.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "GameTypes.h"
#include "platform/AudioOut.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scripting.h"
#include "platform/SqlitePrefs.h"

namespace pd::test {

// A folder that is removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file below the folder, making its folders.
    void Write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

std::string GameContentDir();

class TestWorld {
public:
    explicit TestWorld(const std::string& contentDir = GameContentDir());
    ~TestWorld();

    Engine& engine() { return *engine_; }
    Prefs& prefs() { return engine_->prefs(); }
    TestDevice& device() { return *device_; }
    AudioOut& audio() { return engine_->audio(); }
    const TempDir& dataDir() const { return data_; }

    // Frames of 1/60 s until `seconds` have passed.
    void Run(double seconds) { engine_->RunFor(seconds); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->Frame(1.0 / 60.0);
    }
    // Loads a scene now; fails the test with the loader's message when it cannot.
    void Load(const std::string& scene);

    SceneObject* Create(const std::string& name, SceneObject* parent = nullptr) { return engine_->CreateObject(name, parent); }
    template <class T>
    T* Add(SceneObject* object) {
        return engine_->AddComponent<T>(object);
    }
    // A UI root covering the canvas.
    SceneObject* CreateCanvas(const std::string& name = "Canvas");

private:
    TempDir data_;
    TestDevice* device_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

}  // namespace pd::test
