#pragma once
// GL textures loaded from image files, cached by path. Needs a current GL context.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/render/Image.h"

namespace eng {

struct TextureInfo {
    unsigned id = 0;
    int width = 0;
    int height = 0;
};

class TextureCache {
public:
    explicit TextureCache(std::string assetDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Relative paths are taken under the asset folder. A file that cannot be
    // read is reported once and drawn as plain white, so the tint still shows.
    const TextureInfo& get(const std::string& path);
    const TextureInfo& white() const { return white_; }
    // Uploads pixels into a new texture (the caller owns it).
    static TextureInfo upload(const Image& image, bool smooth = true);
    static void destroy(TextureInfo& t);
    std::string resolve(const std::string& path) const;

private:
    std::string assetDir_;
    TextureInfo white_;
    std::unordered_map<std::string, TextureInfo> textures_;
};

}  // namespace eng
