// The game's window (or, headless, its off-screen 1280 x 720 frame) on SDL: it draws each frame
// with the painter, writes screenshots, toggles fullscreen on F11 and turns the window's keys,
// clicks, touches, typing and wheel into the frame's input.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DrawCall.h"
#include "DrawView.h"
#include "Presenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace pd {

class SdlPainter;

class SdlPresenter : public Presenter {
public:
    static std::unique_ptr<SdlPresenter> Create(bool headless, const std::string& contentDir, std::string& error);
    ~SdlPresenter() override;

    void Draw(Engine& engine) override;
    bool PumpEvents(Engine& engine) override;
    std::string SaveScreenshot(const std::string& path) override;
    bool windowed() const override { return window_ != nullptr; }

    // The key name the game uses for an SDL key code ("A", "7", "Space", "F11"); "" for keys the
    // game does not know.
    static std::string KeyName(int32_t keycode);
    // A point in window coordinates as canvas pixels, through the letterbox.
    Vector2 WindowToCanvas(float x, float y) const;
    const DrawView& view() const { return view_; }
    SdlPainter& painter() { return *painter_; }
    // Every drawing call of the following frames is appended to `calls` too (null: stop).
    void RecordCalls(std::vector<DrawCall>* calls);

private:
    SdlPresenter() = default;
    void Render(Engine& engine);
    void Pointer(Engine& engine, int type, float windowX, float windowY);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* frame_ = nullptr;  // headless: the frame drawn into
    std::unique_ptr<SdlPainter> painter_;
    DrawView view_;
    Engine* lastDrawn_ = nullptr;  // the engine of the last frame (windowed screenshots draw it again)
    bool videoStarted_ = false;
    bool fontsStarted_ = false;
    bool fingerDown_ = false;
    int64_t finger_ = 0;  // the finger that acts as the pointer while one is down
};

}  // namespace pd
