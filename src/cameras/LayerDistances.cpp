/*
 * Fills a fresh 32-entry distance table, one entry per layer, and hands it to the main camera if
 * there is one.
 */
#include "cameras/LayerDistances.h"

#include "platform/render/Camera.h"

void LayerDistances::apply(const std::vector<std::pair<int, float>>& distances) {
    eng::Camera* cam = eng::Camera::main();
    if (!cam) return;
    std::vector<float> table(32, 0.0f);
    // A layer listed twice keeps its last distance; one outside 0 to 31 is skipped.
    for (const auto& [layer, distance] : distances)
        if (layer >= 0 && layer < 32) table[size_t(layer)] = distance;
    cam->layerCullDistances = std::move(table);
}
