#pragma once
// Per-layer drawing distances of the main camera: objects on a listed layer
// farther away than its distance are not drawn. A new table replaces the old.
#include <utility>
#include <vector>

class LayerDistances {
public:
    LayerDistances() = delete;
    static void apply(const std::vector<std::pair<int, float>>& distances);
};
