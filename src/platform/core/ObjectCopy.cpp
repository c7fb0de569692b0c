// Deep copies of live objects and templates. Only reflected fields are copied,
// so the copy starts from the same authored state as the original.
#include <unordered_map>

#include "platform/app/Log.h"
#include "platform/core/World.h"

namespace eng {

namespace {

// Maps originals to their copies. A reference inside the copied tree is redirected to the matching
// copy; one to anything else, or a null one, is not in the map and comes back unchanged.
struct Remap {
    std::unordered_map<const Object*, Object*> map;
    Object* operator()(Object* o) const {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    }
};

void copyValue(const TypeDesc& t, void* dst, const void* src, const Remap& remap);

void copyStruct(const StructInfo& s, void* dst, const void* src, const Remap& remap) {
    for (const FieldInfo& f : s.fields)
        copyValue(*f.type, f.address(dst), f.address(const_cast<void*>(src)), remap);
}

// Copies one value according to its kind. Structs and lists recurse, so a reference inside a list
// of records is remapped too. dst and src must both be of the type that t describes.
void copyValue(const TypeDesc& t, void* dst, const void* src, const Remap& remap) {
    switch (t.kind) {
        case FieldKind::Int:
        case FieldKind::Enum: *static_cast<int32_t*>(dst) = *static_cast<const int32_t*>(src); break;
        case FieldKind::Float: *static_cast<float*>(dst) = *static_cast<const float*>(src); break;
        case FieldKind::Bool: *static_cast<bool*>(dst) = *static_cast<const bool*>(src); break;
        case FieldKind::String: *static_cast<std::string*>(dst) = *static_cast<const std::string*>(src); break;
        case FieldKind::Vec2: *static_cast<Vec2*>(dst) = *static_cast<const Vec2*>(src); break;
        case FieldKind::Vec3: *static_cast<Vec3*>(dst) = *static_cast<const Vec3*>(src); break;
        case FieldKind::Quat: *static_cast<Quat*>(dst) = *static_cast<const Quat*>(src); break;
        case FieldKind::Color: *static_cast<Color*>(dst) = *static_cast<const Color*>(src); break;
        case FieldKind::ObjectRef:
        case FieldKind::ComponentRef: {
            // A handle whose target is gone resolves to null, so the copy gets an empty handle and
            // not the stale slot number.
            const auto* s = static_cast<const HandleBase*>(src);
            static_cast<HandleBase*>(dst)->assign(remap(s->object()));
            break;
        }
        case FieldKind::Struct: copyStruct(*t.structInfo(), dst, src, remap); break;
        case FieldKind::List: {
            size_t n = t.listSize(src);
            // Resize first, so that each dst element exists; entries the new component had by
            // default are overwritten or cut off.
            t.listResize(dst, n);
            for (size_t i = 0; i < n; ++i)
                copyValue(*t.element, t.listAt(dst, i), t.listAt(const_cast<void*>(src), i), remap);
            break;
        }
    }
}

// First pass: creates the objects and components and fills remap and pairs, but copies no
// reflected fields. A reference can point to a child that has no copy yet, so references wait
// until the map is complete.
GameObject* copyStructure(World& world, const GameObject& src, GameObject* parent, Remap& remap,
                          std::vector<std::pair<const Component*, Component*>>& pairs) {
    GameObject* dst = world.createObject(src.name(), parent);
    if (!parent) dst->setActive(false);  // activated once fully built
    else dst->setActive(src.activeSelf());
    dst->setTag(src.tag());
    dst->setLayer(src.layer());
    dst->transform().setLocalPosition(src.transform().localPosition());
    dst->transform().setLocalRotation(src.transform().localRotation());
    dst->transform().setLocalScale(src.transform().localScale());
    remap.map[&src] = dst;
    for (auto& c : src.components()) {
        // A component skipped in this loop gets no map entry, so references to it still name the
        // original.
        if (c->destroyPending()) continue;
        Component* cc = dst->addComponent(c->classInfo());
        if (!cc) continue;
        cc->setEnabled(c->enabled());
        remap.map[c.get()] = cc;
        pairs.emplace_back(c.get(), cc);
    }
    for (GameObject* child : src.children()) copyStructure(world, *child, dst, remap, pairs);
    return dst;
}

}  // namespace

GameObject* World::instantiate(const GameObject& original, GameObject* parent) {
    // The address is looked up among the world's objects before anything is read through it.
    if (!objects_.count(const_cast<GameObject*>(&original))) {
        Log::error("instantiate: the original object no longer exists");
        return nullptr;
    }
    Remap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* copy = copyStructure(*this, original, nullptr, remap, pairs);
    // Second pass: the map now covers the whole tree, so a field on the root that names a
    // grandchild finds the grandchild's copy.
    for (auto& [src, dst] : pairs)
        for (const FieldInfo* f : src->classInfo().allFields())
            copyValue(*f->type, f->address(dst), f->address(const_cast<Component*>(src)), remap);
    if (parent) copy->setParent(parent, false);
    // Like a loaded scene: the whole copy is active before its first awake runs.
    activateLoaded({copy}, {original.activeSelf()});
    return copy;
}

}  // namespace eng
