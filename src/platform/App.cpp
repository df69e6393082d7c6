/*
 * Turns command-line flags into options and runs the whole game from them. RunGame opens the
 * preferences, registers the types, creates presenter and audio, hands the services to the engine,
 * checks the content and loads the first scene. Then it runs one of two loops: real time with a
 * window, or a fixed number of equal steps without one. Errors travel as strings, empty meaning
 * success, and end up on stderr and in the exit code: 1 for setup, content or screenshot failures,
 * 2 for the script.
 */
#include "App.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "AudioOut.h"
#include "ContentLoader.h"
#include "Engine.h"
#include "GameTypes.h"
#include "Presenter.h"
#include "Random.h"
#include "ScriptPlayer.h"
#include "SqlitePrefs.h"
#include "SystemDevice.h"

namespace pd {

std::string UsageText() {
    return "usage: pocketduel [--headless] [--data-dir DIR] [--content DIR] [--scene NAME] [--seconds S]\n"
           "                  [--seed N] [--script FILE] [--screenshot FILE.png] [--print-prefs] [--api-url URL]\n";
}

// Returns an empty string on success or the message for the first bad flag. Options parsed before
// that flag are already stored in out by then.
std::string ParseCommandLine(const std::vector<std::string>& args, RunOptions& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) -> std::string {
            // An argument that begins with two dashes counts as the next flag, not as a value.
            // "--seconds -1" therefore gets past this test and is refused later by the range
            // check. On success i moves on, so the value is not parsed as a flag.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return a + " needs a value";
            v = args[++i];
            return "";
        };
        std::string v, e;
        if (a == "--headless") out.headless = true;
        else if (a == "--print-prefs") out.printPrefs = true;
        else if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--data-dir") e = value(out.dataDir);
        else if (a == "--content") e = value(out.contentDir);
        else if (a == "--scene") e = value(out.scene);
        else if (a == "--script") e = value(out.scriptFile);
        else if (a == "--screenshot") e = value(out.screenshot);
        else if (a == "--api-url") e = value(out.apiUrl);
        else if (a == "--seconds") {
            e = value(v);
            char* end = nullptr;
            if (e.empty()) out.seconds = std::strtod(v.c_str(), &end);
            // The end pointer shows where parsing stopped, so "5s" is refused because the s is
            // left over. Empty text needs its own test, as nothing would be left over there. end
            // is set only when a value was found, hence e.empty() comes first.
            if (e.empty() && (v.empty() || *end != '\0' || out.seconds < 0)) e = "--seconds needs a number of seconds, got \"" + v + "\"";
        } else if (a == "--seed") {
            e = value(v);
            char* end = nullptr;
            if (e.empty()) out.seed = std::strtoull(v.c_str(), &end, 10);
            if (e.empty() && (v.empty() || *end != '\0')) e = "--seed needs a whole number, got \"" + v + "\"";
        } else {
            e = "unknown flag \"" + a + "\"";
        }
        if (!e.empty()) return e;
    }
    return "";
}

namespace {

std::string JsonEscape(const std::string& s) {
    std::string out;
    // The bytes are read as unsigned so that those of 0x80 and above, as in UTF-8 text, are not
    // negative and do not fall into the control-character branch. They are copied unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\t': out += "\\t"; break;
            case '\r': out += "\\r"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

// Builds a single line with one JSON object: integers are written bare, strings quoted and
// escaped.
void PrintPrefs(Prefs& prefs) {
    std::string out = "{";
    bool first = true;
    for (auto& [key, value] : prefs.All()) {
        out += first ? "" : ", ";
        first = false;
        out += "\"" + JsonEscape(key) + "\": ";
        if (auto* i = std::get_if<int32_t>(&value)) out += std::to_string(*i);
        else out += "\"" + JsonEscape(std::get<std::string>(value)) + "\"";
    }
    out += "}\n";
    std::fputs(out.c_str(), stdout);
}

// SDL ends the path with a separator; it is trimmed because RunGame appends "/prefs.sqlite". A
// lone "/" is kept, and if SDL gives no path the current folder is used.
std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("PocketDuel", "PocketDuel");
    std::string dir = path ? path : "";
    SDL_free(path);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir.empty() ? "." : dir;
}

// Every scene of the list is built once at start, so broken content stops the game here, with
// the line that says where, instead of in the middle of play.
std::string CheckContent(Engine& engine) {
    std::string e = engine.ReadSceneList();
    if (!e.empty()) return e;
    if (engine.sceneList().empty()) return engine.assets().FullPath("scenes/index.json") + ": the scene list is empty";
    ContentLoader loader(engine.assets());
    for (const std::string& name : engine.sceneList()) {
        // The built objects are dropped at the end of each round, so the check leaves no scene
        // open.
        std::vector<std::unique_ptr<SceneObject>> roots;
        e = loader.LoadScene("scenes/" + name + ".json", roots);
        if (!e.empty()) return e;
    }
    return "";
}

}  // namespace

