// The pictures of sprites as textures: SVGs rasterised at the size they are drawn (sharp on any
// screen), PNGs as they are; a sprite scaling in an animation reuses the nearest texture and gets
// its own once still, and old textures are let go beyond a memory budget.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace pd {

class SdlSpriteCache {
public:
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int rasterHeight = 0;  // the height an SVG was rasterised at; 0 for a PNG
        bool opaque = false;   // no see-through pixel: drawn without blending when not faded
    };

    SdlSpriteCache(SDL_Renderer* renderer, std::string contentDir);
    ~SdlSpriteCache();
    SdlSpriteCache(const SdlSpriteCache&) = delete;
    SdlSpriteCache& operator=(const SdlSpriteCache&) = delete;

    // A texture of the sprite at `path` (relative to the content folder; `aspect` is its width
    // over height) for drawing over about `width` x `height` output pixels. Null when the file is
    // missing or cannot be read; that is reported once through TakeComplaints. The picture stays
    // valid until the next call.
    const Picture* Get(const std::string& path, float aspect, float width, float height);
    // Ends a frame: textures beyond the budget or unused for a while are freed.
    void EndFrame();
    // Lines for the developer log about files that would not load, each file once.
    std::vector<std::string> TakeComplaints();

    int rasterisations() const { return rasterisations_; }
    size_t textureCount() const;
    size_t textureBytes() const { return bytes_; }

private:
    struct Sized {
        Picture picture;
        size_t bytes = 0;
        int64_t lastUse = 0;
    };
    struct Pending {  // a size asked for that has no exact texture yet
        int height = 0;
        int frames = 0;
        int64_t lastFrame = 0;
    };
    struct Source {
        bool svg = false;
        bool broken = false;
        std::string text;            // the SVG file, parsed again for each size
        std::vector<Sized> sizes;    // by rasterHeight, ascending
        std::vector<Pending> pending;
    };

    Source& Open(const std::string& path);
    const Picture* Use(Sized& s);
    const Picture* Rasterise(const std::string& path, Source& source, int height);
    const Picture* Adopt(const std::string& path, Source& source, SDL_Surface* surface, int rasterHeight);
    void Fail(const std::string& path, Source& source, const std::string& why);

    SDL_Renderer* renderer_;
    std::string contentDir_;
    std::unordered_map<std::string, Source> sources_;
    std::vector<std::string> complaints_;
    int64_t frame_ = 1;
    size_t bytes_ = 0;
    int rasterisations_ = 0;
};

}  // namespace pd
