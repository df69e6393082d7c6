// Content tool: rasterises sprites exactly as the game does (SDL2_image) and writes PNG previews,
// so an artist can check a drawing without starting the game. A sheet of several sprites is laid
// out in a grid on a checkerboard, each scaled to fit its cell.
//
//   svgpreview OUT.png SIZE file.svg [file.svg ...]
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: svgpreview OUT.png CELL_SIZE sprite.svg [sprite.svg ...]\n");
        return 2;
    }
    const int cell = std::atoi(argv[2]);
    const int count = argc - 3;
    int columns = 1;
    while (columns * columns < count) ++columns;
    const int rows = (count + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < sheet->h; y += 16)
        for (int x = 0; x < sheet->w; x += 16) {
            SDL_Rect r{x, y, 16, 16};
            const bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            SDL_FillRect(sheet, &r, dark ? SDL_MapRGBA(sheet->format, 90, 90, 100, 255)
                                         : SDL_MapRGBA(sheet->format, 120, 120, 130, 255));
        }
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const char* path = argv[3 + i];
        SDL_RWops* rw = SDL_RWFromFile(path, "rb");
        SDL_Surface* image = rw ? IMG_LoadSizedSVG_RW(rw, cell, cell) : nullptr;
        if (rw) SDL_RWclose(rw);
        if (!image) rw = SDL_RWFromFile(path, "rb"), image = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!image) {
            std::fprintf(stderr, "%s: cannot load: %s\n", path, IMG_GetError());
            ++failures;
            continue;
        }
        // Fit inside the cell, keeping the aspect ratio.
        const double scale = std::min(double(cell) / image->w, double(cell) / image->h);
        SDL_Rect dst{(i % columns) * cell, (i / columns) * cell, int(image->w * scale), int(image->h * scale)};
        SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(image, nullptr, sheet, &dst);
        std::printf("%s: %dx%d\n", path, image->w, image->h);
        SDL_FreeSurface(image);
    }
    if (IMG_SavePNG(sheet, argv[1]) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(sheet);
    return failures == 0 ? 0 : 1;
}
