/*
 * Stores immutable images under numbered names, the first being "picture:1". One mutex guards both
 * the map and the counter, and entries are kept for the life of the program.
 */
#include "platform/render/Pictures.h"

namespace eng {

std::mutex Pictures::mutex_;
std::unordered_map<std::string, std::shared_ptr<const Image>> Pictures::images_;
int Pictures::next_ = 1;

std::string Pictures::add(Image image) {
    std::lock_guard lock(mutex_);
    std::string name = std::string(kPrefix) + std::to_string(next_++);
    images_.emplace(name, std::make_shared<const Image>(std::move(image)));
    return name;
}

std::shared_ptr<const Image> Pictures::find(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = images_.find(name);
    return it == images_.end() ? nullptr : it->second;
}

}  // namespace eng
