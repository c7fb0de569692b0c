#pragma once
// One texture page holding many rasterised texts plus a white block, so a run
// of solid rectangles and labels goes out in a single draw call. Shelf packed;
// when it fills up the owner clears it and texts are placed again on use.
#include <vector>

#include "platform/render/Image.h"
#include "platform/render/RenderFrame.h"

namespace eng {

class TextAtlas {
public:
    explicit TextAtlas(int size = 1024);
    ~TextAtlas();
    TextAtlas(const TextAtlas&) = delete;
    TextAtlas& operator=(const TextAtlas&) = delete;

    // Creates the texture; needs a current GL context.
    void init();
    unsigned texture() const { return texture_; }
    int size() const { return size_; }
    // Texture coordinates of a texel inside the white block.
    OverlayRect whiteUv() const;
    // Copies `image` in and returns its texture rectangle, or false when it does not fit.
    bool insert(const Image& image, OverlayRect& uv);
    // Forgets every placement (the white block stays).
    void clear();
    // Counts clear() calls, so cached placements can tell they are stale.
    unsigned generation() const { return generation_; }

private:
    struct Shelf {
        int y, height, x;
    };
    bool allocate(int w, int h, int& x, int& y);

    int size_;
    unsigned texture_ = 0;
    unsigned generation_ = 0;
    std::vector<Shelf> shelves_;
    int nextShelfY_ = 0;
};

}  // namespace eng
