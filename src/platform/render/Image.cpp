/*
 * Reads PNG and JPEG pictures into RGBA8 pixels, writes them back as PNG and flips them. Both ways
 * of loading end in adopt(), which copies stb's buffer into the image or builds the error text.
 * The stb implementations are compiled here, so the two implementation macros must not be defined
 * in another source file of the program.
 */
#include "platform/render/Image.h"

#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_FAILURE_USERMSG
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace eng {

namespace {

// Takes over what stb decoded, or names why it could not.
std::string adopt(Image& image, unsigned char* data, int w, int h, const std::string& what) {
    // On failure the image keeps its previous size and pixels.
    if (!data) {
        const char* why = stbi_failure_reason();
        return what + ": " + (why ? why : "cannot be read");
    }
    image.width = w;
    image.height = h;
    // Widening before multiplying keeps the byte count out of int range limits; assign() copies,
    // so stb's buffer can be freed next.
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return {};
}

}  // namespace

std::string Image::loadFile(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand to RGBA whatever the file holds; `channels` only receives the
    // file's own count.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    return adopt(*this, data, w, h, "image " + path);
}

std::string Image::decode(const std::string& bytes, const std::string& label) {
    int w = 0, h = 0, channels = 0;
    unsigned char* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    return adopt(*this, data, w, h, "picture " + label);
}

std::string Image::savePng(const std::string& path) const {
    if (empty()) return "screenshot " + path + ": nothing to write (empty image)";
    // The last argument is the byte distance between rows; rows are tightly packed, so `pixels`
    // must hold width * height * 4 bytes.
    if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4))
        return "screenshot " + path + ": cannot write the file";
    return {};
}

void Image::flipVertically() {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> tmp(row);
    // Stopping at half the height avoids swapping rows back: with 5 rows, 0 and 4 then 1 and 3
    // trade places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &pixels[y * row];
        uint8_t* b = &pixels[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace eng
