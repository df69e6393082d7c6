// The SDL window or off-screen frame: start-up, drawing, screenshots, fullscreen and the
// window's events turned into the game's input.
#include "SdlPresenter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include "Engine.h"
#include "Input.h"
#include "SdlPainter.h"
#include "TypeRegistry.h"
#include "UISystem.h"

namespace pd {

namespace {
// Owns the SDL window or memory surface, the renderer and the painter, and carries data both ways
// between SDL and an Engine. Create builds them step by step and is the only way to get an object,
// so the other methods rely on a renderer and a painter being there. Each Draw measures the
// output, fits view_ to it, paints and, with a window, presents. PumpEvents empties SDL's queue
// into the engine's Input, passing pointer positions through WindowToCanvas so that they land in
// canvas space. After Create, a null window_ is what marks headless mode.
constexpr int kStartWidth = 1280, kStartHeight = 720;
}  // namespace

// Returns null with the reason in `error` as soon as a required step fails. The half-built object
// is destroyed on the way out, so each step records what it started before the next one can fail;
// the destructor reads those flags and pointers to know what to undo.
std::unique_ptr<SdlPresenter> SdlPresenter::Create(bool headless, const std::string& contentDir, std::string& error) {
    std::unique_ptr<SdlPresenter> p(new SdlPresenter());
    // Headless drawing never opens a display, whatever the environment says.
    if (headless && !SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (!headless) SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // fingers arrive as touches, the mouse as a mouse
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start the video: ") + SDL_GetError();
        return nullptr;
    }
    p->videoStarted_ = true;
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return nullptr;
    }
    p->fontsStarted_ = true;
    IMG_Init(IMG_INIT_PNG);

    if (headless) {
        // The software renderer draws straight into this surface's memory, which lets
        // SaveScreenshot write it without reading pixels back. The surface has to outlive the
        // renderer.
        p->frame_ = SDL_CreateRGBSurfaceWithFormat(0, kStartWidth, kStartHeight, 32, SDL_PIXELFORMAT_RGBA32);
        if (p->frame_) p->renderer_ = SDL_CreateSoftwareRenderer(p->frame_);
        if (!p->renderer_) {
            error = std::string("cannot make the off-screen frame: ") + SDL_GetError();
            return nullptr;
        }
    } else {
        p->window_ = SDL_CreateWindow("Pocket Duel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth, kStartHeight,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!p->window_) {
            error = std::string("cannot open the window: ") + SDL_GetError();
            return nullptr;
        }
        // Tries three renderers in turn: accelerated with vsync, accelerated alone, then software.
        // The last two do not ask for vsync, so presenting may then return without waiting for the
        // screen.
        p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED);
        if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
        if (!p->renderer_) {
            error = std::string("cannot draw in the window: ") + SDL_GetError();
            return nullptr;
        }
        // SDL_TEXTINPUT events arrive only while text input is on, and PumpEvents takes typed
        // characters from that event alone.
        SDL_StartTextInput();
    }
    p->painter_ = std::make_unique<SdlPainter>(p->renderer_, contentDir);
    // On a high-density screen the output can be larger than the 1280 x 720 asked for, so the view
    // is fitted to the measured size. view_ is then usable before the first Draw.
    int w = kStartWidth, h = kStartHeight;
    SDL_GetRendererOutputSize(p->renderer_, &w, &h);
    p->view_ = DrawView::Fit(w, h);
    return p;
}

