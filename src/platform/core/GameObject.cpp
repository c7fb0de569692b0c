/*
 * Keeps the scene tree and each object's active state consistent. An object is listed either in
 * its parent's children or, as a root, by the world, and setParent changes the link and the lists
 * together. setActive and setParent both end in updateActivation, which carries a change down the
 * subtree. Hooks and messages may alter what is being walked, so those walks use snapshots of
 * handles and skip what has gone.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/app/Log.h"
#include "platform/core/World.h"

namespace eng {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

size_t GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    // An object that is not in the list gets the list's size.
    return static_cast<size_t>(it - list.begin());
}

void GameObject::setSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index is limited after the removal: among three children, 9 becomes 2, the last place.
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), this);
}

// The walk starts at this object, so it counts as its own child; setParent relies on that to
// refuse an object as its own parent.
bool GameObject::isChildOf(const GameObject* ancestor) const {
    for (const GameObject* p = this; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void GameObject::setParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->isChildOf(this)) {
        Log::error("setParent: " + path() + " cannot become a child of its own descendant " + parent->path());
        return;
    }
    // World placement has to be read before the links change, because afterwards it would follow
    // from the new parent.
    Vec3 pos = transform_.position();
    Quat rot = transform_.rotation();
    Vec3 lossy = transform_.lossyScale();

    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    } else if (!isTemplate_) {
        // A template without a parent is not taken from the world's roots, hence the check above.
        world_.removeRoot(this);
    }
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        isTemplate_ = parent_->isTemplate_;
    } else {
        world_.addRoot(this);
    }

    if (worldPositionStays) {
        transform_.setPosition(pos);
        transform_.setRotation(rot);
        if (parent_) {
            Vec3 ps = parent_->transform_.lossyScale();
            // Turns world scale into local scale per axis: 6 under a parent scale of 2 gives 3. A
            // parent axis of nearly 0 keeps the world value instead of dividing by it.
            auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            transform_.setLocalScale({div(lossy.x, ps.x), div(lossy.y, ps.y), div(lossy.z, ps.z)});
        } else {
            transform_.setLocalScale(lossy);
        }
    } else {
        // The local values stay, but the world placement they lead to has changed.
        transform_.touch();
    }
    // Comes last, so the hooks it runs see the new parent and the final placement.
    updateActivation();
}

GameObject* GameObject::find(std::string_view path) const {
    const GameObject* cur = this;
    // Empty parts are skipped, so "/A//B" equals "A/B", and an empty path gives this object. The
    // first child with a matching name is taken without going back: if two are named A, only the
    // first is searched for B.
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (GameObject* c : cur->children_)
            if (c->name_ == part) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<GameObject*>(cur);
}

std::string GameObject::path() const {
    std::string p = name_;
    for (const GameObject* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return "/" + p;
}

Component* GameObject::addComponent(const ClassInfo& info) {
    if (!info.factory) {
        Log::error("addComponent: class " + info.name + " cannot be created by name (abstract or not default-constructible)");
        return nullptr;
    }
    auto c = info.factory();
    Component* raw = c.get();
    attach(std::move(c), info);
    return raw;
}

void GameObject::attach(std::unique_ptr<Component> c, const ClassInfo& info) {
    Component* raw = c.get();
    // The owner and class info are set and the component is stored before awake runs, since its
    // hooks may use all three.
    raw->gameObject_ = this;
    raw->info_ = &info;
    components_.push_back(std::move(c));
    raw->awakeAndEnable();
}

void GameObject::awakeComponents() {
    std::vector<Handle<Component>> comps;
    // An awake that adds a component can reallocate components_, so the live vector is not walked
    // while hooks run.
    for (auto& c : components_) comps.emplace_back(c.get());
    for (auto& h : comps)
        if (Component* c = h.get()) c->awakeAndEnable();
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    updateActivation();
}

// Brings activeInHierarchy of this subtree in line with its flags, calling awake,
// onEnable and onDisable on the way. Children are walked from a snapshot of
// handles, since a callback may re-parent or destroy them.
void GameObject::updateActivation() {
    bool should = activeSelf_ && !isTemplate_ && (parent_ ? parent_->activeInHierarchy_ : true);
    // A child's state depends on this one's, so no change here means none below: switching off a
    // child of an inactive parent calls no hooks.
    if (should == activeInHierarchy_) return;
    // Stored before the hooks, because awakeAndEnable tests it.
    activeInHierarchy_ = should;
    if (should) {
        awakeComponents();
    } else {
        for (auto& c : components_) {
            // Routines of disabled components stop as well, and all of them before the first
            // onDisable.
            world_.stopRoutines(c.get(), nullptr);
        }
        std::vector<Handle<Component>> comps;
        for (auto& c : components_) comps.emplace_back(c.get());
        for (auto& h : comps) {
            Component* c = h.get();
            // Tests enableCalled_ rather than enabled_, so a component whose onEnable has not run
            // gets no onDisable.
            if (c && c->enableCalled_) {
                c->enableCalled_ = false;
                c->onDisable();
            }
        }
    }
    std::vector<Handle<GameObject>> kids;
    for (GameObject* c : children_) kids.emplace_back(c);
    // A child that a hook moved elsewhere is skipped; setParent has already updated it under its
    // new parent.
    for (auto& k : kids)
        if (GameObject* c = k.get(); c && c->parent_ == this) c->updateActivation();
}

int GameObject::sendMessage(const std::string& method, const MethodArg& arg) {
    std::vector<Handle<Component>> comps;
    for (auto& c : components_) comps.emplace_back(c.get());
    int received = 0;
    for (auto& h : comps) {
        Component* c = h.get();
        if (!c || c->destroyQueued_) continue;
        // Disabled components and inactive objects receive messages too. The count includes a
        // component whose method refused the argument.
        if (c->classInfo().method(method)) {
            c->callMethod(method, arg);
            ++received;
        }
    }
    return received;
}

int GameObject::broadcastMessage(const std::string& method, const MethodArg& arg) {
    int n = sendMessage(method, arg);
    // Taken after this object's own methods ran, so children they added are reached as well.
    std::vector<Handle<GameObject>> kids;
    for (GameObject* c : children_) kids.emplace_back(c);
    for (auto& k : kids)
        if (GameObject* c = k.get()) n += c->broadcastMessage(method, arg);
    return n;
}

}  // namespace eng
