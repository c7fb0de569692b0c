/*
 * Packs small images into one square texture, on horizontal shelves filled from left to right.
 * init() creates the page and its white corner block, then insert() asks allocate() for a place
 * and copies the pixels there. Space is not given back piece by piece: clear() forgets all
 * placements at once and raises the generation.
 */
#include "platform/render/TextAtlas.h"

#include "platform/render/Gl.h"

namespace eng {
namespace {
constexpr int kWhite = 4;    // white block edge in texels
constexpr int kPadding = 1;  // keeps neighbours from bleeding under filtering
}  // namespace

TextAtlas::TextAtlas(int size) : size_(size) {}

TextAtlas::~TextAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void TextAtlas::init() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> zero(static_cast<size_t>(size_) * size_ * 4, 0);
    for (int y = 0; y < kWhite; ++y)
        for (int x = 0; x < kWhite; ++x)
            for (int c = 0; c < 4; ++c) zero[(static_cast<size_t>(y) * size_ + x) * 4 + c] = 255;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size_, size_, 0, GL_RGBA, GL_UNSIGNED_BYTE, zero.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    clear();
    // clear() has just counted itself; resetting makes a new atlas start at generation 0.
    generation_ = 0;
}

OverlayRect TextAtlas::whiteUv() const {
    // The centre of the block, 2 / 1024 on a 1024 page. Zero width and height make every corner of
    // a quad sample that same point.
    float c = (kWhite * 0.5f) / static_cast<float>(size_);
    return {c, c, 0, 0};
}

void TextAtlas::clear() {
    shelves_.clear();
    // The first shelf starts to the right of the white block.
    shelves_.push_back({0, kWhite + kPadding, kWhite + kPadding});
    nextShelfY_ = kWhite + kPadding;
    ++generation_;
}

bool TextAtlas::allocate(int w, int h, int& x, int& y) {
    // Padding is added on the right and below only, which is enough to separate neighbours.
    w += kPadding;
    h += kPadding;
    if (w > size_ || h > size_) return false;
    Shelf* best = nullptr;
    // Takes the lowest shelf that fits, but none more than twice the needed height, so small texts
    // do not waste tall shelves: a need of 10 accepts a shelf of 20 but not 21.
    for (Shelf& s : shelves_)
        if (s.height >= h && s.x + w <= size_ && s.height <= h * 2 && (!best || s.height < best->height)) best = &s;
    if (!best) {
        if (nextShelfY_ + h > size_) return false;
        shelves_.push_back({nextShelfY_, h, 0});
        nextShelfY_ += h;
        best = &shelves_.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

bool TextAtlas::insert(const Image& image, OverlayRect& uv) {
    int x = 0, y = 0;
    if (image.empty() || !allocate(image.width, image.height, x, y)) return false;
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    auto s = static_cast<float>(size_);
    // The rectangle covers the image without its padding.
    uv = {static_cast<float>(x) / s, static_cast<float>(y) / s, static_cast<float>(image.width) / s,
          static_cast<float>(image.height) / s};
    return true;
}

}  // namespace eng
