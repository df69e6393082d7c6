// The plain-SDL replay of a recorded frame that the render benchmarks measure the game's
// renderer against, and its drawing calls written to and read from a file.
#include "SdlReplay.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "Assets.h"
#include "SdlTextCache.h"

namespace pd {

// Rebuilds a recorded frame from its DrawCall list using nothing but SDL calls. Create does the
// slow work once: it loads every picture and rasterises every text into textures, leaving
// textures_[i] as the texture for calls_[i], or null where a call needs none. Draw then walks both
// lists in step and issues the calls in recorded order, which matters because later calls cover
// earlier ones and a clip holds until the next. Save writes the resulting surface as a PNG.
// WriteCalls and ReadCalls carry the list through a JSON file and must agree on its keys and kind
// names.
std::unique_ptr<SdlReplay> SdlReplay::Create(const std::string& contentDir, std::vector<DrawCall> calls, int width,
                                             int height, std::string& error) {
    std::unique_ptr<SdlReplay> r(new SdlReplay());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    // Set only once both libraries are running, because the destructor shuts both down on this one
    // flag.
    r->started_ = true;
    r->frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    r->renderer_ = r->frame_ ? SDL_CreateSoftwareRenderer(r->frame_) : nullptr;
    if (!r->renderer_) {
        error = std::string("cannot make the frame: ") + SDL_GetError();
        return nullptr;
    }
    r->calls_ = std::move(calls);
    // Calls that need the same texture share one entry here. Fonts are shared by height and
    // weight, and are needed only while texts are being rasterised.
    std::map<std::string, SDL_Texture*> loaded;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    // Takes over the surface and frees it whether or not the texture could be made. A null surface
    // passes through as null, so a failed load and a failed upload are reported in one place
    // below. owned_ holds each texture once, while textures_ may repeat it; the destructor
    // therefore goes by owned_ to avoid destroying one twice.
    auto adopt = [&](SDL_Surface* s) -> SDL_Texture* {
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(r->renderer_, s);
        SDL_FreeSurface(s);
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        r->owned_.push_back(t);
        return t;
    };
    for (const DrawCall& c : r->calls_) {
        SDL_Texture* texture = nullptr;
        if (c.kind == DrawCall::Kind::Text) {
            // Everything that changes the pixels is in the key, but not the colour, which Draw
            // applies. Bold "Play" at height 24, wrap 300 and align 1 gives "T24/1/300/1/Play".
            // The text comes last so that slashes in it cannot be mistaken for separators.
            const std::string key = "T" + std::to_string(c.rasterHeight) + "/" + std::to_string(c.bold) + "/" +
                                    std::to_string(c.wrapWidth) + "/" + std::to_string(c.align) + "/" + c.source;
            auto it = loaded.find(key);
            if (it == loaded.end()) {
                // A reference into the map, so a font opened on the next line is kept for later
                // calls and closed after the loop.
                TTF_Font*& font = fonts[{c.rasterHeight, c.bold}];
                if (!font) font = TTF_OpenFont(SdlTextCache::FontPath(c.bold), c.rasterHeight);
                if (!font) {
                    error = std::string("cannot open a font: ") + TTF_GetError();
                    break;
                }
                // Set for each new text because calls with different alignments can share the
                // font.
                TTF_SetFontWrappedAlign(font, c.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : c.align == 1 ? TTF_WRAPPED_ALIGN_CENTER : TTF_WRAPPED_ALIGN_LEFT);
                int w = 0, h = 0;
                // Text without a line break that fits its wrap width takes the single-line path:
                // at wrap 300, a width of 280 does and 320 does not. A wrap of 0 sets no limit, so
                // only line breaks then lead to the wrapped path.
                const bool oneLine = c.source.find('\n') == std::string::npos && TTF_SizeUTF8(font, c.source.c_str(), &w, &h) == 0 &&
                                     (c.wrapWidth == 0 || w <= c.wrapWidth);
                // Rasterised in white because the colour modulation in Draw multiplies: white
                // times the tint is the tint, so one texture serves every colour.
                const SDL_Color white{255, 255, 255, 255};
                SDL_Surface* s = oneLine ? TTF_RenderUTF8_Blended(font, c.source.c_str(), white)
                                         : TTF_RenderUTF8_Blended_Wrapped(font, c.source.c_str(), white, static_cast<Uint32>(c.wrapWidth));
                it = loaded.emplace(key, adopt(s)).first;
            }
            texture = it->second;
        } else if (!c.source.empty()) {
            const std::string key = "P" + std::to_string(c.rasterHeight) + "/" + c.source;
            auto it = loaded.find(key);
            if (it == loaded.end()) {
                const std::string full = contentDir + "/" + c.source;
                SDL_Surface* s = nullptr;
                // A positive height means an SVG drawn at that height, with width 0 letting the
                // image keep its proportions. The same file at two heights is two textures. The
                // loader leaves the stream open, so it is closed here.
                if (c.rasterHeight > 0) {
                    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
                    s = rw ? IMG_LoadSizedSVG_RW(rw, 0, c.rasterHeight) : nullptr;
                    if (rw) SDL_RWclose(rw);
                } else {
                    s = IMG_Load(full.c_str());
                }
                it = loaded.emplace(key, adopt(s)).first;
            }
            texture = it->second;
        }
        // A null texture is normal for rectangles, clips and fans without a picture; for a text or
        // a named source it is a failure.
        if (!texture && (c.kind == DrawCall::Kind::Text || !c.source.empty()) && error.empty())
            error = "cannot load " + c.source + ": " + SDL_GetError();
        // `error` doubles as the stop signal, so the caller must pass it in empty. Otherwise
        // loading ends at the first call and Create returns null.
        if (!error.empty()) break;
        r->textures_.push_back(texture);
    }
    // Reached after a failure too, so the fonts are closed on both paths.
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    if (!error.empty()) return nullptr;
    return r;
}

SdlReplay::~SdlReplay() {
    // Textures belong to the renderer and must go before it, and the renderer before the surface
    // it draws into.
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (frame_) SDL_FreeSurface(frame_);
    if (started_) {
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlReplay::Draw() {
    // Removes the clip that a previous Draw may have left, which would otherwise cut off the first
    // calls of this one.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (size_t i = 0; i < calls_.size(); ++i) {
        const DrawCall& c = calls_[i];
        SDL_Texture* t = textures_[i];
        const SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
        switch (c.kind) {
            case DrawCall::Kind::Picture: {
                // Calls can share a texture and its tint, alpha and blend mode stay set on it, so
                // all three are set again for each picture.
                SDL_SetTextureColorMod(t, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t, c.a);
                SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
                // A source width of 0 stands for the whole texture.
                const SDL_Rect* from = c.srcW > 0 ? &src : nullptr;
                if (c.angle == 0 && !c.flipX && !c.flipY) {
                    SDL_RenderCopyF(renderer_, t, from, &dst);
                } else {
                    const int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
                    // The null centre makes the picture turn about the middle of dst.
                    SDL_RenderCopyExF(renderer_, t, from, &dst, c.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
                }
                break;
            }
            // No blend mode is set here: text textures got theirs in Create and, with their own
            // "T" keys, are never shared with pictures, which do change it.
            case DrawCall::Kind::Text:
                SDL_SetTextureColorMod(t, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t, c.a);
                SDL_RenderCopyF(renderer_, t, nullptr, &dst);
                break;
            case DrawCall::Kind::Rect:
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(renderer_, &dst);
                break;
            case DrawCall::Kind::Clip: {
                // A clip call borrows fields: dst is the clip rectangle, cut to whole pixels (10.9
                // becomes 10), and srcW says whether clipping is on at all.
                const SDL_Rect clip{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                                    static_cast<int>(c.dst.h)};
                SDL_RenderSetClipRect(renderer_, c.srcW ? &clip : nullptr);
                break;
            }
            case DrawCall::Kind::Fan: {
                // Each vertex takes four floats: x, y and the texture position u, v. Twenty floats
                // make 5 vertices and the triangles 0-1-2, 0-2-3 and 0-3-4, all sharing the first
                // point. Fewer than 3 vertices give no triangles.
                const int n = static_cast<int>(c.fan.size() / 4);
                vertices.resize(static_cast<size_t>(n));
                indices.clear();
                for (int k = 0; k < n; ++k) {
                    const float* p = &c.fan[static_cast<size_t>(k) * 4];
                    vertices[static_cast<size_t>(k)] = {{p[0], p[1]}, {c.r, c.g, c.b, c.a}, {p[2], p[3]}};
                    if (k >= 2) indices.insert(indices.end(), {0, k - 1, k});
                }
                if (t) {
                    // The tint is already in the vertex colours, so whatever a picture call left
                    // on this shared texture is put back to neutral first.
                    SDL_SetTextureColorMod(t, 255, 255, 255);
                    SDL_SetTextureAlphaMod(t, 255);
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                }
                SDL_RenderGeometry(renderer_, t, vertices.data(), n, indices.data(), static_cast<int>(indices.size()));
                break;
            }
        }
    }
    // SDL may queue drawing; after the flush the surface holds the finished frame for Save.
    SDL_RenderFlush(renderer_);
}

std::string SdlReplay::Save(const std::string& pngPath) const {
    if (IMG_SavePNG(frame_, pngPath.c_str()) != 0) return "cannot write " + pngPath + ": " + IMG_GetError();
    return "";
}

namespace {
// These names are the file format: ReadCalls compares against the same words, and it too falls
// back to a rectangle.
const char* KindName(DrawCall::Kind k) {
    switch (k) {
        case DrawCall::Kind::Picture: return "picture";
        case DrawCall::Kind::Text: return "text";
        case DrawCall::Kind::Rect: return "rect";
        case DrawCall::Kind::Fan: return "fan";
        case DrawCall::Kind::Clip: return "clip";
    }
    return "rect";
}
}  // namespace

// The array keeps the drawing order. A file that could not be opened ignores the write and is
// caught by the stream test at the end.
std::string SdlReplay::WriteCalls(const std::string& path, const std::vector<DrawCall>& calls) {
    nlohmann::json list = nlohmann::json::array();
    for (const DrawCall& c : calls)
        list.push_back({{"kind", KindName(c.kind)}, {"source", c.source}, {"raster", c.rasterHeight}, {"bold", c.bold},
                        {"wrap", c.wrapWidth}, {"align", c.align}, {"src", {c.srcX, c.srcY, c.srcW, c.srcH}},
                        {"dst", {c.dst.x, c.dst.y, c.dst.w, c.dst.h}}, {"angle", c.angle}, {"flipX", c.flipX},
                        {"flipY", c.flipY}, {"blend", c.blend}, {"rgba", {c.r, c.g, c.b, c.a}}, {"fan", c.fan}});
    std::ofstream out(path, std::ios::binary);
    out << list.dump();
    return out ? "" : "cannot write " + path;
}

std::string SdlReplay::ReadCalls(const std::string& path, std::vector<DrawCall>& calls) {
    std::string text;
    if (!ReadTextFile(path, text)) return "cannot read " + path;
    // With exceptions off, broken JSON gives a discarded value that is not an array, so it gets
    // the same message as valid JSON of another shape.
    const nlohmann::json list = nlohmann::json::parse(text, nullptr, false);
    if (!list.is_array()) return path + ": not a list of drawing calls";
    // Cleared only after those checks, so an unreadable file leaves the caller's list alone. A bad
    // entry further on leaves the entries read before it.
    calls.clear();
    // A missing key, a short array or a wrong type throws from at() or the conversion, and the
    // handler turns it into the returned message.
    try {
        for (const auto& j : list) {
            DrawCall c;
            const std::string kind = j.at("kind");
            c.kind = kind == "picture" ? DrawCall::Kind::Picture
                     : kind == "text"  ? DrawCall::Kind::Text
                     : kind == "fan"   ? DrawCall::Kind::Fan
                     : kind == "clip"  ? DrawCall::Kind::Clip
                                       : DrawCall::Kind::Rect;
            c.source = j.at("source");
            c.rasterHeight = j.at("raster");
            c.bold = j.at("bold");
            c.wrapWidth = j.at("wrap");
            c.align = j.at("align");
            const auto& s = j.at("src");
            c.srcX = s.at(0), c.srcY = s.at(1), c.srcW = s.at(2), c.srcH = s.at(3);
            const auto& d = j.at("dst");
            c.dst = {d.at(0), d.at(1), d.at(2), d.at(3)};
            c.angle = j.at("angle");
            c.flipX = j.at("flipX");
            c.flipY = j.at("flipY");
            c.blend = j.at("blend");
            const auto& rgba = j.at("rgba");
            c.r = rgba.at(0), c.g = rgba.at(1), c.b = rgba.at(2), c.a = rgba.at(3);
            c.fan = j.at("fan").get<std::vector<float>>();
            calls.push_back(std::move(c));
        }
    } catch (const nlohmann::json::exception& e) {
        return path + ": " + e.what();
    }
    return "";
}

}  // namespace pd
