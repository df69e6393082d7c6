// A yardstick for the renderer: plain SDL calls that load the textures a recorded frame used and
// draw the very same calls again, with nothing of the engine in between. The render benchmarks
// weigh the game's drawing against it, in process and as a program of its own (start-up time).
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "DrawCall.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pd {

class SdlReplay {
public:
    // Starts SDL, makes a software renderer on a `width` x `height` frame and loads what `calls`
    // need: SVGs rasterised at the recorded heights, PNGs, labels at their sizes. Null with a
    // message when something cannot be loaded.
    static std::unique_ptr<SdlReplay> Create(const std::string& contentDir, std::vector<DrawCall> calls, int width,
                                             int height, std::string& error);
    ~SdlReplay();
    SdlReplay(const SdlReplay&) = delete;
    SdlReplay& operator=(const SdlReplay&) = delete;

    void Draw();  // clears the frame and issues every call, the pixels are in the frame after
    std::string Save(const std::string& pngPath) const;
    size_t textureCount() const { return owned_.size(); }

    // The calls of a frame as a JSON file, for a replay in another process; "" or the complaint.
    static std::string WriteCalls(const std::string& path, const std::vector<DrawCall>& calls);
    static std::string ReadCalls(const std::string& path, std::vector<DrawCall>& calls);

private:
    SdlReplay() = default;
    std::vector<DrawCall> calls_;
    std::vector<SDL_Texture*> textures_;  // per call (null for rectangles and plain fans)
    std::vector<SDL_Texture*> owned_;
    SDL_Surface* frame_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool started_ = false;
};

}  // namespace pd