int RunGame(const RunOptions& options) {
    if (options.headless) {
        // Both variables must be set before SDL starts its video and audio, which read them when
        // choosing a driver. The final 1 overwrites a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const std::string contentDir = options.contentDir.empty() ? PD_SOURCE_CONTENT_DIR : options.contentDir;
    std::error_code ec;
    // With the error code argument a path that cannot be examined gives false instead of an
    // exception.
    if (!std::filesystem::is_directory(contentDir, ec)) {
        std::fprintf(stderr, "pocketduel: no content folder at %s\n", contentDir.c_str());
        return 1;
    }
    const std::string dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    std::string error;
    std::unique_ptr<SqlitePrefs> prefs = SqlitePrefs::Open(dataDir + "/prefs.sqlite", error);
    if (!prefs) {
        std::fprintf(stderr, "pocketduel: %s\n", error.c_str());
        return 1;
    }
    RegisterGameTypes(Types());
    if (options.seed) Random::Seed(*options.seed);

    std::unique_ptr<Presenter> presenter = CreateSdlPresenter(options.headless, contentDir, error);
    if (!presenter) {
        std::fprintf(stderr, "pocketduel: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<AudioOut> audio;
    if (!options.headless) {
        audio = CreateSdlAudio(contentDir, error);
        if (!audio) std::fprintf(stderr, "pocketduel: playing without sound: %s\n", error.c_str());
    }
    // Headless runs and a failed sound device both end up here, so the engine always receives an
    // audio object. Missing sound does not stop the game, unlike a missing presenter.
    if (!audio) audio = std::make_unique<SilentAudio>();

    EngineServices services;
    // Ownership moves to the engine, so the local pointer is empty from here on and later code
    // goes through engine.prefs().
    services.prefs = std::move(prefs);
    services.device = std::make_unique<SystemDevice>(dataDir);
    services.audio = std::move(audio);
    Engine engine(contentDir, std::move(services));

    error = CheckContent(engine);
    if (!error.empty()) {
        std::fprintf(stderr, "pocketduel: %s\n", error.c_str());
        return 1;
    }
    const std::string firstScene = options.scene.empty() ? engine.sceneList().front() : options.scene;
    if (engine.SceneIndexOf(firstScene) < 0) {
        std::fprintf(stderr, "pocketduel: no scene named \"%s\" (the scenes are listed in %s)\n", firstScene.c_str(),
                     engine.assets().FullPath("scenes/index.json").c_str());
        return 1;
    }

    ScriptPlayer script;
    if (!options.scriptFile.empty()) {
        error = script.Load(options.scriptFile);
        if (!error.empty()) {
            std::fprintf(stderr, "pocketduel: %s\n", error.c_str());
            return 2;
        }
        script.onScreenshot = [&](const std::string& file) {
            // Draws first so that the picture shows the state at the moment the script asks for
            // it.
            presenter->Draw(engine);
            const std::string e = presenter->SaveScreenshot(file);
            if (!e.empty()) std::fprintf(stderr, "pocketduel: %s\n", e.c_str());
        };
    }
    bool scriptFailed = false;
    engine.beforeInput = [&] {
        // After the first failure the script is not fed again. The flag is kept because it decides
        // the exit code after the loop.
        if (!options.scriptFile.empty() && !scriptFailed && !script.Feed(engine)) {
            scriptFailed = true;
            engine.RequestQuit();
        }
    };

    error = engine.LoadSceneNow(firstScene);
    if (!error.empty()) {
        std::fprintf(stderr, "pocketduel: %s\n", error.c_str());
        return 1;
    }

    const double step = 1.0 / 60.0;
    // A negative limit means no limit. Without --seconds a headless run stops after 10 seconds of
    // game time and other runs go on until they are quit.
    const double limit = options.seconds >= 0 ? options.seconds : (options.headless ? 10.0 : -1.0);
    if (presenter->windowed()) {
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        // The small tolerance keeps rounding in the summed frame times from adding one more frame
        // at the limit.
        while (!engine.quitRequested() && (limit < 0 || engine.time() < limit - 1e-9)) {
            if (!presenter->PumpEvents(engine)) break;
            const auto now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            dt = std::min(std::max(dt, 0.0), 0.1);  // a stalled frame does not leap the battle ahead
            engine.Frame(dt);
            presenter->Draw(engine);
            // Pace to the frame-rate target by sleeping, never by spinning.
            const int fps = std::max(1, engine.device().targetFrameRate());
            // Measured from the start of the frame, so the time spent on work counts: at 60 frames
            // a second, 6 ms of work leaves about 10.7 ms of sleep.
            const auto frameEnd = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            if (Clock::now() < frameEnd) std::this_thread::sleep_until(frameEnd);
        }
    } else {
        // Rounds up to whole steps: 0.51 seconds is 30.6 steps and gives 31 frames. Subtracting
        // 1e-9 stops a quotient just above 600 from becoming 601.
        const int64_t frames = static_cast<int64_t>(std::ceil(limit / step - 1e-9));
        for (int64_t i = 0; i < frames && !engine.quitRequested(); ++i) {
            presenter->PumpEvents(engine);
            // Each frame gets the same step, so game time does not depend on how fast the machine
            // runs.
            engine.Frame(step);
        }
        presenter->Draw(engine);  // the frame the run ends on
    }

    int code = 0;
    // Later failures override earlier ones: a content error turns a script's 2 into 1, as does a
    // screenshot that cannot be saved.
    if (scriptFailed) {
        std::fprintf(stderr, "pocketduel: %s\n", script.error().c_str());
        code = 2;
    }
    if (!engine.contentError().empty()) {
        std::fprintf(stderr, "pocketduel: %s\n", engine.contentError().c_str());
        code = 1;
    }
    if (!options.screenshot.empty()) {
        // The run without a window has just drawn its last frame, so only the windowed one is
        // drawn again here.
        if (presenter->windowed()) presenter->Draw(engine);
        const std::string e = presenter->SaveScreenshot(options.screenshot);
        if (!e.empty()) {
            std::fprintf(stderr, "pocketduel: %s\n", e.c_str());
            code = 1;
        }
    }
    if (options.printPrefs) PrintPrefs(engine.prefs());
    return code;
}

}  // namespace pd
