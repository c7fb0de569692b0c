/*
 * Turns a path into a GL texture and remembers the answer, so the file is read and uploaded on the
 * first request. A lookup goes from the map to the named pictures or the asset folder, then
 * through upload. A 1x1 white texture made in the constructor stands in for whatever cannot be
 * loaded, and the destructor frees it along with the rest.
 */
#include "platform/render/TextureCache.h"

#include "platform/app/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/Pictures.h"

namespace eng {

TextureCache::TextureCache(std::string assetDir) : assetDir_(std::move(assetDir)) {
    Image px;
    px.width = px.height = 1;
    px.pixels = {255, 255, 255, 255};
    white_ = upload(px, false);
}

TextureCache::~TextureCache() {
    // Entries that fell back to white hold a copy of white's id, so they are skipped here and that
    // texture is deleted once, below.
    for (auto& [path, t] : textures_)
        if (t.id != white_.id) destroy(t);
    destroy(white_);
}

std::string TextureCache::resolve(const std::string& path) const {
    if (path.empty() || path[0] == '/') return path;
    return assetDir_ + "/" + path;
}

const TextureInfo& TextureCache::get(const std::string& path) {
    auto it = textures_.find(path);
    if (it != textures_.end()) return it->second;
    TextureInfo t = white_;
    if (Pictures::isPictureName(path)) {
        if (auto picture = Pictures::find(path); picture && !picture->empty()) t = upload(*picture);
        return textures_.emplace(path, t).first->second;
    }
    Image img;
    std::string err = img.loadFile(resolve(path));
    if (err.empty()) {
        t = upload(img);
    } else {
        Log::warning("render: " + err + "; drawing it as white");
    }
    // Failures are stored too, which is why the warning appears once per path. References into an
    // unordered_map survive later insertions, so the returned one stays valid.
    return textures_.emplace(path, t).first->second;
}

TextureInfo TextureCache::upload(const Image& image, bool smooth) {
    TextureInfo t;
    t.width = image.width;
    t.height = image.height;
    glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    // With an alignment of 8 left by other code, GL would step 8 bytes per row through a
    // one-pixel-wide image whose rows are 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

void TextureCache::destroy(TextureInfo& t) {
    if (t.id) glDeleteTextures(1, &t.id);
    t = {};
}

}  // namespace eng
