// Label textures for the renderer: DejaVu Sans by pixel size, rendered text kept by its look,
// both let go when unused or over budget.
#include "SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace pd {

namespace {
constexpr int kMaxPixelSize = 400;
constexpr size_t kMaxFonts = 40;
constexpr int64_t kIdleFrames = 600;
constexpr size_t kBudgetBytes = 48u << 20;
}  // namespace

const char* SdlTextCache::FontPath(bool bold) {
    return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

// Destroy this cache while the renderer exists and SDL_ttf is still running, as the textures and
// fonts belong to them.
SdlTextCache::~SdlTextCache() {
    for (auto& [text, variants] : blocks_)
        for (Variant& v : variants) SDL_DestroyTexture(v.block.texture);
    for (auto& [key, face] : fonts_) TTF_CloseFont(face.font);
}

size_t SdlTextCache::blockCount() const {
    size_t n = 0;
    for (auto& [text, variants] : blocks_) n += variants.size();
    return n;
}

std::vector<std::string> SdlTextCache::TakeComplaints() {
    std::vector<std::string> out;
    out.swap(complaints_);
    return out;
}

TTF_Font* SdlTextCache::Font(int pixelSize, bool bold) {
    // Clamping before the lookup lets all oversized requests share the entry for 400.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto it = fonts_.find({pixelSize, bold});
    if (it != fonts_.end()) {
        it->second.lastUse = frame_;
        return it->second.font;
    }
    // After one failed open this weight is not tried again at any size. Sizes already open were
    // found above and keep working.
    if (fontMissing_[bold]) return nullptr;
    // Closing a font does not harm labels rendered with it, which are textures of their own. A
    // font pointer from an earlier call may be closed here, though, so it must not be kept.
    if (fonts_.size() >= kMaxFonts) {  // the font least recently used makes room
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                       [](auto& a, auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    TTF_Font* font = TTF_OpenFont(FontPath(bold), pixelSize);
    if (!font) {
        fontMissing_[bold] = true;
        complaints_.push_back(std::string("text is not drawn: cannot open the font ") + FontPath(bold) + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[{pixelSize, bold}] = {font, frame_};
    return font;
}

int SdlTextCache::LineWidth(const std::string& text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    int w = 0, h = 0;
    if (!font || text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

int SdlTextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // Without a font the requested size stands in, so a layout still gets a line distance.
    return font ? TTF_FontLineSkip(font) : pixelSize;
}

const SdlTextCache::Block* SdlTextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, int align) {
    if (text.empty() || pixelSize < 1) return nullptr;
    // Size and wrap are brought into range before the search, so that 500 and 400, or wraps of -5
    // and 0, find the same variant.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    // Looked up by text first, then by the look of each variant. The iterator is used again when
    // storing, which works because Font does not touch blocks_.
    auto it = blocks_.find(text);
    if (it != blocks_.end())
        for (Variant& v : it->second)
            if (v.size == pixelSize && v.bold == bold && v.wrap == wrapWidth && v.align == align) {
                v.lastUse = frame_;
                return &v.block;
            }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    // The alignment is a setting of the shared font, so it is set for each rendering, or the
    // previous label's would carry over.
    TTF_SetFontWrappedAlign(font, align == Right ? TTF_WRAPPED_ALIGN_RIGHT : align == Center ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
    // One line that fits gets a texture just its size; wrapped renderings span the wrap width.
    int lineW = 0, lineH = 0;
    // The width is compared only after measuring succeeded. A text 80 pixels wide with a wrap of
    // 200 gives an 80-pixel texture, in which the alignment has no effect.
    const bool oneLine = text.find('\n') == std::string::npos && TTF_SizeUTF8(font, text.c_str(), &lineW, &lineH) == 0 &&
                         (wrapWidth == 0 || lineW <= wrapWidth);
    SDL_Surface* surface = oneLine ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})
                                   : TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                    static_cast<Uint32>(wrapWidth));
    if (!surface) return nullptr;  // nothing visible (only spaces) or a text the font cannot lay out
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    Variant v;
    v.size = pixelSize;
    v.bold = bold;
    v.wrap = wrapWidth;
    v.align = align;
    // The size is copied here because the surface is freed a few lines below.
    v.block = {texture, surface->w, surface->h};
    v.bytes = static_cast<size_t>(surface->w) * static_cast<size_t>(surface->h) * 4;
    v.lastUse = frame_;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    bytes_ += v.bytes;
    // The map entry is made only once a texture exists, so failures leave no empty lists. Adding
    // to the list can move the blocks of the same text, which ends the life of earlier pointers to
    // them.
    std::vector<Variant>& list = it != blocks_.end() ? it->second : blocks_[text];
    list.push_back(v);
    return &list.back().block;
}

void SdlTextCache::EndFrame() {
    // Frees each variant that keep refuses and then removes texts left without any, so the map
    // does not grow with labels that change all the time.
    auto sweep = [&](auto keep) {
        for (auto it = blocks_.begin(); it != blocks_.end();) {
            std::erase_if(it->second, [&](Variant& v) {
                if (keep(v)) return false;
                SDL_DestroyTexture(v.block.texture);
                bytes_ -= v.bytes;
                return true;
            });
            it = it->second.empty() ? blocks_.erase(it) : std::next(it);
        }
    };
    // In frame 700 this keeps variants last used in frame 100 or later.
    sweep([&](const Variant& v) { return v.lastUse >= frame_ - kIdleFrames; });
    // Over the budget: drop everything not drawn in this frame (labels come back quickly).
    if (bytes_ > kBudgetBytes) sweep([&](const Variant& v) { return v.lastUse >= frame_; });
    // Advanced after both sweeps, which compare against the frame just drawn.
    ++frame_;
}

}  // namespace pd
