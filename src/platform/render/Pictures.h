#pragma once
// Pictures made at run time (downloads), given a sprite name so that any
// image widget can show them: "picture:<n>". Names are never reused, so a
// widget holding an old name keeps its old picture.
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/Image.h"

namespace eng {

class Pictures {
public:
    static constexpr std::string_view kPrefix = "picture:";

    static std::string add(Image image);
    // Null for an unknown name.
    static std::shared_ptr<const Image> find(const std::string& name);
    static bool isPictureName(std::string_view name) { return name.starts_with(kPrefix); }

private:
    static std::mutex mutex_;
    static std::unordered_map<std::string, std::shared_ptr<const Image>> images_;
    static int next_;
};

}  // namespace eng
