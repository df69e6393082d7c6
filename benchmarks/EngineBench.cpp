// Engine and battle costs, reported (not asserted): a frame of 200 scripted objects each with a
// running routine, loading the battle scene from content, and how fast a duel simulates.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "GameTypes.h"
#include "battle/EnemyController.h"
#include "battle/MyCharacterAttackButton.h"
#include "battle/MyCharacterController.h"
#include "characters/GameSceneDataBox.h"
#include "platform/AudioOut.h"
#include "platform/Scripting.h"
#include "platform/SqlitePrefs.h"

namespace pd {
namespace {

// A small script with work to do each frame and a routine that ticks along.
class Spinner : public Script {
public:
    float angle = 0;
    int ticks = 0;
    void Start() override { StartRoutine(Tick()); }
    void Update() override { angle += DeltaTime() * 90; }
    Routine Tick() {
        for (;;) {
            co_await WaitSeconds(0.25);
            ++ticks;
        }
    }
};

std::unique_ptr<Engine> MakeEngine(const std::string& dataDir) {
    RegisterGameTypes(Types());
    Types().Add<Spinner>("BenchSpinner");
    std::filesystem::create_directories(dataDir);
    std::string error;
    EngineServices s;
    s.prefs = SqlitePrefs::Open(dataDir + "/prefs.sqlite", error);
    auto engine = std::make_unique<Engine>(PD_SOURCE_CONTENT_DIR, std::move(s));
    (void)engine->ReadSceneList();
    return engine;
}

std::string ScratchDir(const char* name) {
    return (std::filesystem::temp_directory_path() / ("pocketduel-bench-" + std::string(name))).string();
}

void BM_FrameWith200ScriptedObjects(benchmark::State& state) {
    auto engine = MakeEngine(ScratchDir("frame"));
    SceneObject* root = engine->CreateObject("Root");
    for (int i = 0; i < 200; ++i) engine->AddComponent<Spinner>(engine->CreateObject("Spinner", root));
    engine->Frame(1.0 / 60);
    for (auto _ : state) engine->Frame(1.0 / 60);
    state.SetLabel("target < 20 us per frame");
}
BENCHMARK(BM_FrameWith200ScriptedObjects)->Unit(benchmark::kMicrosecond);

void BM_LoadGameScene(benchmark::State& state) {
    auto engine = MakeEngine(ScratchDir("load"));
    engine->prefs().SetInt("_loadDefaultData", 1);
    engine->prefs().SetString("_currentCharacter", "player_02");
    (void)engine->LoadSceneNow("MainMenu");  // templates are read once and then kept
    for (auto _ : state) {
        const std::string e = engine->LoadSceneNow("GameScene");
        if (!e.empty()) state.SkipWithError(e.c_str());
    }
    state.SetLabel("target < 20 ms");
}
BENCHMARK(BM_LoadGameScene)->Unit(benchmark::kMillisecond);

// The first load of a run: every template, sprite header and animation read from disk.
void BM_LoadGameSceneCold(benchmark::State& state) {
    for (auto _ : state) {
        auto engine = MakeEngine(ScratchDir("cold"));
        engine->prefs().SetInt("_loadDefaultData", 1);
        engine->prefs().SetString("_currentCharacter", "player_02");
        const std::string e = engine->LoadSceneNow("GameScene");
        if (!e.empty()) state.SkipWithError(e.c_str());
    }
    state.SetLabel("target < 20 ms");
}
BENCHMARK(BM_LoadGameSceneCold)->Unit(benchmark::kMillisecond);

// A full duel at enemy level 5 (skills, effects, bars) with a player who presses every button
// the moment it is ready; reports simulated battle seconds per wall-clock second.
void BM_DuelSimulation(benchmark::State& state) {
    auto engine = MakeEngine(ScratchDir("duel"));
    double simulated = 0;
    for (auto _ : state) {
        engine->prefs().SetInt("_loadDefaultData", 1);
        engine->prefs().SetString("_currentCharacter", "player_02");
        engine->prefs().SetInt("_enemyLevel", 5);
        (void)engine->LoadSceneNow("GameScene");
        engine->FindObjectOfType<GameSceneDataBox>()->enemyToLoadKeyCode = "enemy_02";
        (void)engine->LoadSceneNow("GameScene");
        auto* player = engine->FindObjectOfType<MyCharacterController>();
        auto* enemy = engine->FindObjectOfType<EnemyController>();
        auto buttons = engine->FindObjectsOfType<MyCharacterAttackButton>();
        const double start = engine->time();
        while (player->health > 0 && enemy->health > 0 && engine->time() - start < 120) {
            for (auto* b : buttons)
                if (b->canAttack) b->AttackButtonClicked();
            engine->Frame(1.0 / 60);
        }
        engine->RunFor(3);  // the end window and the effects play out
        simulated += engine->time() - start;
    }
    state.counters["battle_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    state.SetLabel("target >= 1000 simulated seconds per second");
}
BENCHMARK(BM_DuelSimulation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pd

// Everything here runs headless: no window, no sound card.
int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