SdlPresenter::~SdlPresenter() {
    painter_.reset();  // textures and fonts go before their renderer and the font library
    // The renderer goes before the surface or window it draws to. The null tests cover a Create
    // that stopped early.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
    if (window_) {
        SDL_StopTextInput();
        SDL_DestroyWindow(window_);
    }
    if (fontsStarted_) TTF_Quit();
    // SDL counts the starts of a subsystem, so video stays up if something else in the process
    // started it too.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlPresenter::RecordCalls(std::vector<DrawCall>* calls) { painter_->Record(calls); }

// Paints without presenting, so that SaveScreenshot can read the pixels in between. The output is
// measured on every call because a resize or F11 can change it between frames.
void SdlPresenter::Render(Engine& engine) {
    int w = kStartWidth, h = kStartHeight;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    view_ = DrawView::Fit(w, h);
    painter_->Paint(engine, view_);
    if (!window_) SDL_RenderFlush(renderer_);  // the pixels are in the frame now
    // Only the address is kept: this engine must still exist when a windowed SaveScreenshot paints
    // it again.
    lastDrawn_ = &engine;
}

void SdlPresenter::Draw(Engine& engine) {
    Render(engine);
    if (window_) SDL_RenderPresent(renderer_);
}

// Returns an empty string on success, otherwise the message. Headless, it writes the frame as the
// last Draw left it.
std::string SdlPresenter::SaveScreenshot(const std::string& path) {
    if (!window_) {
        if (IMG_SavePNG(frame_, path.c_str()) != 0) return "cannot write " + path + ": " + IMG_GetError();
        return "";
    }
    // A presented window cannot be read back reliably: draw the same frame again and read it
    // before presenting.
    if (!lastDrawn_) return "cannot write " + path + ": nothing has been drawn yet";
    Render(*lastDrawn_);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    std::string error;
    if (!shot || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0)
        error = "cannot write " + path + ": " + SDL_GetError();
    else if (IMG_SavePNG(shot, path.c_str()) != 0)
        error = "cannot write " + path + ": " + IMG_GetError();
    // Runs even when reading or saving failed, so the repainted frame still goes to the window.
    SDL_RenderPresent(renderer_);
    if (shot) SDL_FreeSurface(shot);
    return error;
}

std::string SdlPresenter::KeyName(int32_t keycode) {
    std::string name;
    // Letter and digit key codes are the lowercase ASCII characters, so SDLK_c is 2 past SDLK_a
    // and gives "C", while SDLK_7 is already '7'. Function keys count from F1: SDLK_F11 is 10 past
    // it, and adding 1 gives "F11".
    if (keycode >= SDLK_a && keycode <= SDLK_z) name = std::string(1, static_cast<char>('A' + (keycode - SDLK_a)));
    else if (keycode >= SDLK_0 && keycode <= SDLK_9) name = std::string(1, static_cast<char>(keycode));
    else if (keycode >= SDLK_F1 && keycode <= SDLK_F12) name = "F" + std::to_string(keycode - SDLK_F1 + 1);
    else {
        switch (keycode) {
            case SDLK_SPACE: name = "Space"; break;
            case SDLK_ESCAPE: name = "Escape"; break;
            case SDLK_RETURN:
            case SDLK_KP_ENTER: name = "Return"; break;
            case SDLK_BACKSPACE: name = "Backspace"; break;
            case SDLK_TAB: name = "Tab"; break;
            case SDLK_DELETE: name = "Delete"; break;
            case SDLK_LEFT: name = "Left"; break;
            case SDLK_RIGHT: name = "Right"; break;
            case SDLK_UP: name = "Up"; break;
            case SDLK_DOWN: name = "Down"; break;
            case SDLK_HOME: name = "Home"; break;
            case SDLK_END: name = "End"; break;
            default: break;
        }
    }
    // A key with no name above and a name the game does not list both end as "", which PumpEvents
    // skips.
    return IsKnownKeyName(name) ? name : "";
}

Vector2 SdlPresenter::WindowToCanvas(float x, float y) const {
    if (!window_) return view_.ToCanvas({x, y});
    // Both sizes are read afresh instead of using view_, so a click that follows a resize maps
    // correctly before the next frame. With a 1280-wide window and 2560 output pixels, sx is 2 and
    // x = 100 becomes 200 before the letterbox is removed.
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // Window coordinates are points; on a high-density screen the drawing has more pixels.
    const float sx = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? static_cast<float>(oh) / static_cast<float>(wh) : 1;
    return DrawView::Fit(ow, oh).ToCanvas({x * sx, y * sy});
}

void SdlPresenter::Pointer(Engine& engine, int type, float windowX, float windowY) {
    PointerEvent e;
    e.type = static_cast<PointerEvent::Type>(type);
    e.position = WindowToCanvas(windowX, windowY);
    engine.input().AddPointer(e);
}

// Handles everything queued and returns false if a quit was among it; events after the quit are
// still delivered.
bool SdlPresenter::PumpEvents(Engine& engine) {
    constexpr int kDown = static_cast<int>(PointerEvent::Type::Down), kMove = static_cast<int>(PointerEvent::Type::Move),
                  kUp = static_cast<int>(PointerEvent::Type::Up);
    Input& input = engine.input();
    bool open = true;
    int ww = kStartWidth, wh = kStartHeight;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_KEYDOWN: {
                // Repeats are ignored so that holding F11 toggles once. The key then continues
                // below like any other.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window_) {
                    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
                    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                const std::string name = KeyName(e.key.keysym.sym);
                if (name.empty()) break;
                if (e.key.repeat) {
                    // Holding Backspace keeps deleting; other keys count once per press.
                    if (name == "Backspace") input.ReleaseKey(name), input.PressKey(name);
                    break;
                }
                input.PressKey(name);
                break;
            }
            case SDL_KEYUP: {
                const std::string name = KeyName(e.key.keysym.sym);
                if (!name.empty()) input.ReleaseKey(name);
                break;
            }
            case SDL_TEXTINPUT: input.AddText(e.text.text); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Clicks that SDL makes up from touches are dropped, because the finger events
                // below already report them.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                Pointer(engine, e.type == SDL_MOUSEBUTTONDOWN ? kDown : kUp, static_cast<float>(e.button.x),
                        static_cast<float>(e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                Pointer(engine, kMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                break;
            case SDL_FINGERDOWN:
                if (fingerDown_) break;  // one finger at a time works the UI
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
                // Finger positions run from 0 to 1 across the window, so 0.5 in a 1280-wide window
                // becomes 640, the same units as the mouse.
                Pointer(engine, kDown, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                break;
            case SDL_FINGERMOTION:
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                Pointer(engine, kMove, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                break;
            case SDL_FINGERUP:
                // Other fingers are ignored until this one lifts, and a finger that was ignored on
                // landing stays ignored until it touches down again.
                if (!fingerDown_ || e.tfinger.fingerId != finger_) break;
                fingerDown_ = false;
                Pointer(engine, kUp, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
                break;
            case SDL_MOUSEWHEEL: {
                float amount = e.wheel.preciseY;
                // A flipped wheel reports the opposite sign, so -1.5 becomes 1.5 and the game sees
                // one convention.
                if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) amount = -amount;
                input.AddWheel(amount);
                break;
            }
            default: break;
        }
    }
    return open;
}

std::unique_ptr<Presenter> CreateSdlPresenter(bool headless, const std::string& contentDir, std::string& error) {
    return SdlPresenter::Create(headless, contentDir, error);
}

}  // namespace pd
