// Shows the world to the player: a window with the drawn frame, or (headless) the same frame drawn
// off-screen at 1280 x 720. It also turns the window's events into the frame's input.
#pragma once
#include <memory>
#include <string>

namespace pd {

class Engine;
class AudioOut;

class Presenter {
public:
    virtual ~Presenter() = default;
    // Draws the world and the UI of the engine's current state.
    virtual void Draw(Engine& engine) = 0;
    // Moves the window's events into the engine's input; false once the player closed the window.
    virtual bool PumpEvents(Engine& engine) = 0;
    // Writes the last drawn frame as PNG; "" or the complaint.
    virtual std::string SaveScreenshot(const std::string& path) = 0;
    virtual bool windowed() const = 0;
};

// The SDL presenter; `headless` draws off-screen with the software renderer.
std::unique_ptr<Presenter> CreateSdlPresenter(bool headless, const std::string& contentDir, std::string& error);
// Sound through SDL_mixer; null when no audio device can be opened.
std::unique_ptr<AudioOut> CreateSdlAudio(const std::string& contentDir, std::string& error);

}  // namespace pd
