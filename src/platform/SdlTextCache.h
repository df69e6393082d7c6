// Labels as textures: DejaVu Sans (regular and bold) at the pixel size they are drawn, wrapped and
// line-aligned, rendered white once and tinted when drawn. Fonts and rendered labels are kept
// while they are in use and let go when the budget is passed.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace pd {

class SdlTextCache {
public:
    struct Block {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    enum Align { Left = 0, Center = 1, Right = 2 };

    static const char* FontPath(bool bold);

    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // `text` (UTF-8) at `pixelSize`, wrapped at `wrapWidth` pixels (0: only at new lines), lines
    // aligned by `align`; null for empty text or when the font is missing (reported once).
    // Valid until the next call.
    const Block* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align);
    // Width of one unwrapped line, and the distance between lines, in pixels.
    int LineWidth(const std::string& text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    void EndFrame();
    std::vector<std::string> TakeComplaints();

    size_t blockCount() const;

private:
    struct Variant {
        int size = 0;
        bool bold = false;
        int wrap = 0;
        int align = 0;
        Block block;
        size_t bytes = 0;
        int64_t lastUse = 0;
    };
    struct Face {
        _TTF_Font* font = nullptr;
        int64_t lastUse = 0;
    };
    _TTF_Font* Font(int pixelSize, bool bold);

    SDL_Renderer* renderer_;
    std::map<std::string, std::vector<Variant>, std::less<>> blocks_;
    std::map<std::pair<int, bool>, Face> fonts_;
    std::vector<std::string> complaints_;
    bool fontMissing_[2] = {false, false};
    int64_t frame_ = 1;
    size_t bytes_ = 0;
};

}  // namespace pd
