// The game program: reads the command line, opens the save, checks the content, loads the first
// scene and runs the frame loop in a window or headless.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pd {

struct RunOptions {
    bool headless = false;
    std::string dataDir;     // "" = the system's per-user folder
    std::string contentDir;  // "" = the content folder next to the sources
    std::string scene;       // "" = the first scene of the list
    double seconds = -1;     // < 0: until the window closes (headless: 10 s)
    std::optional<uint64_t> seed;
    std::string scriptFile;
    std::string screenshot;
    bool printPrefs = false;
    std::string apiUrl;
    bool help = false;
};

// Reads the arguments; "" or the complaint (an unknown flag, a missing value).
std::string ParseCommandLine(const std::vector<std::string>& args, RunOptions& out);
std::string UsageText();
// Runs the game and returns the process exit code.
int RunGame(const RunOptions& options);

}  // namespace pd
