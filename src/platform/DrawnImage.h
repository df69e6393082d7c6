// A drawn frame read back as plain RGBA pixels (from a screenshot file), so tests and tools can
// check what the game put on screen without touching SDL themselves.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace pd {

class DrawnImage {
public:
    struct Pixel {
        uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(Pixel x, Pixel y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }
    };
    // Reads a PNG (or any picture SDL_image reads); "" or the complaint.
    static std::string Load(const std::string& path, DrawnImage& out);

    int width() const { return width_; }
    int height() const { return height_; }
    Pixel At(int x, int y) const;  // transparent black outside the picture

private:
    std::vector<uint8_t> rgba_;
    int width_ = 0, height_ = 0;
};

}  // namespace pd
