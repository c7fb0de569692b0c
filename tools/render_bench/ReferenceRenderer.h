#pragma once
// The least a renderer can do with a frame's instances: every one drawn as a box in a
// single instanced call, with lambert, ambient and linear fog. The yardstick the game's
// renderer is measured against.
#include <vector>

#include "platform/render/RenderFrame.h"
#include "platform/render/ShaderProgram.h"

class ReferenceRenderer {
public:
    ReferenceRenderer() = default;
    ~ReferenceRenderer();
    ReferenceRenderer(const ReferenceRenderer&) = delete;
    ReferenceRenderer& operator=(const ReferenceRenderer&) = delete;

    // Empty on success.
    std::string init();
    // Uploads the frame's instances, as a renderer of moving things must each frame, and
    // draws them through `camera`.
    void render(const eng::RenderFrame& frame, const eng::RenderCamera& camera, int width, int height);
    long long triangles() const { return static_cast<long long>(instanceCount_) * indexCount_ / 3; }

private:
    eng::ShaderProgram shader_;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, instanceVbo_ = 0;
    int indexCount_ = 0;
    int instanceCount_ = 0;
    std::vector<float> data_;
};
