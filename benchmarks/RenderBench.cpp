// What drawing costs: (a) a GameScene frame drawn headless by the game's renderer and (b) process
// start to the first MainMenu frame, each against plain SDL drawing the very same calls; the second
// benchmark of each pair reports game time over bare time as "ratio".
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameTypes.h"
#include "platform/AudioOut.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Scripting.h"
#include "platform/SdlPresenter.h"
#include "platform/SdlReplay.h"
#include "platform/SqlitePrefs.h"

extern char** environ;

namespace pd {
namespace {

const std::string kContent = PD_SOURCE_CONTENT_DIR;

// A folder for saves and recorded calls, removed when the benchmarks end.
struct ScratchFolder {
    std::filesystem::path path;
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
} g_scratch;

std::filesystem::path Scratch() {
    if (g_scratch.path.empty()) {
        g_scratch.path = std::filesystem::temp_directory_path() / ("pocketduel-renderbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(g_scratch.path);
    }
    return g_scratch.path;
}

std::filesystem::path Self() { return std::filesystem::read_symlink("/proc/self/exe"); }

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double NowMs() { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// The game's side of each pair, per iteration, for the ratio on the bare side (0: not run).
double g_rendererFrameMs = 0;
double g_gameStartMs = 0;

void ReportRatio(benchmark::State& state, double game, double bare, double target) {
    if (game <= 0 || bare <= 0) return;
    state.counters["game_ms"] = game;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = game / bare;
    char label[96];
    std::snprintf(label, sizeof label, "game/bare = %.2f (target <= %.1f)", game / bare, target);
    state.SetLabel(label);
}

// The game's engine on a scene, with the headless presenter, after `seconds` of play.
struct RunningScene {
    std::unique_ptr<SdlPresenter> presenter;
    std::unique_ptr<Engine> engine;
    std::string error;

    RunningScene(const std::string& scene, double seconds) {
        RegisterGameTypes(Types());
        presenter = SdlPresenter::Create(true, kContent, error);
        if (!presenter) return;
        EngineServices services;
        services.prefs = SqlitePrefs::Open((Scratch() / (scene + ".sqlite")).string(), error);
        if (!services.prefs) return;
        services.device = std::make_unique<TestDevice>();
        services.audio = std::make_unique<SilentAudio>();
        engine = std::make_unique<Engine>(kContent, std::move(services));
        error = engine->ReadSceneList();
        if (error.empty() && engine->SceneIndexOf(scene) < 0) error = "no scene " + scene + " in content/scenes/index.json";
        if (error.empty()) error = engine->LoadSceneNow(scene);
        if (error.empty()) engine->RunFor(seconds);
    }
    // The calls of one drawn frame.
    std::vector<DrawCall> Record() {
        std::vector<DrawCall> calls;
        presenter->RecordCalls(&calls);
        presenter->Draw(*engine);
        presenter->RecordCalls(nullptr);
        return calls;
    }
};

RunningScene& Battle() {
    static RunningScene scene("GameScene", 2.0);
    return scene;
}

// ---- (a) one GameScene frame ------------------------------------------------------------------

void BM_GameSceneFrame_Renderer(benchmark::State& state) {
    RunningScene& s = Battle();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    for (int i = 0; i < 5; ++i) s.presenter->Draw(*s.engine);  // sizes settle, textures are made
    const double start = ThreadCpuMs();
    for (auto _ : state) s.presenter->Draw(*s.engine);
    g_rendererFrameMs = (ThreadCpuMs() - start) / static_cast<double>(state.iterations());
    state.counters["calls"] = static_cast<double>(s.Record().size());
}
BENCHMARK(BM_GameSceneFrame_Renderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GameSceneFrame_BareSdl(benchmark::State& state) {
    RunningScene& s = Battle();
    if (!s.error.empty()) return state.SkipWithError(s.error.c_str());
    for (int i = 0; i < 5; ++i) s.presenter->Draw(*s.engine);
    std::vector<DrawCall> calls = s.Record();
    const double count = static_cast<double>(calls.size());
    std::string error;
    std::unique_ptr<SdlReplay> bare = SdlReplay::Create(kContent, std::move(calls), 1280, 720, error);
    if (!bare) return state.SkipWithError(error.c_str());
    const double start = ThreadCpuMs();
    for (auto _ : state) bare->Draw();
    const double bareMs = (ThreadCpuMs() - start) / static_cast<double>(state.iterations());
    state.counters["calls"] = count;
    ReportRatio(state, g_rendererFrameMs, bareMs, 1.2);
}
BENCHMARK(BM_GameSceneFrame_BareSdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// ---- (b) process start to the first MainMenu frame ---------------------------------------------

// Runs a program to its end with its output silenced; false when it could not start or failed.
bool RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (started != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_StartToFirstFrame_Game(benchmark::State& state) {
    const std::vector<std::string> args = {(Self().parent_path() / "pocketduel").string(), "--headless", "--scene", "MainMenu",
                                           "--seconds", "0.017", "--data-dir", Scratch().string()};
    if (!RunProgram(args)) return state.SkipWithError("the game did not run (is it built?)");  // and its save exists
    const double start = NowMs();
    for (auto _ : state)
        if (!RunProgram(args)) return state.SkipWithError("the game failed");
    g_gameStartMs = (NowMs() - start) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_StartToFirstFrame_Game)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void BM_StartToFirstFrame_BareSdl(benchmark::State& state) {
    // The first frame of MainMenu as the game draws it (two frames of play, then the drawing).
    const std::string callsFile = (Scratch() / "mainmenu-calls.json").string();
    {
        RunningScene menu("MainMenu", 0.017);
        if (!menu.error.empty()) return state.SkipWithError(menu.error.c_str());
        const std::string e = SdlReplay::WriteCalls(callsFile, menu.Record());
        if (!e.empty()) return state.SkipWithError(e.c_str());
    }
    const std::vector<std::string> args = {(Self().parent_path() / "bare_first_frame").string(), callsFile};
    bool ok = RunProgram(args);
    const double start = NowMs();
    for (auto _ : state)
        if (ok) ok = RunProgram(args);
    const double bareMs = (NowMs() - start) / static_cast<double>(state.iterations());
    if (!ok) return state.SkipWithError("the bare program failed");
    ReportRatio(state, g_gameStartMs, bareMs, 1.5);
}
BENCHMARK(BM_StartToFirstFrame_BareSdl)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

}  // namespace
}  // namespace pd
