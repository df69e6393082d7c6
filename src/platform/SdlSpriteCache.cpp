// Sprite textures for the renderer: SVGs rasterised per drawn size (reusing near sizes while
// animating), PNGs as they are, all within a memory budget.
#include "SdlSpriteCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Assets.h"

namespace pd {

namespace {
constexpr int kMaxRaster = 4096;                 // pixels; larger drawings are scaled up
// Rounded growth between neighbouring steps is about 19 percent, so near sizes can share a texture
// without much blur.
constexpr double kStep = 1.189207115;            // 2^(1/4): sizes within a step share a texture
constexpr int kSettleFrames = 3;                 // frames a size must hold before it gets its own texture
constexpr int64_t kIdleFrames = 600;             // textures unused this long are freed
constexpr size_t kBudgetBytes = 160u << 20;      // texture memory kept at most (about)

bool IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".svg";
}

// The next size step at or above `height`.
int Quantise(int height) {
    // Steps are the powers 2^(k/4). For height 100, log2 times 4 is 26.58, which rounds up to step
    // 27, and 2^(27/4) is 107.6, giving 108. The small 1e-9 keeps a height that is exactly on a
    // step, such as 64, from slipping to the next one through rounding error.
    const double steps = std::ceil(std::log2(static_cast<double>(height)) * 4 - 1e-9);
    const int q = static_cast<int>(std::ceil(std::pow(2.0, steps / 4) - 1e-6));
    return std::clamp(std::max(q, height), 1, kMaxRaster);
}
// Whether every pixel is fully opaque (backgrounds usually are: they need no blending).
bool IsOpaque(SDL_Surface* surface) {
    const SDL_PixelFormat* f = surface->format;
    // Without an alpha mask the pixels carry no alpha, except in a palette format, whose colours
    // may have their own; that one counts as see-through.
    if (f->Amask == 0) return !SDL_ISPIXELFORMAT_INDEXED(f->format);
    // Only 32-bit pixels are scanned below. Answering false for other layouts costs no more than
    // needless blending.
    if (f->BytesPerPixel != 4) return false;
    bool opaque = true;
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h && opaque; ++y) {
        // The pitch is in bytes and may exceed four times the width, so rows are found by byte
        // offset.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}
}  // namespace

SdlSpriteCache::SdlSpriteCache(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), contentDir_(std::move(contentDir)) {}

// The renderer is borrowed and has to outlive this cache, because SDL frees a renderer's textures
// along with it.
SdlSpriteCache::~SdlSpriteCache() {
    for (auto& [path, source] : sources_)
        for (Sized& s : source.sizes) SDL_DestroyTexture(s.picture.texture);
}

size_t SdlSpriteCache::textureCount() const {
    size_t n = 0;
    for (auto& [path, source] : sources_) n += source.sizes.size();
    return n;
}

std::vector<std::string> SdlSpriteCache::TakeComplaints() {
    std::vector<std::string> out;
    out.swap(complaints_);
    return out;
}

// Once broken is set, Get returns null for this path before trying anything, which is what limits
// it to one complaint.
void SdlSpriteCache::Fail(const std::string& path, Source& source, const std::string& why) {
    source.broken = true;
    complaints_.push_back("sprite " + contentDir_ + "/" + path + " is not drawn: " + why);
}

SdlSpriteCache::Source& SdlSpriteCache::Open(const std::string& path) {
    auto it = sources_.find(path);
    if (it != sources_.end()) return it->second;
    // The entry is made before the file is read, so a failure is remembered too and the disk is
    // not tried again each frame. For a PNG nothing is read here; Get loads it on first use.
    Source& s = sources_[path];
    s.svg = IsSvg(path);
    if (s.svg && !ReadTextFile(contentDir_ + "/" + path, s.text)) Fail(path, s, "the file cannot be read");
    return s;
}

const SdlSpriteCache::Picture* SdlSpriteCache::Use(Sized& s) {
    s.lastUse = frame_;
    return &s.picture;
}

// Takes over the surface and frees it on every way out, so callers must not touch it afterwards.
const SdlSpriteCache::Picture* SdlSpriteCache::Adopt(const std::string& path, Source& source, SDL_Surface* surface,
                                                     int rasterHeight) {
    if (surface->w <= 0 || surface->h <= 0) {
        SDL_FreeSurface(surface);
        Fail(path, source, "the picture is empty");
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Sized s;
    s.picture = {texture, surface->w, surface->h, rasterHeight, IsOpaque(surface)};
    // An estimate at four bytes a pixel: a 1024 x 1024 picture counts as 4 MiB, so 40 of them fill
    // the budget.
    s.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    SDL_FreeSurface(surface);
    if (!texture) {
        Fail(path, source, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bytes_ += s.bytes;
    // Get's searches rely on the list ascending by height. Inserting can move the entries, so a
    // Picture pointer handed out earlier may dangle after this.
    auto at = std::lower_bound(source.sizes.begin(), source.sizes.end(), rasterHeight,
                               [](const Sized& z, int h) { return z.picture.rasterHeight < h; });
    return Use(*source.sizes.insert(at, s));
}

const SdlSpriteCache::Picture* SdlSpriteCache::Rasterise(const std::string& path, Source& source, int height) {
    // The height is about to have its own texture, so its waiting count is no longer needed.
    std::erase_if(source.pending, [&](const Pending& p) { return p.height == height; });
    // SDL reads the text in place without copying it. Width 0 in the next call lets SDL_image
    // derive the width from the drawing's proportions.
    SDL_RWops* rw = SDL_RWFromConstMem(source.text.data(), static_cast<int>(source.text.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, 0, height) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface) {
        Fail(path, source, IMG_GetError());
        return nullptr;
    }
    ++rasterisations_;
    return Adopt(path, source, surface, height);
}

const SdlSpriteCache::Picture* SdlSpriteCache::Get(const std::string& path, float aspect, float width, float height) {
    if (path.empty()) return nullptr;
    Source& s = Open(path);
    if (s.broken) return nullptr;
    if (!s.svg) {
        if (s.sizes.empty()) {
            SDL_Surface* surface = IMG_Load((contentDir_ + "/" + path).c_str());
            if (!surface) {
                Fail(path, s, IMG_GetError());
                return nullptr;
            }
            return Adopt(path, s, surface, 0);
        }
        return Use(s.sizes.front());
    }
    // Written as a negation so that a NaN aspect falls back to 1 as well.
    if (!(aspect > 0)) aspect = 1;
    // Takes the side that needs more raster rows: at aspect 2, drawing over 300 x 100 wants
    // max(100, 150) = 150. The absolute values allow for negative, mirrored sizes.
    const float want = std::max(std::fabs(height), std::fabs(width) / aspect);
    if (!(want >= 0.5f)) return nullptr;  // under a pixel (or not a number): nothing to draw
    // The limit is applied before rounding so that a huge float cannot overflow the integer.
    const int need = std::clamp(static_cast<int>(std::lround(std::min(want, float(kMaxRaster)))), 1, kMaxRaster);
    for (Sized& z : s.sizes)
        if (z.picture.rasterHeight == need) return Use(z);

    // How many frames in a row this size has been asked for.
    std::erase_if(s.pending, [&](const Pending& p) { return p.lastFrame < frame_ - 1; });
    auto p = std::find_if(s.pending.begin(), s.pending.end(), [&](const Pending& q) { return q.height == need; });
    if (p == s.pending.end()) p = s.pending.insert(s.pending.end(), Pending{need, 0, 0});
    // Counts a size once per frame however often it is drawn. Asked for in frames 10, 11 and 12 it
    // reaches 3 and gets its texture in frame 12; a skipped frame removes the entry above and the
    // count starts over.
    if (p->lastFrame != frame_) {
        p->frames = p->lastFrame == frame_ - 1 ? p->frames + 1 : 1;
        p->lastFrame = frame_;
    }
    // The first texture is made at the exact size at once, as there is nothing to reuse yet.
    if (s.sizes.empty() || p->frames >= kSettleFrames) return Rasterise(path, s, need);

    // Still moving: the nearest texture within a step, preferring one a little larger.
    for (Sized& z : s.sizes)
        if (z.picture.rasterHeight >= need && z.picture.rasterHeight <= need * kStep) return Use(z);
    // Going from the largest down, the first match is the nearest smaller one. For a need of 100,
    // heights 100 to 118 are taken by the loop above and 85 to 99 here.
    for (auto z = s.sizes.rbegin(); z != s.sizes.rend(); ++z)
        if (z->picture.rasterHeight < need && z->picture.rasterHeight * kStep >= need) return Use(*z);
    // Rounding up leaves room for the next frames: a need of 100 makes 108, which then serves
    // needs from 91 to 128 while the sprite moves.
    return Rasterise(path, s, Quantise(need));
}

void SdlSpriteCache::EndFrame() {
    // Keeps bytes_ in step with the textures and returns the following iterator, since erasing
    // invalidates the current one.
    auto drop = [&](Source& source, std::vector<Sized>::iterator it) {
        SDL_DestroyTexture(it->picture.texture);
        bytes_ -= it->bytes;
        return source.sizes.erase(it);
    };
    for (auto& [path, source] : sources_)
        for (auto it = source.sizes.begin(); it != source.sizes.end();)
            it = it->lastUse < frame_ - kIdleFrames ? drop(source, it) : it + 1;
    // Frees one texture per pass, the least recently used. Those used in this frame are no
    // candidates, so the total can stay over the budget.
    while (bytes_ > kBudgetBytes) {
        Source* oldestSource = nullptr;
        std::vector<Sized>::iterator oldest;
        for (auto& [path, source] : sources_)
            for (auto it = source.sizes.begin(); it != source.sizes.end(); ++it)
                if (it->lastUse < frame_ && (!oldestSource || it->lastUse < oldest->lastUse)) {
                    oldestSource = &source;
                    oldest = it;
                }
        if (!oldestSource) break;  // everything over the budget is on screen now
        drop(*oldestSource, oldest);
    }
    // Comes last, because the checks above take lastUse equal to frame_ to mean drawn in this
    // frame.
    ++frame_;
}

}  // namespace pd
