// One drawing call of a frame as the renderer issued it: which picture or text, from where in
// its texture, to where on the output, turned, mirrored and tinted how. Recorded on request so
// the renderer's cost can be compared with plain SDL calls drawing the very same frame.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Math.h"

namespace pd {

struct DrawCall {
    enum class Kind { Picture, Text, Rect, Fan, Clip };
    Kind kind = Kind::Rect;
    // Picture and Fan: the sprite's path ("" for an untextured fan); Text: the text itself.
    std::string source;
    // Picture: the height the sprite was rasterised at (0: the file's own pixels, a PNG);
    // Text: the font's pixel size.
    int rasterHeight = 0;
    bool bold = false;   // Text
    int wrapWidth = 0;   // Text: wrapping width in pixels (0: breaks only at new lines)
    int align = 0;       // Text: lines aligned 0 left, 1 centre, 2 right
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // Picture: texture pixels (srcW 0: all of it); Clip: srcW 0 lifts the clip
    Rect dst;                                    // output pixels (Clip: the rectangle drawing is kept inside)
    double angle = 0;                            // degrees clockwise about the centre of dst
    bool flipX = false, flipY = false;
    bool blend = true;  // Picture: blended (false: an opaque picture copied as it is)
    uint8_t r = 255, g = 255, b = 255, a = 255;
    std::vector<float> fan;  // Fan: x, y, u, v of each point; the first is the centre
};

}  // namespace pd
