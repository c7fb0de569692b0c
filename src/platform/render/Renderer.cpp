/*
 * Turns a frame description into GL draw calls. render() clears the window, draws the cameras by
 * ascending depth and puts the overlay on top; it does nothing until init() has succeeded. For
 * each camera, renderCamera() culls the instances, gives the survivors a batch key, sorts them
 * into an opaque and a transparent list, and draws opaque meshes, sky and transparent meshes in
 * that order. drawBatches() packs a list into one shared instance buffer and issues one instanced
 * draw per run of equal keys. Mesh ids are indices into meshes_, and the code treats the lowest
 * ids as the built-in primitives.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/app/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/OverlayRenderer.h"
#include "platform/render/TextureCache.h"

namespace eng {
namespace {

// Locations 3 to 8 are per-instance inputs and must match upload() and bindInstanceAttributes().
// The cofactor matrix of a mirrored model points normals the wrong way, so the determinant's sign
// turns them back: a scale of (-1, 1, 1) gives cofactors (1, -1, -1), and the factor -1 makes that
// (-1, 1, 1).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in float iLit;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out float vLit;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPos, 1.0);
    // Cofactor matrix: the inverse transpose up to scale, right under non-uniform scale.
    vec3 c0 = iModel0.xyz, c1 = iModel1.xyz, c2 = iModel2.xyz;
    mat3 cof = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float det = dot(c0, cross(c1, c2));
    vNormal = cof * aNormal * (det < 0.0 ? -1.0 : 1.0);
    vWorld = world.xyz;
    vColor = iColor;
    vLit = iLit;
    gl_Position = uViewProj * world;
}
)";

// uSunDir is the direction the light travels, hence the minus sign in the lambert term. Unlit
// instances skip lighting but still get fog. With a fog range of 10 to 50, a point 40 units away
// gets f = (50 - 40) / 40 = 0.25, so a quarter of its own colour remains.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in float vLit;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform int uFog;
out vec4 fragColor;
void main() {
    vec3 color = vColor.rgb;
    if (vLit > 0.5) {
        vec3 n = normalize(vNormal);
        float lambert = max(dot(n, -uSunDir), 0.0);
        // A touch of sky-versus-ground in the ambient keeps unlit sides readable.
        vec3 ambient = uAmbient * (0.85 + 0.15 * n.y);
        color *= ambient + uSunColor * lambert;
    }
    if (uFog != 0) {
        float d = distance(vWorld, uCameraPos);
        float f = clamp((uFogRange.y - d) / max(uFogRange.y - uFogRange.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor.rgb, color, f);
    }
    fragColor = vec4(color, vColor.a);
}
)";

// At the far plane (depth 1), drawn after the opaque meshes: only the pixels they left
// uncovered pass the depth test and pay for the gradient.
const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
out vec4 vFar;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    // Linear in screen space, so interpolating it and dividing per pixel is exact.
    vFar = uInvViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Above the horizon the exponent 0.6 speeds up the blend near eye level: dir.y = 0.1 is already
// about 25% zenith colour. Below it the ground colour is reached in full at dir.y = -0.2.
const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec3 uCameraPos;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar.xyz / vFar.w - uCameraPos);
    vec3 c = dir.y >= 0.0 ? mix(uHorizon.rgb, uZenith.rgb, pow(dir.y, 0.6))
                          : mix(uHorizon.rgb, uGround.rgb, min(-dir.y * 5.0, 1.0));
    fragColor = vec4(c, 1.0);
}
)";

// drawBatches() writes this layout and bindInstanceAttributes() reads it back, so a change here
// has to be made in both, and in the shader inputs.
constexpr int kInstanceFloats = 21;  // model (16), colour (4), lit (1)

// A point is on the inner side when a*x + b*y + c*z + d is zero or more.
struct Plane {
    float a, b, c, d;
};

// Takes the planes straight from the matrix rows. A visible point satisfies -w <= x <= w in clip
// space, and the same for y and z; each half of that is a plane made of row 3 plus or minus
// another row.
void frustumPlanes(const Mat4& m, Plane out[6]) {
    auto row = [&](int r) { return Plane{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
    Plane r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    auto add = [](Plane p, Plane q, float s) { return Plane{p.a + s * q.a, p.b + s * q.b, p.c + s * q.c, p.d + s * q.d}; };
    out[0] = add(r3, r0, 1);
    out[1] = add(r3, r0, -1);
    out[2] = add(r3, r1, 1);
    out[3] = add(r3, r1, -1);
    out[4] = add(r3, r2, 1);
    out[5] = add(r3, r2, -1);
    // With unit normals the plane equation gives a distance in world units, which the culling test
    // compares with a radius. A plane with almost no normal is left as it is to avoid dividing by
    // zero.
    for (int i = 0; i < 6; ++i) {
        float l = std::sqrt(out[i].a * out[i].a + out[i].b * out[i].b + out[i].c * out[i].c);
        if (l > 1e-12f) out[i] = {out[i].a / l, out[i].b / l, out[i].c / l, out[i].d / l};
    }
}

// Length of the longest basis column, used to grow a bounding radius: scales of 1, 3 and 2 give 3,
// so a stretched mesh still fits inside its sphere.
float maxScale(const Mat4& w) {
    auto len2 = [&](int c) { return w.m[c * 4] * w.m[c * 4] + w.m[c * 4 + 1] * w.m[c * 4 + 1] + w.m[c * 4 + 2] * w.m[c * 4 + 2]; };
    return std::sqrt(std::max({len2(0), len2(1), len2(2)}));
}

// The sign is what matters to the caller: negative means the transform mirrors the mesh and
// reverses its winding.
float determinant3(const Mat4& w) {
    Vec3 c0{w.m[0], w.m[1], w.m[2]}, c1{w.m[4], w.m[5], w.m[6]}, c2{w.m[8], w.m[9], w.m[10]};
    return dot(c0, cross(c1, c2));
}

void setColorUniform(ShaderProgram& s, const char* name, Color c) { s.set(name, c); }

// Segments around the round primitives, coarsest first; past the last the full mesh draws.
constexpr int kLodSegments[] = {6, 8, 12, 16};
constexpr int kLodCount = static_cast<int>(std::size(kLodSegments));
constexpr int kFullLod = kLodCount;

// The coarsest level whose outline stays within half a pixel of the true circle of
// `pixels` radius: a chord of n segments misses it by r (1 - cos(pi / n)).
int lodFor(float pixels) {
    // A radius of 3 pixels passes at 6 segments (error 0.40). A radius of 10 fails at 6 (1.34) and
    // 8 (0.76) and passes at 12 (0.34), giving level 2. A radius of 30 still misses by 0.58 at 16
    // segments and gets the full mesh.
    for (int l = 0; l < kLodCount; ++l)
        if (pixels * (1 - std::cos(kPi / static_cast<float>(kLodSegments[l]))) <= 0.5f) return l;
    return kFullLod;
}

// Radius of the round cross-section (0.5 in mesh units) in world units.
float roundRadius(MeshKind kind, const Mat4& w) {
    auto len = [&](int c) { return std::sqrt(w.m[c * 4] * w.m[c * 4] + w.m[c * 4 + 1] * w.m[c * 4 + 1] + w.m[c * 4 + 2] * w.m[c * 4 + 2]); };
    // The round section lies across the local y axis, so stretching along y does not make it
    // larger on screen. A sphere is the exception handled next.
    float r = std::max(len(0), len(2));
    if (kind == MeshKind::Sphere) r = std::max(r, len(1));
    return 0.5f * r;
}

}  // namespace

// text_ is built from the member, not from the parameter, which has been moved from by then. This
// depends on assetDir_ being declared before text_.
Renderer::Renderer(std::string assetDir) : assetDir_(std::move(assetDir)), text_(assetDir_) {}

// Needs the GL context to be still current, since it deletes GL objects. The overlay was built on
// the texture cache, so it is released first.
Renderer::~Renderer() {
    overlay_.reset();
    textures_.reset();
    for (GpuMesh& m : meshes_) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    for (auto& levels : roundLods_)
        for (GpuMesh& m : levels) {
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
            glDeleteVertexArrays(1, &m.vao);
        }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

// Returns at once when already initialised. Any failure leaves initialized_ false, which keeps
// render() from drawing.
std::string Renderer::init() {
    if (initialized_) return {};
    std::string err = meshShader_.build("mesh", kMeshVertex, kMeshFragment);
    if (err.empty()) err = skyShader_.build("sky", kSkyVertex, kSkyFragment);
    if (!err.empty()) return "renderer: " + err;
    glGenVertexArrays(1, &skyVao_);
    glGenBuffers(1, &instanceVbo_);
    textures_ = std::make_unique<TextureCache>(assetDir_);
    overlay_ = std::make_unique<OverlayRenderer>(*textures_, text_);
    err = overlay_->init();
    if (!err.empty()) return "renderer: " + err;
    // Uploading in enum order makes a primitive's mesh id equal to its MeshKind value, provided no
    // mesh was uploaded earlier. renderCamera() casts ids back to MeshKind on that basis.
    for (uint32_t k = 0; k < static_cast<uint32_t>(MeshKind::Count); ++k) {
        std::string meshErr;
        uploadMesh(MeshData::primitive(static_cast<MeshKind>(k)), meshErr);
        if (!meshErr.empty()) return "renderer: primitive " + std::to_string(k) + ": " + meshErr;
        if (!MeshData::isRound(static_cast<MeshKind>(k))) continue;
        // Index l in this list is the mesh with kLodSegments[l] segments, the same index lodFor()
        // returns. These copies bypass uploadMesh(), so they take up no mesh ids.
        for (int segments : kLodSegments) roundLods_[k].push_back(upload(MeshData::primitive(static_cast<MeshKind>(k), segments)));
    }
    initialized_ = true;
    return {};
}

// Validation comes before any GL work, so a rejected mesh leaves the renderer unchanged.
MeshId Renderer::uploadMesh(const MeshData& mesh, std::string& error) {
    error = mesh.validate();
    if (!error.empty()) return kInvalidMesh;
    meshes_.push_back(upload(mesh));
    warnedMesh_.push_back(false);
    // meshes_ only ever grows, so an id stays valid for the renderer's lifetime.
    return static_cast<MeshId>(meshes_.size() - 1);
}

Renderer::GpuMesh Renderer::upload(const MeshData& mesh) {
    GpuMesh g;
    g.indexCount = static_cast<int>(mesh.indices.size());
    g.radius = mesh.boundingRadius();
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    // The vertex array must be bound first: it records the attribute pointers and the index buffer
    // binding set up below.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Divisor 1 makes these inputs advance once per instance rather than per vertex. Their
    // pointers are left to bindInstanceAttributes(), because the offset differs from batch to
    // batch.
    for (int a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(static_cast<GLuint>(a));
        glVertexAttribDivisor(static_cast<GLuint>(a), 1);
    }
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex
    // array.
    glBindVertexArray(0);
    return g;
}

size_t Renderer::cachedTextCount() const { return overlay_ ? overlay_->cachedTextCount() : 0; }

float Renderer::meshRadius(MeshId id) const { return id < meshes_.size() ? meshes_[id].radius : 0; }

void Renderer::render(const RenderFrame& frame, int width, int height) {
    // Statistics restart with each call, so they cover all cameras of one frame and read zero when
    // nothing is drawn.
    stats_ = {};
    lastWidth_ = width;
    lastHeight_ = height;
    if (!initialized_ || width <= 0 || height <= 0) return;

    // glClear obeys the scissor box and the depth mask, so both are reset to reach the whole
    // window, including areas that no camera covers.
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<const RenderCamera*> cams;
    for (const RenderCamera& c : frame.cameras) cams.push_back(&c);
    // Cameras with a higher depth draw later, over the earlier ones. The stable sort keeps cameras
    // of equal depth in frame order, so their overlap does not flicker.
    std::stable_sort(cams.begin(), cams.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
    for (const RenderCamera* c : cams) renderCamera(frame, *c, width, height);

    overlay_->draw(frame.overlay, width, height, stats_);
}

void Renderer::drawSky(const RenderFrame& frame, const RenderCamera& cam) {
    // Depth state is set here because renderCamera() also calls this when it has no meshes to draw
    // and has not set it.
    glEnable(GL_DEPTH_TEST);
    // The sky sits at depth 1, the value the depth buffer is cleared to, so a strict "less" test
    // would reject all of it.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    skyShader_.use();
    skyShader_.set("uInvViewProj", (cam.projection * cam.view).inverse());
    skyShader_.set("uCameraPos", cam.position);
    setColorUniform(skyShader_, "uZenith", frame.sky.zenith);
    setColorUniform(skyShader_, "uHorizon", frame.sky.horizon);
    setColorUniform(skyShader_, "uGround", frame.sky.ground);
    // A core profile context needs a vertex array bound to draw, even though this one holds no
    // attributes.
    glBindVertexArray(skyVao_);
    // The shader derives the corners (-1, -1), (3, -1) and (-1, 3) from the vertex index; that one
    // triangle covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++stats_.drawCalls;
}

void Renderer::renderCamera(const RenderFrame& frame, const RenderCamera& cam, int width, int height) {
    // Rounds edges rather than sizes, so neighbouring viewports share an edge. At 1001 pixels
    // split at 0.5, the left one covers 0 to 501 and the right one 501 to 1001, with no gap or
    // overlap.
    auto px = [](float f, int size) { return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * static_cast<float>(size))); };
    int x0 = px(cam.viewportX, width), y0 = px(cam.viewportY, height);
    int x1 = px(cam.viewportX + cam.viewportW, width), y1 = px(cam.viewportY + cam.viewportH, height);
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    // The viewport does not limit glClear; without the scissor box this camera's clear would wipe
    // the other cameras' areas.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    glDepthMask(GL_TRUE);
    // Sky clears the colour too, which is what shows when the gradient is off. DepthOnly keeps the
    // picture already drawn and puts this camera's meshes on top of it.
    switch (cam.clear) {
        case CameraClear::Sky:
            glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::SolidColor:
            glClearColor(cam.background.r, cam.background.g, cam.background.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT); break;
        case CameraClear::Nothing: break;
    }

    const bool sky = cam.clear == CameraClear::Sky && frame.sky.gradient;
    Mat4 viewProj = cam.projection * cam.view;
    Plane planes[6];
    frustumPlanes(viewProj, planes);
    // Pixels per world unit at clip w = 1; w is the view depth for a perspective camera.
    const float pixelScale = std::fabs(cam.projection.at(1, 1)) * static_cast<float>(y1 - y0) * 0.5f;
    // The lists are members so that their memory is reused from camera to camera.
    opaque_.clear();
    transparent_.clear();
    for (size_t i = 0; i < frame.instances.size(); ++i) {
        const MeshInstance& inst = frame.instances[i];
        // The range check comes first because the layer is used as a shift count and later as an
        // index into layerCullDistances.
        if (inst.layer >= kLayerCount || !(cam.cullingMask & (1u << inst.layer))) continue;
        if (inst.mesh >= meshes_.size()) {
            // Warns once per unknown id. Ids from 1 << 20 up, kInvalidMesh among them, are skipped
            // silently, so a wild value cannot make warnedMesh_ huge.
            if (inst.mesh < 1u << 20 && (warnedMesh_.size() <= inst.mesh || !warnedMesh_[inst.mesh])) {
                if (warnedMesh_.size() <= inst.mesh) warnedMesh_.resize(inst.mesh + 1, false);
                warnedMesh_[inst.mesh] = true;
                Log::warning("render: instance " + std::to_string(i) + " uses unknown mesh id " + std::to_string(inst.mesh) + "; skipped");
            }
            continue;
        }
        // Fully transparent instances are dropped here and are not counted as culled.
        if (inst.color.a <= 0) continue;
        // The translation column serves as the centre of the bounding sphere.
        Vec3 centre{inst.world.m[12], inst.world.m[13], inst.world.m[14]};
        float radius = meshes_[inst.mesh].radius * maxScale(inst.world);
        bool visible = true;
        // A sphere is outside once its centre lies more than its radius behind one plane. With
        // radius 2, a centre at -1.5 is kept and one at -2.5 is culled.
        for (const Plane& p : planes)
            if (p.a * centre.x + p.b * centre.y + p.c * centre.z + p.d < -radius) { visible = false; break; }
        float dist = distance(centre, cam.position);
        // A limit of zero or less means no distance culling for the layer. The distance is taken
        // to the centre, not to the sphere's near side.
        float limit = cam.layerCullDistances[inst.layer];
        if (visible && limit > 0 && dist > limit) visible = false;
        if (!visible) { ++stats_.instancesCulled; continue; }
        bool mirrored = determinant3(inst.world) < 0;
        uint64_t lod = kFullLod;
        if (inst.mesh < meshId(MeshKind::Count) && MeshData::isRound(static_cast<MeshKind>(inst.mesh))) {
            // This is the clip-space w of the centre, the bottom matrix row times the point;
            // dividing by it turns world size into pixels.
            float w = viewProj.at(3, 0) * centre.x + viewProj.at(3, 1) * centre.y + viewProj.at(3, 2) * centre.z + viewProj.at(3, 3);
            // The lower bound on w covers a centre at or behind the camera: the pixel radius then
            // comes out very large, which selects a fine mesh instead of dividing by zero or going
            // negative.
            lod = static_cast<uint64_t>(lodFor(roundRadius(static_cast<MeshKind>(inst.mesh), inst.world) * pixelScale / std::max(w, 1e-3f)));
        }
        // Bits 0 to 31 hold the mesh id, 32 to 39 the detail level and bit 40 the mirrored flag.
        // Instances with equal keys share geometry and winding, so one instanced call can draw
        // them.
        uint64_t key = (static_cast<uint64_t>(mirrored) << 40) | (lod << 32) | inst.mesh;
        if (inst.color.a < 1)
            transparent_.push_back({key, dist, static_cast<uint32_t>(i)});
        else
            opaque_.push_back({key, dist, static_cast<uint32_t>(i)});
    }
    // Sorting by key makes each batch as long as possible; the instance index breaks ties so the
    // order is the same every frame.
    std::sort(opaque_.begin(), opaque_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.key != b.key ? a.key < b.key : a.instance < b.instance;
    });
    // Blending needs far surfaces drawn before near ones, so depth wins over batching here. Keys
    // A, A, B, A from far to near cost three draws.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    // The sky must still fill the view when every instance was culled, and the scissor test must
    // not stay on for what is drawn next.
    if (opaque_.empty() && transparent_.empty()) {
        if (sky) drawSky(frame, cam);
        glDisable(GL_SCISSOR_TEST);
        glBindVertexArray(0);
        return;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    meshShader_.use();
    meshShader_.set("uViewProj", viewProj);
    Vec3 sunDir = frame.sun.direction.normalized();
    // A direction that normalises to zero would give no sunlight at all, so light from straight
    // above takes its place.
    if (sunDir.lengthSquared() == 0) sunDir = Vec3{0, -1, 0};
    meshShader_.set("uSunDir", sunDir);
    meshShader_.set("uSunColor", Vec3{frame.sun.color.r, frame.sun.color.g, frame.sun.color.b} * frame.sun.intensity);
    meshShader_.set("uAmbient", Vec3{frame.ambient.r, frame.ambient.g, frame.ambient.b});
    meshShader_.set("uCameraPos", cam.position);
    meshShader_.set("uFog", frame.fog.enabled ? 1 : 0);
    meshShader_.set("uFogColor", frame.fog.color);
    // ShaderProgram::set() has no overload for two floats, hence the direct call.
    glUniform2f(meshShader_.uniform("uFogRange"), frame.fog.start, frame.fog.end);

    // Opaque meshes go first so the sky fills only what they left, and transparent ones go last so
    // they blend over both.
    drawBatches(frame, opaque_, false);
    if (sky) {
        drawSky(frame, cam);
        // drawSky() left its own program bound. The mesh uniforms set above are stored in the mesh
        // program and need not be sent again.
        meshShader_.use();
    }
    if (!transparent_.empty()) {
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 drawn over 1 gives
        // 0.5 + 0.5 = 1, where the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still hidden by opaque ones, but without depth writes they do
        // not hide each other.
        glDepthMask(GL_FALSE);
        drawBatches(frame, transparent_, true);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Points the instance inputs at a batch's first record, standing in for a base-instance draw,
// which GL 3.3 lacks. The mesh's vertex array and instanceVbo_ must both be bound. For instance 10
// the base is 10 * 21 * 4 = 840 bytes, with colour at 904 and lit at 920.
void Renderer::bindInstanceAttributes(size_t firstInstance) {
    auto stride = static_cast<GLsizei>(kInstanceFloats * sizeof(float));
    size_t base = firstInstance * kInstanceFloats * sizeof(float);
    // A mat4 input takes four locations, one 16-byte column each.
    for (int c = 0; c < 4; ++c)
        glVertexAttribPointer(static_cast<GLuint>(3 + c), 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + c * 4 * sizeof(float)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 16 * sizeof(float)));
    glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + 20 * sizeof(float)));
}

void Renderer::drawBatches(const RenderFrame& frame, const std::vector<DrawItem>& items, bool) {
    // Records are written in sorted order, so a batch is one contiguous range of the buffer.
    instanceData_.resize(items.size() * kInstanceFloats);
    for (size_t i = 0; i < items.size(); ++i) {
        const MeshInstance& inst = frame.instances[items[i].instance];
        float* d = &instanceData_[i * kInstanceFloats];
        std::copy(inst.world.m, inst.world.m + 16, d);
        d[16] = inst.color.r;
        d[17] = inst.color.g;
        d[18] = inst.color.b;
        d[19] = inst.color.a;
        d[20] = inst.lit ? 1.0f : 0.0f;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    // The capacity at least doubles when it has to grow: needing 1100 bytes with 1000 allocated
    // gives 2000, so slowly growing scenes seldom enlarge it.
    size_t bytes = instanceData_.size() * sizeof(float);
    // Orphan the buffer so the driver need not wait for the previous camera's draws.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceData_.data());

    size_t start = 0;
    while (start < items.size()) {
        size_t end = start + 1;
        while (end < items.size() && items[end].key == items[start].key) ++end;
        const uint64_t key = items[start].key;
        // Undoes the packing done in renderCamera(). A level below kFullLod was set only for round
        // primitives, so the roundLods_ lookup finds a mesh.
        const auto lod = static_cast<int>((key >> 32) & 0xff);
        const auto id = static_cast<MeshId>(key & 0xffffffffu);
        const GpuMesh& mesh = lod == kFullLod ? meshes_[id] : roundLods_[id][static_cast<size_t>(lod)];
        bool mirrored = (items[start].key >> 40) & 1;
        // Meshes wind so that cross(b - a, c - a) follows the outward normal,
        // which appears clockwise on screen in this left-handed world.
        glFrontFace(mirrored ? GL_CCW : GL_CW);
        // The vertex array has to be bound before the instance pointers are set, as they are
        // stored in it. The array buffer binding is not part of it, so instanceVbo_ stays bound
        // through the loop.
        glBindVertexArray(mesh.vao);
        bindInstanceAttributes(start);
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - start));
        ++stats_.drawCalls;
        stats_.instancesDrawn += static_cast<int>(end - start);
        stats_.triangles += static_cast<int64_t>(mesh.indexCount / 3) * static_cast<int64_t>(end - start);
        start = end;
    }
}

Image Renderer::readPixels() const {
    Image img;
    if (lastWidth_ <= 0 || lastHeight_ <= 0) return img;
    img.width = lastWidth_;
    img.height = lastHeight_;
    img.pixels.resize(static_cast<size_t>(img.width) * img.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Reads the back buffer, whose contents are undefined after a swap.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    // The window's alpha is a by-product of blending; forcing it to 255 keeps a saved picture from
    // being see-through.
    for (size_t i = 3; i < img.pixels.size(); i += 4) img.pixels[i] = 255;
    // GL returns the bottom row first.
    img.flipVertically();
    return img;
}

std::string Renderer::saveScreenshot(const std::string& path) const {
    Image img = readPixels();
    if (img.empty()) return "screenshot " + path + ": no frame has been rendered";
    return img.savePng(path);
}

}  // namespace eng
