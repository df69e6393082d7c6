// Draws one frame of the game into an SDL renderer: the battle world's sprites by drawing order,
// then the UI canvases back to front (images with their fills and button looks, labels, the
// caret of the field being typed in). The window and the off-screen frame share this code.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "DrawCall.h"
#include "DrawView.h"
#include "Math.h"
#include "SdlSpriteCache.h"
#include "SdlTextCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace pd {

class Engine;
class SceneObject;
class SpriteDisplay;
class UIImage;
class UIText;
class UISystem;

class SdlPainter {
public:
    SdlPainter(SDL_Renderer* renderer, std::string contentDir);
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears the output to black and draws the world, then the UI (no present).
    void Paint(Engine& engine, const DrawView& view);
    // Every drawing call of the frames painted from now on is appended to `calls` (null: stop).
    void Record(std::vector<DrawCall>* calls) { record_ = calls; }

    const SdlSpriteCache& sprites() const { return sprites_; }
    const SdlTextCache& texts() const { return texts_; }

private:
    struct WorldItem {
        int32_t order;
        const SpriteDisplay* sprite;
        const SceneObject* object;
    };
    void PaintWorld(Engine& engine);
    void PaintUI(Engine& engine);
    void PaintImage(const SceneObject& object, const UIImage& image, const Rect& rect);
    void PaintText(const SceneObject& object, const UIText& text, const Rect& rect, bool caret);
    // Clips to the rects of `mask` and the masks around it (null: the canvas); false when
    // nothing of it is left.
    bool SetClip(const UISystem& ui, const SceneObject* mask);

    // The drawing calls themselves (recorded when asked).
    void CopyPicture(const SdlSpriteCache::Picture& picture, const std::string& path, const int* src, const Rect& dst,
                     double angle, bool flipX, bool flipY, Color tint);
    void CopyText(const SdlTextCache::Block& block, const std::string& text, int size, bool bold, int wrap, int align,
                  const Rect& dst, Color tint);
    void FillRect(const Rect& dst, Color color);
    void Fan(const SdlSpriteCache::Picture* picture, const std::string& path, const std::vector<float>& points, Color tint);

    SDL_Renderer* renderer_;
    SdlSpriteCache sprites_;
    SdlTextCache texts_;
    DrawView view_;
    std::vector<DrawCall>* record_ = nullptr;
    std::vector<WorldItem> world_;  // reused each frame
};

}  // namespace pd
