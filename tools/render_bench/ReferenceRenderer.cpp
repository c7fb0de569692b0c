/*
 * Draws a frame's instances as boxes with one instanced call. init() builds the shader, uploads
 * the box mesh once and records the attribute layout in a vertex array; it needs a current GL
 * context and must succeed before render() is called. render() then repacks the world matrices and
 * colours into the instance buffer on each call, sets the uniforms from the frame and the camera,
 * and draws. The index and instance counts stored along the way are what triangles() works from.
 */
#include "ReferenceRenderer.h"

#include <cstddef>

#include "platform/render/Gl.h"
#include "platform/render/MeshData.h"

using namespace eng;

namespace {

// Locations 3 to 7 advance per instance and must match the loop in init(). mat4() takes its four
// vectors as columns.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vColor;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    vNormal = mat3(model) * aNormal;
    vWorld = world.xyz;
    vColor = iColor.rgb;
    gl_Position = uViewProj * world;
}
)";

// uSunDir is the way the light travels, hence the minus sign. The fog factor is 1 up to the start
// distance and 0 from the end: with a range of 10 to 50, a point 20 away gets 30 / 40 = 0.75,
// three quarters its own colour. Start and end must differ.
const char* kFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vColor;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    float lambert = max(dot(normalize(vNormal), -uSunDir), 0.0);
    vec3 color = vColor * (uAmbient + uSunColor * lambert);
    float f = clamp((uFogRange.y - distance(vWorld, uCameraPos)) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(uFogColor, color, f), 1.0);
}
)";

// Floats per instance. It sets the stride, so it must equal what render() appends for each
// instance and the five vec4 attributes of the shader.
constexpr int kFloats = 20;  // model (16), colour (4)

}  // namespace

// GL ignores the name 0, so this also works when init() never ran or stopped at the shader. The GL
// context must still be current.
ReferenceRenderer::~ReferenceRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &vao_);
}

std::string ReferenceRenderer::init() {
    if (std::string err = shader_.build("reference", kVertex, kFragment); !err.empty()) return err;
    MeshData box = MeshData::primitive(MeshKind::Box);
    indexCount_ = static_cast<int>(box.indices.size());
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &instanceVbo_);
    // The vertex array records the attribute setup and the index buffer binding, so both must be
    // made while it is bound; render() then binds only vao_.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.vertices.size() * sizeof(MeshVertex)),
                 box.vertices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(box.indices.size() * sizeof(uint32_t)),
                 box.indices.data(), GL_STATIC_DRAW);
    // glVertexAttribPointer captures the buffer bound at that moment, so this switch has to come
    // before the per-instance attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto istride = static_cast<GLsizei>(kFloats * sizeof(float));
    for (int a = 0; a < 5; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(3 + a));
        // Each attribute is four floats, 16 bytes, after the one before: the colour, a = 4, starts
        // at byte 64 of the 80.
        glVertexAttribPointer(static_cast<GLuint>(3 + a), 4, GL_FLOAT, GL_FALSE, istride,
                              reinterpret_cast<void*>(a * 4 * sizeof(float)));
        glVertexAttribDivisor(static_cast<GLuint>(3 + a), 1);
    }
    glBindVertexArray(0);
    return {};
}

void ReferenceRenderer::render(const RenderFrame& frame, const RenderCamera& cam, int width, int height) {
    // The capacity is kept, so later frames of the same size do not allocate.
    data_.clear();
    for (const MeshInstance& i : frame.instances) {
        data_.insert(data_.end(), i.world.m, i.world.m + 16);
        data_.insert(data_.end(), {i.color.r, i.color.g, i.color.b, i.color.a});
    }
    instanceCount_ = static_cast<int>(frame.instances.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // Giving the buffer new storage spares the driver a wait for an earlier draw that may still
    // read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
    glViewport(0, 0, width, height);
    // The scissor box and the depth mask both limit glClear, so state left by another renderer in
    // the same context has to be reset before it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Mirrored instances show their inside here; the yardstick need not be pixel-right.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    // Uniforms are written to the program in use, so this comes before them.
    shader_.use();
    shader_.set("uViewProj", cam.projection * cam.view);
    shader_.set("uSunDir", frame.sun.direction.normalized());
    shader_.set("uSunColor", Vec3{frame.sun.color.r, frame.sun.color.g, frame.sun.color.b} * frame.sun.intensity);
    shader_.set("uAmbient", Vec3{frame.ambient.r, frame.ambient.g, frame.ambient.b});
    shader_.set("uCameraPos", cam.position);
    shader_.set("uFogColor", Vec3{frame.fog.color.r, frame.fog.color.g, frame.fog.color.b});
    glUniform2f(shader_.uniform("uFogRange"), frame.fog.start, frame.fog.end);
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instanceCount_);
    glBindVertexArray(0);
}
