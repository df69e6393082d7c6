// Pocket Duel: the game's entry point. See README.md for the flags.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/App.h"

int main(int argc, char** argv) {
    pd::RunOptions options;
    const std::string error = pd::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "pocketduel: %s\n%s", error.c_str(), pd::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(pd::UsageText().c_str(), stdout);
        return 0;
    }
    return pd::RunGame(options);
}
