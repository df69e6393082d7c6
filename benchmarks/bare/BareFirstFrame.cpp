// The bare SDL program the start-up benchmark compares the game with: plain SDL loading what the
// first frame of the main menu shows (the same textures at the same sizes, from the calls the
// game recorded) and drawing it once on the same software renderer.
//
//   bare_first_frame CALLS.json
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/SdlReplay.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_first_frame CALLS.json\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::vector<pd::DrawCall> calls;
    std::string error = pd::SdlReplay::ReadCalls(argv[1], calls);
    std::unique_ptr<pd::SdlReplay> bare =
        error.empty() ? pd::SdlReplay::Create(PD_SOURCE_CONTENT_DIR, std::move(calls), 1280, 720, error) : nullptr;
    if (!bare) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    bare->Draw();
    return 0;
}
