#pragma once
// RGBA8 pixels, top row first.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4

    bool empty() const { return width <= 0 || height <= 0; }
    // Returns an empty string on success, else a message naming the file.
    std::string loadFile(const std::string& path);
    // Decodes PNG or JPEG bytes (a download); `label` names them in the error.
    std::string decode(const std::string& bytes, const std::string& label);
    std::string savePng(const std::string& path) const;
    void flipVertically();
    const uint8_t* at(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace eng
