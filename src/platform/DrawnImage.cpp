// Reading a drawn frame back from its PNG into plain RGBA pixels, for the render tests and
// tools that check what the game showed.
#include "DrawnImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace pd {

std::string DrawnImage::Load(const std::string& path, DrawnImage& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return "cannot read " + path + ": " + IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return "cannot read " + path + ": " + SDL_GetError();
    out.width_ = rgba->w;
    out.height_ = rgba->h;
    out.rgba_.resize(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba_[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return "";
}

DrawnImage::Pixel DrawnImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace pd
