#pragma once
// Draws one mesh at its object's transform.
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/ActiveList.h"
#include "platform/render/RenderFrame.h"

namespace eng {

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;
    void onEnable() override;
    void onDisable() override;

    MeshKind mesh = MeshKind::Box;
    Color color = Color::white();
    bool lit = true;
    // A mesh from Renderer::uploadMesh, drawn instead of `mesh` when set. Runtime
    // only: scene files and copies keep the primitive.
    MeshId customMesh = 0xffffffffu;

    MeshId meshToDraw() const { return customMesh != 0xffffffffu ? customMesh : meshId(mesh); }
    // Every active and enabled one, in no particular order.
    static const std::vector<MeshRenderer*>& all() { return ActiveList<MeshRenderer>::all(); }

private:
    friend class ActiveList<MeshRenderer>;
    size_t activeSlot_ = ActiveList<MeshRenderer>::kNone;
};

}  // namespace eng
