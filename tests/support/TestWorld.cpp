/*
 * Builds and tears down the engine that tests drive, backed by a private temporary folder. The
 * constructor resets the random source, then hands the preferences store, device and audio over to
 * the engine. Random overrides outlive a single world, so both ends of its life clear them.
 */
#include "TestWorld.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "platform/BuiltinComponents.h"
#include "platform/Random.h"

namespace pd::test {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // Process id plus counter keeps parallel runs apart: the second folder of process 4321 ends in
    // "4321-1".
    path_ = std::filesystem::temp_directory_path() /
            ("pocketduel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string GameContentDir() { return PD_SOURCE_CONTENT_DIR; }

TestWorld::TestWorld(const std::string& contentDir) {
    RegisterGameTypes(Types());
    Random::Seed(12345);
    Random::OverrideInts(nullptr);
    Random::OverrideFloats(nullptr);
    std::string error;
    EngineServices services;
    services.prefs = SqlitePrefs::Open(data_.str() + "/prefs.sqlite", error);
    EXPECT_EQ(error, "");
    auto device = std::make_unique<TestDevice>();
    // Taken before the move empties the pointer; valid only while the engine lives.
    device_ = device.get();
    services.device = std::move(device);
    services.audio = std::make_unique<SilentAudio>();
    engine_ = std::make_unique<Engine>(contentDir, std::move(services));
    const std::string listError = engine_->ReadSceneList();
    (void)listError;  // fixtures without scenes are fine
}

TestWorld::~TestWorld() {
    engine_.reset();
    Random::OverrideInts(nullptr);
    Random::OverrideFloats(nullptr);
}

void TestWorld::Load(const std::string& scene) {
    if (engine_->SceneIndexOf(scene) < 0) (void)engine_->ReadSceneList();  // fixtures written after start
    const std::string error = engine_->LoadSceneNow(scene);
    // A failure returns from Load only; the calling test carries on.
    ASSERT_EQ(error, "") << "loading " << scene;
}

SceneObject* TestWorld::CreateCanvas(const std::string& name) {
    SceneObject* canvas = Create(name);
    Add<Canvas>(canvas);
    return canvas;
}

}  // namespace pd::test
