// One frame of the game drawn with SDL: world sprites through the battle camera, then UI images
// (fills, fit and cover, button looks, masks), labels and the caret.
#include "SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "BuiltinComponents.h"
#include "Device.h"
#include "Engine.h"
#include "UISystem.h"

namespace pd {

namespace {
constexpr float kPi = 3.14159265358979f;

// Clamps first, so colours pushed past 1 by a tint do not wrap around in the byte. 0.5 becomes
// 128, and an alpha below about 0.002 becomes 0, which the drawing calls treat as nothing to draw.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The next size step (2^(1/4) apart) at or above `px`: labels that scale in an animation reuse
// a few renderings instead of one per frame.
int SizeStep(float px) {
    // The small subtractions here and below keep exact steps from being pushed up by rounding. 30
    // gives log2 * 4 = 19.6, so step 20 and size 32; 32 itself stays at 32; 33 goes to step 21,
    // which is 38.05 and so size 39.
    const double steps = std::ceil(std::log2(static_cast<double>(std::max(px, 1.0f))) * 4 - 1e-9);
    return std::max(1, static_cast<int>(std::ceil(std::pow(2.0, steps / 4) - 1e-6)));
}

// The scale the UI object gets from itself and its parents inside its canvas.
Vector2 UiScale(const SceneObject& object) {
    // The walk stops at the canvas, whose own scale is not counted. Signs are kept, so PaintText
    // takes the absolute value.
    Vector2 s{1, 1};
    for (const SceneObject* o = &object; o && !o->GetComponent<Canvas>(); o = o->parent())
        s = {s.x * o->localScale.x, s.y * o->localScale.y};
    return s;
}

int AlignOf(const std::string& align) {
    if (align == "left") return SdlTextCache::Left;
    if (align == "right") return SdlTextCache::Right;
    return SdlTextCache::Center;
}

// Where a block of `size` sits inside [start, start + room) for an alignment 0 start, 1 middle, 2 end.
float Place(float start, float room, float size, int align) {
    // For a start of 10, room of 100 and size of 40 the results are 10, 40 and 70. A block larger
    // than its room sticks out evenly on both sides when centred.
    if (align == 0) return start;
    if (align == 2) return start + room - size;
    return start + (room - size) * 0.5f;
}

int VerticalOf(const std::string& align) {
    if (align == "top") return 0;
    if (align == "bottom") return 2;
    return 1;
}

// The outline of a pie over `area`: its centre, then points along the edge of the rectangle from
// the start angle (clockwise from 12 o'clock, in quarter turns of `origin`) over `amount` of a turn.
std::vector<Vector2> PieOutline(const Rect& area, float amount, int origin, bool clockwise) {
    const Vector2 c = area.Center();
    const float hw = area.w * 0.5f, hh = area.h * 0.5f;
    // Follows a ray from the centre until it meets the nearer of the side and the top or bottom
    // edge. A direction almost parallel to an edge never reaches it, so that division is left out.
    auto edge = [&](float theta) {
        const float dx = std::sin(theta), dy = -std::cos(theta);
        float t = 1e30f;
        if (std::fabs(dx) > 1e-6f) t = std::min(t, hw / std::fabs(dx));
        if (std::fabs(dy) > 1e-6f) t = std::min(t, hh / std::fabs(dy));
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    // The double modulo brings negative origins into 0 to 3, so -1 starts at 9 o'clock just as 3
    // does.
    const float from = static_cast<float>(((origin % 4) + 4) % 4) * kPi * 0.5f;
    const float to = from + (clockwise ? 1.0f : -1.0f) * amount * 2 * kPi;
    std::vector<float> corners;
    // The angle from 12 o'clock to the top right corner, 45 degrees for a square; the other three
    // corners mirror it.
    const float a = std::atan2(hw, hh);
    // The start can lie at 270 degrees and the sweep can run a full turn either way, so the
    // corners are tried in the turns before and after the first as well.
    for (int k = -1; k <= 2; ++k)
        for (float base : {a, kPi - a, kPi + a, 2 * kPi - a}) {
            const float at = base + 2 * kPi * static_cast<float>(k);
            // Without the corners the outline would cut straight across them. The strict
            // comparison leaves out a corner that coincides with the start or the end, which are
            // added separately.
            if (clockwise ? (at > from && at < to) : (at < from && at > to)) corners.push_back(at);
        }
    if (clockwise) std::sort(corners.begin(), corners.end());
    else std::sort(corners.rbegin(), corners.rend());
    // A quarter of a square clockwise from the top gives four points: centre, top middle, top
    // right corner, right middle. Fan relies on the centre coming first and on the rest following
    // the sweep.
    std::vector<Vector2> points{c, edge(from)};
    for (float at : corners) points.push_back(edge(at));
    points.push_back(edge(to));
    return points;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, std::string contentDir)
    : renderer_(renderer), sprites_(renderer, std::move(contentDir)), texts_(renderer) {}

SdlPainter::~SdlPainter() = default;

// Draws a whole frame but does not present it; that is left to the caller. The view is stored
// first because every later step converts through it. The clip is reset because the last frame may
// have left its letterbox clip in place, which would otherwise still apply after the window has
// lost its bars.
void SdlPainter::Paint(Engine& engine, const DrawView& view) {
    view_ = view;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (view_.letterboxed()) {  // the bars stay black whatever reaches past the canvas
        const SDL_Rect clip{view_.areaX(), view_.areaY(), view_.areaW(), view_.areaH()};
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    PaintWorld(engine);
    PaintUI(engine);
    sprites_.EndFrame();
    texts_.EndFrame();
    for (const std::string& line : sprites_.TakeComplaints()) engine.device().Log(line);
    for (const std::string& line : texts_.TakeComplaints()) engine.device().Log(line);
}

// ---- World -----------------------------------------------------------------------------------

void SdlPainter::PaintWorld(Engine& engine) {
    // The list holds raw pointers into the scene, so it is rebuilt for each frame and its entries
    // mean nothing after this call.
    world_.clear();
    engine.VisitActive([&](SceneObject& o) {
        for (auto& c : o.components())
            if (auto* s = dynamic_cast<const SpriteDisplay*>(c.get()))
                if (s->enabled && s->sprite) world_.push_back({s->order, s, &o});
        return true;
    });
    // Stable, so sprites of equal order keep the order in which they were visited and do not swap
    // places between frames.
    std::stable_sort(world_.begin(), world_.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });
    for (const WorldItem& item : world_) {
        const SpriteDisplay& s = *item.sprite;
        const Vector2 scale = item.object->lossyScale();
        const Vector2 size = s.DrawSize();
        const float w = size.x * scale.x, h = size.y * scale.y;
        // Written as a negated comparison so that an alpha that is not a number is skipped too.
        if (w == 0 || h == 0 || !(s.color.a > 0)) continue;
        const Vector3 at = item.object->position();
        const Vector2 c = DrawView::WorldToCanvas(at.x, at.y);
        // A negative scale means mirroring, not a negative size: the size is made positive here
        // and the sign comes back as a flip below. The object's position is the centre of the
        // picture.
        const float cw = std::fabs(w) * kWorldPixelsPerUnit, ch = std::fabs(h) * kWorldPixelsPerUnit;
        const Rect dst = view_.ToOutput(Rect{c.x - cw * 0.5f, c.y - ch * 0.5f, cw, ch});
        const SdlSpriteCache::Picture* picture = sprites_.Get(s.sprite.path, s.sprite.aspect, dst.w, dst.h);
        if (!picture) continue;
        const float angle = -item.object->rotation();  // the world turns counter-clockwise, SDL clockwise
        // Mirroring by scale and by flag cancel out: a width scale of -1 together with flipX draws
        // the picture the right way round.
        CopyPicture(*picture, s.sprite.path, nullptr, dst, angle, (w < 0) != s.flipX, (h < 0) != s.flipY, s.color);
    }
}

// ---- UI --------------------------------------------------------------------------------------

void SdlPainter::PaintUI(Engine& engine) {
    UISystem& ui = engine.ui();
    // Layouts come first, since the screen rectangles asked for below depend on where they put
    // things.
    ui.ApplyLayouts();
    const UIInputField* field = ui.focusedField();
    const UIText* caretLabel = field && field->focused() ? field->textLabel.get() : nullptr;
    const bool caretOn = std::fmod(engine.time(), 1.0) < 0.5;  // blinks once a second
    const SceneObject* clipOwner = nullptr;  // the innermost mask the current clip comes from
    bool clipped = false;
    for (SceneObject* o : ui.DrawOrder()) {
        Rect r;
        if (!ui.ScreenRect(*o, r)) continue;
        // Inside masks, only what falls within every enclosing mask's rect shows.
        const SceneObject* owner = nullptr;
        // The search starts at the parent, so a mask's own picture is not cut by itself, only by
        // masks further out.
        for (const SceneObject* p = o->parent(); p && !p->GetComponent<Canvas>(); p = p->parent())
            if (p->GetComponent<UIMask>()) {
                owner = p;
                break;
            }
        // The clip is changed only when the innermost mask does, so neighbours under one mask
        // share it. Starting from no owner fits the state Paint leaves: the letterbox clip or
        // none.
        if (owner != clipOwner) {
            clipOwner = owner;
            clipped = SetClip(ui, owner);
        }
        if (owner && !clipped) continue;  // a mask with nothing inside it
        // Turns a rectangle with a negative extent around without moving it: x 100 with width -40
        // becomes x 60 with width 40.
        if (r.w < 0) r.x += r.w, r.w = -r.w;
        if (r.h < 0) r.y += r.h, r.h = -r.h;
        if (r.w <= 0 || r.h <= 0) continue;
        // The image goes first, so a label on the same object lies on top of it.
        if (const UIImage* image = o->GetComponent<UIImage>()) PaintImage(*o, *image, r);
        if (const UIText* text = o->GetComponent<UIText>()) PaintText(*o, *text, r, caretOn && text == caretLabel);
    }
    if (clipped) SetClip(ui, nullptr);
}

// Returns true only when a mask narrowed the clip to something that is not empty. For an empty
// intersection it returns false and leaves the renderer's clip as it was, so the caller must then
// skip the objects under that mask. A null mask brings back the letterbox clip, or no clip without
// bars.
bool SdlPainter::SetClip(const UISystem& ui, const SceneObject* mask) {
    // The letterbox, narrowed by every mask from `mask` outwards.
    float x0 = static_cast<float>(view_.areaX()), y0 = static_cast<float>(view_.areaY());
    float x1 = x0 + static_cast<float>(view_.areaW()), y1 = y0 + static_cast<float>(view_.areaH());
    bool narrowed = false;
    for (const SceneObject* p = mask; p && !p->GetComponent<Canvas>(); p = p->parent()) {
        Rect r;
        if (!p->GetComponent<UIMask>() || !ui.ScreenRect(*p, r)) continue;
        if (r.w < 0) r.x += r.w, r.w = -r.w;
        if (r.h < 0) r.y += r.h, r.h = -r.h;
        const Rect o = view_.ToOutput(r);
        x0 = std::max(x0, o.x), y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w), y1 = std::min(y1, o.y + o.h);
        narrowed = true;
    }
    // The edges are rounded and the size taken from them, so areas that share an edge also share
    // the pixel. Edges at 10.4 and 20.6 give 10 to 21, a width of 11, where rounding the width
    // alone would give 10.
    const SDL_Rect clip{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                        static_cast<int>(std::lround(x1)) - static_cast<int>(std::lround(x0)),
                        static_cast<int>(std::lround(y1)) - static_cast<int>(std::lround(y0))};
    if (narrowed && (clip.w <= 0 || clip.h <= 0)) return false;
    if (narrowed || view_.letterboxed()) SDL_RenderSetClipRect(renderer_, &clip);
    else SDL_RenderSetClipRect(renderer_, nullptr);
    if (record_) {
        DrawCall call;
        call.kind = DrawCall::Kind::Clip;
        call.dst = {static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w), static_cast<float>(clip.h)};
        call.srcW = narrowed || view_.letterboxed();  // 0: no clip
        record_->push_back(call);
    }
    return narrowed;
}

void SdlPainter::PaintImage(const SceneObject& object, const UIImage& image, const Rect& rect) {
    Color tint = image.color;
    Sprite sprite = image.sprite;
    // Not being interactable outranks being pressed. The state's colour multiplies the image's
    // own, and a state without a sprite of its own keeps the normal picture.
    if (const UIButton* button = object.GetComponent<UIButton>()) {
        if (!button->interactable) {
            tint = tint * button->disabledColor;
            if (button->disabledSprite) sprite = button->disabledSprite;
        } else if (button->pressed()) {
            tint = tint * button->pressedColor;
            if (button->pressedSprite) sprite = button->pressedSprite;
        } else {
            tint = tint * button->normalColor;
        }
    }
    if (!(tint.a > 0)) return;
    Rect area = view_.ToOutput(rect);
    // The part of the picture shown: all of it, or (cover) the middle that fills the rect.
    float bu0 = 0, bu1 = 1, bv0 = 0, bv1 = 1;
    // Cover wins over preserveAspect when both are set. A sprite without a known aspect is
    // stretched over the rectangle, and the height test avoids a division by zero.
    if (sprite && sprite.aspect > 0 && area.h > 0) {
        const float rectAspect = area.w / area.h;
        if (image.cover) {
            if (rectAspect > sprite.aspect) {
                // A rectangle of 200 by 100 and a square picture give 0.5: the picture fills the
                // width and its rows from 0.25 to 0.75 show.
                const float shown = sprite.aspect / rectAspect;  // of the picture's height
                bv0 = (1 - shown) * 0.5f, bv1 = 1 - bv0;
            } else {
                const float shown = rectAspect / sprite.aspect;
                bu0 = (1 - shown) * 0.5f, bu1 = 1 - bu0;
            }
        } else if (image.preserveAspect) {
            if (rectAspect > sprite.aspect) {
                // The same 200 by 100 rectangle here shrinks to 100 by 100 and moves 50 to the
                // right, so the whole picture shows, centred.
                const float w = area.h * sprite.aspect;
                area.x += (area.w - w) * 0.5f;
                area.w = w;
            } else {
                const float h = area.w / sprite.aspect;
                area.y += (area.h - h) * 0.5f;
                area.h = h;
            }
        }
    }
    // The whole picture's drawn size decides the texture's, even when only part of it shows.
    const SdlSpriteCache::Picture* picture =
        sprite ? sprites_.Get(sprite.path, sprite.aspect, area.w / (bu1 - bu0), area.h / (bv1 - bv0)) : nullptr;
    // A picture that could not be had draws nothing, while an image with no sprite at all goes on
    // and becomes a plain tinted rectangle.
    if (sprite && !picture) return;
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    const FillMethod method = image.method();
    if (method != FillMethod::None && amount <= 0) return;

    // A full circle needs no outline and takes the ordinary path below. Each point becomes four
    // floats, x, y, u and v, with u and v taken from its place in the area, so the pie cuts the
    // picture without distorting it.
    if (method == FillMethod::Radial && amount < 1) {
        std::vector<float> points;
        for (Vector2 p : PieOutline(area, amount, image.fillOrigin, image.fillClockwise))
            points.insert(points.end(), {p.x, p.y, Lerp(bu0, bu1, (p.x - area.x) / area.w), Lerp(bv0, bv1, (p.y - area.y) / area.h)});
        Fan(picture, sprite.path, points, tint);
        return;
    }
    // Horizontal and vertical fills crop the picture and the rectangle alike.
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    // Origin 1 fills from the right: at an amount of 0.3 the part from 0.7 to 1 is left.
    if (method == FillMethod::Horizontal && amount < 1) {
        if (image.fillOrigin == 1) u0 = 1 - amount;
        else u1 = amount;
    } else if (method == FillMethod::Vertical && amount < 1) {
        if (image.fillOrigin == 1) v1 = amount;  // from the top
        else v0 = 1 - amount;                    // from the bottom
    }
    const Rect dst{area.x + area.w * u0, area.y + area.h * v0, area.w * (u1 - u0), area.h * (v1 - v0)};
    if (!picture) {
        FillRect(dst, tint);
        return;
    }
    // Has to follow the computation of dst, which needs the plain fill fractions. Here they are
    // mapped into the part that cover leaves: with a range of 0.25 to 0.75, a half fill ends at
    // 0.5.
    u0 = Lerp(bu0, bu1, u0), u1 = Lerp(bu0, bu1, u1), v0 = Lerp(bv0, bv1, v0), v1 = Lerp(bv0, bv1, v1);
    if (u0 == 0 && u1 == 1 && v0 == 0 && v1 == 1) {
        CopyPicture(*picture, sprite.path, nullptr, dst, 0, false, false, tint);
        return;
    }
    const int x0 = static_cast<int>(std::lround(u0 * picture->width)), x1 = static_cast<int>(std::lround(u1 * picture->width));
    const int y0 = static_cast<int>(std::lround(v0 * picture->height)), y1 = static_cast<int>(std::lround(v1 * picture->height));
    // A very thin fill can round to no source pixels at all: 0.005 of a 64 pixel picture is 0.32,
    // so nothing is drawn.
    if (x1 <= x0 || y1 <= y0) return;
    const int src[4] = {x0, y0, x1 - x0, y1 - y0};
    CopyPicture(*picture, sprite.path, src, dst, 0, false, false, tint);
}

void SdlPainter::PaintText(const SceneObject& object, const UIText& text, const Rect& rect, bool caret) {
    if (text.text.empty() && !caret) return;
    if (!(text.color.a > 0)) return;
    const Vector2 scale = UiScale(object);
    // Only the vertical scale sets the text size; the horizontal one merely decides whether the
    // label counts as unscaled.
    const float px = static_cast<float>(text.fontSize) * std::fabs(scale.y) * view_.scale();
    if (px < 1) return;
    // Unscaled labels are rendered at their exact size; scaled ones at the next size step, drawn smaller.
    const bool plain = scale.x == 1 && scale.y == 1;
    // A label of 26.4 pixels is rendered at 27 and drawn at k = 0.978.
    const int size = plain ? static_cast<int>(std::lround(px)) : SizeStep(px);
    const float k = plain ? 1.0f : px / static_cast<float>(size);
    const Rect area = view_.ToOutput(rect);
    // The wrap width is in pixels of the rendering, before it shrinks by k: an area of 180 with k
    // 0.9 wraps at 200. The 0.01 stops a rounding error from losing a pixel, and the minimum of 1
    // keeps a narrow area apart from 0, which stands for no wrapping.
    const int wrap = text.wrap ? std::max(1, static_cast<int>(std::floor(area.w / k + 0.01f))) : 0;
    const int align = AlignOf(text.align);
    const int valign = VerticalOf(text.verticalAlign);
    const SdlTextCache::Block* block = texts_.Get(text.text, size, text.bold, wrap, align);
    float x = 0, y = 0, w = 0, h = 0;
    if (block) {
        w = static_cast<float>(block->width) * k;
        h = static_cast<float>(block->height) * k;
        x = Place(area.x, area.w, w, align == SdlTextCache::Left ? 0 : align == SdlTextCache::Right ? 2 : 1);
        y = Place(area.y, area.h, h, valign);
        if (plain) x = std::round(x), y = std::round(y);  // whole pixels keep the glyphs crisp
        // Drawn before the label so that it lies beneath. It reuses the same rendering tinted
        // black, and its offset grows with the label's scale.
        if (text.shadow) {
            const float d = 2 * view_.scale() * std::fabs(scale.y);
            CopyText(*block, text.text, size, text.bold, wrap, align, {x + d, y + d, w, h}, {0, 0, 0, text.color.a * 0.6f});
        }
        CopyText(*block, text.text, size, text.bold, wrap, align, {x, y, w, h}, text.color);
    }
    if (!caret) return;
    // The caret stands after the last character (or where typing starts in an empty field).
    const float lineH = static_cast<float>(texts_.LineHeight(size, text.bold)) * k;
    float cx = 0, cy = 0;
    if (!block) {
        cx = Place(area.x, area.w, 0, align == SdlTextCache::Left ? 0 : align == SdlTextCache::Right ? 2 : 1);
        cy = Place(area.y, area.h, lineH, valign);
    } else {
        // Right for a single line, and the fallback for several.
        cx = x + w;
        cy = y + h - lineH;
        if (h > lineH * 1.5f) {  // several lines: find the end of the last one
            const size_t br = text.text.rfind('\n');
            const std::string last = br == std::string::npos ? text.text : text.text.substr(br + 1);
            // A last paragraph wider than the block must itself have been wrapped, so where its
            // last line ends is not known and the caret stays at the block's right edge. Otherwise
            // the alignment decides: centred in a block of 100, a line of 40 runs from 30 to 70,
            // and the caret stands at 70.
            const float lw = static_cast<float>(texts_.LineWidth(last, size, text.bold)) * k;
            if (lw <= w) cx = align == SdlTextCache::Left ? x + lw : align == SdlTextCache::Center ? x + (w + lw) * 0.5f : x + w;
        }
    }
    // At least one pixel wide, so it does not vanish in a small window.
    const float cw = std::max(1.0f, 2 * view_.scale());
    FillRect({cx, cy, cw, lineH}, text.color);
}

// ---- Drawing calls ---------------------------------------------------------------------------

void SdlPainter::CopyPicture(const SdlSpriteCache::Picture& picture, const std::string& path, const int* src,
                             const Rect& dst, double angle, bool flipX, bool flipY, Color tint) {
    const uint8_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    if (a == 0) return;
    // A texture keeps its colour, alpha and blend mode between draws, and the same picture can be
    // shown by several objects, so all three are set every time.
    SDL_SetTextureColorMod(picture.texture, r, g, b);
    SDL_SetTextureAlphaMod(picture.texture, a);
    const bool blend = !(picture.opaque && a == 255);  // an opaque picture at full strength is a plain copy
    SDL_SetTextureBlendMode(picture.texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Within a pixel of the texture's own size, draw it unscaled on whole pixels: sharper, and
    // a plain copy instead of a stretch.
    const float sw = static_cast<float>(src ? src[2] : picture.width), sh = static_cast<float>(src ? src[3] : picture.height);
    Rect at = dst;
    // The difference is split evenly, so the centre stays within a rounding step of where it was.
    if (std::fabs(at.w - sw) < 1 && std::fabs(at.h - sh) < 1)
        at = {std::round(at.x + (at.w - sw) * 0.5f), std::round(at.y + (at.h - sh) * 0.5f), sw, sh};
    const SDL_FRect to{at.x, at.y, at.w, at.h};
    SDL_Rect from{};
    if (src) from = {src[0], src[1], src[2], src[3]};
    const SDL_Rect* fromPtr = src ? &from : nullptr;
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // Turning and mirroring cost extra in the software renderer: only pay when needed.
    if (angle == 0 && flip == 0) SDL_RenderCopyF(renderer_, picture.texture, fromPtr, &to);
    else SDL_RenderCopyExF(renderer_, picture.texture, fromPtr, &to, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    if (record_) {
        DrawCall call;
        call.kind = DrawCall::Kind::Picture;
        call.source = path;
        call.rasterHeight = picture.rasterHeight;
        if (src) call.srcX = src[0], call.srcY = src[1], call.srcW = src[2], call.srcH = src[3];
        // Records the snapped rectangle that was really drawn, not the one asked for.
        call.dst = at;
        call.blend = blend;
        call.angle = angle;
        call.flipX = flipX;
        call.flipY = flipY;
        call.r = r, call.g = g, call.b = b, call.a = a;
        record_->push_back(std::move(call));
    }
}

void SdlPainter::CopyText(const SdlTextCache::Block& block, const std::string& text, int size, bool bold, int wrap,
                          int align, const Rect& dst, Color tint) {
    const uint8_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    if (a == 0) return;
    SDL_SetTextureColorMod(block.texture, r, g, b);
    SDL_SetTextureAlphaMod(block.texture, a);
    const SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
    // The whole block is stretched into dst, which is where a label rendered at a larger size step
    // shrinks to its real size.
    SDL_RenderCopyF(renderer_, block.texture, nullptr, &to);
    if (record_) {
        DrawCall call;
        call.kind = DrawCall::Kind::Text;
        // The record keeps the text and its rendering settings rather than pixels.
        call.source = text;
        call.rasterHeight = size;
        call.bold = bold;
        call.wrapWidth = wrap;
        call.align = align;
        call.dst = dst;
        call.r = r, call.g = g, call.b = b, call.a = a;
        record_->push_back(std::move(call));
    }
}

void SdlPainter::FillRect(const Rect& dst, Color color) {
    const uint8_t r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
    if (a == 0) return;
    // The draw colour and blend mode stay set on the renderer afterwards; Paint sets its own black
    // before it clears.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    const SDL_FRect to{dst.x, dst.y, dst.w, dst.h};
    SDL_RenderFillRectF(renderer_, &to);
    if (record_) {
        DrawCall call;
        call.kind = DrawCall::Kind::Rect;
        call.dst = dst;
        call.r = r, call.g = g, call.b = b, call.a = a;
        record_->push_back(std::move(call));
    }
}

void SdlPainter::Fan(const SdlSpriteCache::Picture* picture, const std::string& path, const std::vector<float>& points,
                     Color tint) {
    const uint8_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    // Four floats make one vertex. Fewer than three vertices enclose no area.
    const int count = static_cast<int>(points.size() / 4);
    if (a == 0 || count < 3) return;
    std::vector<SDL_Vertex> vertices(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const float* p = &points[static_cast<size_t>(i) * 4];
        vertices[static_cast<size_t>(i)] = {{p[0], p[1]}, {r, g, b, a}, {p[2], p[3]}};
    }
    std::vector<int> indices;
    // Every triangle starts at vertex 0, the centre: five vertices give 0 1 2, 0 2 3 and 0 3 4.
    // This also holds for pies of more than half a turn, whose outline is not convex.
    for (int i = 1; i + 1 < count; ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_Texture* texture = picture ? picture->texture : nullptr;
    if (texture) {  // the vertices carry the tint
        // Back to neutral, because CopyPicture may have left a tint on this texture that would be
        // multiplied in a second time.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        // Without a texture SDL blends geometry by the renderer's draw mode, so a half transparent
        // pie depends on this.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(renderer_, texture, vertices.data(), count, indices.data(), static_cast<int>(indices.size()));
    if (record_) {
        DrawCall call;
        call.kind = DrawCall::Kind::Fan;
        call.source = texture ? path : "";
        call.rasterHeight = picture ? picture->rasterHeight : 0;
        call.r = r, call.g = g, call.b = b, call.a = a;
        call.fan = points;
        record_->push_back(std::move(call));
    }
}

}  // namespace pd
