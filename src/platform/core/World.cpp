/*
 * Keeps the objects, modules, delayed calls and routines of a running scene and drives them
 * through step(). A step advances the clock, runs pending starts, then the fixed steps, Update and
 * LateUpdate, each followed by its module hook, and after that delayed calls, routines, queued
 * destruction, the scene switch hook and rendering. destroy() only queues, and flushDestruction
 * does the work late in the step through destroyNow. Callbacks may add or remove things at nearly
 * any point, so loops work on copies, handles or fixed counts, and entries are marked first and
 * removed later.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/app/Log.h"

namespace eng {

World::World() {
    current_ = this;
}

World::~World() {
    // Tear down without callbacks into half-destroyed modules: objects first, then modules.
    std::vector<GameObject*> all(roots_.begin(), roots_.end());
    // Templates are kept out of roots_, so they are added here. The loop needs this copy because
    // destroyNow edits both lists.
    for (GameObject* t : templates_) all.push_back(t);
    for (GameObject* o : all)
        if (objects_.count(o)) destroyNow(o);
    for (auto& r : routines_)
        if (r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    routines_.clear();
    modules_.clear();
    // A world created later may have taken over as the current one, and then it must stay.
    if (current_ == this) current_ = nullptr;
}

// ---------------------------------------------------------------- objects

GameObject* World::createObject(std::string name, GameObject* parent) {
    auto* o = new GameObject(*this, std::move(name));
    objects_.insert(o);
    if (parent) {
        o->parent_ = parent;
        // A child created under a template counts as one too, which keeps markActive from
        // activating it.
        o->isTemplate_ = parent->isTemplate_;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    o->updateActivation();
    return o;
}

void World::addRoot(GameObject* o) {
    // The searches and unloadSceneObjects walk roots_, so staying out of it hides templates from
    // them.
    if (o->isTemplate_) return;
    if (std::find(roots_.begin(), roots_.end(), o) == roots_.end()) roots_.push_back(o);
}

void World::removeRoot(GameObject* o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end()); }

void World::registerTemplate(GameObject* o) {
    removeRoot(o);
    o->isTemplate_ = true;
    templates_.push_back(o);
    o->updateActivation();
}

void World::destroy(GameObject* object, float delay) {
    if (!object || object->destroyQueued_) return;
    // Only an immediate request sets the flag. After destroy(o, 5) a plain destroy(o) still gets
    // through, and the later entry finds its handle empty.
    if (delay <= 0) object->destroyQueued_ = true;
    destroyQueue_.push_back({Handle<GameObject>(object), {}, Time::state().time + std::max(delay, 0.0f)});
}

void World::destroy(Component* component) {
    if (!component || component->destroyQueued_) return;
    component->destroyQueued_ = true;
    destroyQueue_.push_back({{}, Handle<Component>(component), Time::state().time});
}

void World::setDontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    GameObject* root = object;
    while (root->parent_) root = root->parent_;
    // The flag goes on the topmost ancestor because unloadSceneObjects looks at roots alone, so
    // the whole tree survives, not just this object.
    root->dontDestroyOnLoad_ = true;
}

void World::destroyImmediate(GameObject* object) {
    if (object && objects_.count(object)) destroyNow(object);
}

void World::deactivateForDestroy(GameObject* object) {
    // onDisable for what is still enabled, then onDestroy for every awoken component, children first.
    if (object->activeInHierarchy_) {
        object->activeSelf_ = false;
        object->updateActivation();
    }
}

void World::destroyNow(GameObject* object) {
    // Set before any callback runs, so a destroy() of this same object from inside one returns at
    // once.
    object->destroyQueued_ = true;
    deactivateForDestroy(object);
    // Each child removes itself from children_ as it goes, so the loop needs a copy. The objects_
    // check covers a child that a sibling's onDestroy has already destroyed.
    std::vector<GameObject*> kids = object->children_;
    for (GameObject* c : kids)
        if (objects_.count(c)) destroyNow(c);
    for (auto& c : object->components_) {
        if (c->awoken_) {
            // Cleared before the callback so that onDestroy cannot run twice for one component.
            c->awoken_ = false;
            c->onDestroy();
        }
    }
    // A separate pass after all the onDestroy calls, so delayed calls they scheduled on this
    // object's components are cancelled as well.
    for (auto& c : object->components_) componentDestroyedNow(c.get());
    if (object->parent_) {
        auto& s = object->parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), object), s.end());
    } else {
        removeRoot(object);
        templates_.erase(std::remove(templates_.begin(), templates_.end(), object), templates_.end());
    }
    // Later checks with objects_.count() compare the address only, so the entry must be gone once
    // the object is deleted.
    objects_.erase(object);
    delete object;
}

void World::destroyComponentNow(Component* c) {
    GameObject* owner = c->gameObject_;
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
    }
    if (c->awoken_) {
        c->awoken_ = false;
        c->onDestroy();
    }
    componentDestroyedNow(c);
    auto& list = owner->components_;
    // Looked up only now, since the callbacks above may have changed the component list. The erase
    // comes last because the list owns the component.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

namespace {
constexpr UpdateList kUpdateLists[] = {UpdateList::FixedUpdate, UpdateList::Update, UpdateList::LateUpdate};

bool wantsList(const ClassInfo& info, UpdateList which) {
    switch (which) {
        case UpdateList::FixedUpdate: return info.hasFixedUpdate;
        case UpdateList::Update: return info.hasUpdate;
        case UpdateList::LateUpdate: return info.hasLateUpdate;
    }
    return false;
}
}  // namespace

void World::componentActivated(Component* c) {
    for (UpdateList which : kUpdateLists) {
        size_t& slot = c->listSlot_[static_cast<size_t>(which)];
        // SIZE_MAX means not in that list. A component that is disabled and enabled again keeps
        // its slot and is not added twice; runList skips it while it is disabled.
        if (slot != SIZE_MAX || !wantsList(c->classInfo(), which)) continue;
        slot = list(which).items.size();
        list(which).items.push_back(c);
    }
    if (!c->started_ && !c->inStartQueue_) {
        c->inStartQueue_ = true;
        startQueue_.emplace_back(c);
    }
}

void World::componentDestroyedNow(Component* c) {
    for (UpdateList which : kUpdateLists) {
        size_t& slot = c->listSlot_[static_cast<size_t>(which)];
        if (slot == SIZE_MAX) continue;
        // The slot is emptied, not erased, because runList may be walking this list by index and
        // the other components rely on their stored slots. compactList closes the gap later.
        list(which).items[slot] = nullptr;
        list(which).dirty = true;
        slot = SIZE_MAX;
    }
    cancelCalls(c, nullptr);
    stopRoutines(c, nullptr);
}

GameObject* World::instantiate(const GameObject& original, Vec3 position, Quat rotation, GameObject* parent) {
    // The copy is attached to its parent first, so that the world position and rotation set next
    // are converted into that parent's space.
    GameObject* copy = instantiate(original, parent);
    if (copy) {
        copy->transform().setPosition(position);
        copy->transform().setRotation(rotation);
    }
    return copy;
}

GameObject* World::findActive(GameObject* root, std::string_view name) const {
    // An inactive object hides its whole subtree from the search.
    if (!root->activeInHierarchy_) return nullptr;
    if (root->name_ == name) return root;
    for (GameObject* c : root->children_)
        if (GameObject* f = findActive(c, name)) return f;
    return nullptr;
}

namespace {
// The first active object, depth first, whose own name is `first` and under which `rest` resolves.
GameObject* findPathUnder(GameObject* o, std::string_view first, std::string_view rest) {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == first) {
        GameObject* f = rest.empty() ? o : o->find(rest);
        if (f && f->activeInHierarchy()) return f;
    }
    // A name match whose rest does not resolve does not end the search: if the outer A of A/A/B
    // has no B to offer, the inner A is tried next.
    for (GameObject* c : o->children())
        if (GameObject* f = findPathUnder(c, first, rest)) return f;
    return nullptr;
}
}  // namespace

// "/A/B" starts at a root; "A/B" is a B under an A anywhere in the scene.
GameObject* World::find(std::string_view nameOrPath) const {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view p = nameOrPath;
        const bool anchored = p.front() == '/';
        if (anchored) p.remove_prefix(1);
        // "/A/B/C" becomes first "A" and rest "B/C". "/A" has no further slash, so rest is empty
        // and the root itself is the result.
        size_t slash = p.find('/');
        std::string_view first = p.substr(0, slash);
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        for (GameObject* r : roots_) {
            if (anchored) {
                if (r->name_ != first || !r->activeInHierarchy_) continue;
                GameObject* f = rest.empty() ? r : r->find(rest);
                if (f && f->activeInHierarchy_) return f;
            } else if (GameObject* f = findPathUnder(r, first, rest)) {
                return f;
            }
        }
        return nullptr;
    }
    for (GameObject* r : roots_)
        if (GameObject* f = findActive(r, nameOrPath)) return f;
    return nullptr;
}

namespace {
void collectTag(GameObject* o, std::string_view tag, std::vector<GameObject*>& out, bool firstOnly) {
    // With firstOnly set, a filled result makes every remaining call return at once, so the walk
    // ends soon after the first match.
    if (!o->activeInHierarchy() || (firstOnly && !out.empty())) return;
    if (o->tag() == tag) out.push_back(o);
    for (GameObject* c : o->children()) collectTag(c, tag, out, firstOnly);
}
}  // namespace

GameObject* World::findWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_) {
        collectTag(r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* r : roots_) collectTag(r, tag, out, false);
    return out;
}

// Works in two phases: all objects are marked active first and awakened afterwards, so an awake
// callback already sees the other loaded objects as active. activeFlags runs parallel to roots and
// must be at least as long.
void World::activateLoaded(const std::vector<GameObject*>& roots, const std::vector<bool>& activeFlags) {
    std::vector<GameObject*> order;
    for (size_t i = 0; i < roots.size(); ++i) {
        roots[i]->activeSelf_ = activeFlags[i];
        GameObject* parent = roots[i]->parent_;
        markActive(roots[i], parent ? parent->activeInHierarchy_ : true, order);
    }
    // Handles instead of pointers, because awakening one object may destroy another that is still
    // to come.
    std::vector<Handle<GameObject>> handles(order.begin(), order.end());
    for (auto& h : handles)
        if (GameObject* o = h.get()) o->awakeComponents();
}

void World::markActive(GameObject* o, bool parentActive, std::vector<GameObject*>& order) {
    bool active = parentActive && o->activeSelf() && !o->isTemplate();
    if (!active) return;
    o->activeInHierarchy_ = true;
    order.push_back(o);
    for (GameObject* c : o->children()) markActive(c, true, order);
}

void World::unloadSceneObjects(const std::vector<GameObject*>& keep) {
    // Modules hear of the unload while the objects still exist.
    for (auto& m : modules_) m->sceneUnloading(*this);
    // Collected first because destroyNow changes roots_. The objects_ check then skips a root that
    // an earlier onDestroy took along.
    std::vector<GameObject*> doomed;
    for (GameObject* r : roots_)
        if (!r->dontDestroyOnLoad_ && std::find(keep.begin(), keep.end(), r) == keep.end()) doomed.push_back(r);
    for (GameObject* o : doomed)
        if (objects_.count(o)) destroyNow(o);
}

// ---------------------------------------------------------------- frame

void World::step(float unscaledDelta) {
    TimeState& t = Time::state();
    unscaledDelta = std::clamp(unscaledDelta, 0.0f, 1.0f);
    t.frameCount++;
    t.unscaledDeltaTime = unscaledDelta;
    t.unscaledTime += unscaledDelta;
    // The cap applies to game time only. At scale 1 a frame of 0.5 s moves the unscaled clock by
    // 0.5 but game time by the default maximum of 1/3.
    float scaled = std::min(unscaledDelta, t.maximumDeltaTime) * t.timeScale;
    t.deltaTime = scaled;
    t.time += scaled;
    t.smoothDeltaTime = t.smoothDeltaTime * 0.8f + scaled * 0.2f;

    for (auto& m : modules_) m->frameBegin(*this);
    runStarts();

    // Fixed steps catch up with game time; none while the time scale is 0.
    t.fixedAccumulator += scaled;
    // With the defaults, (1/3) / 0.02 is about 16.7, so at most 17 fixed steps run in one frame.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime));
    int steps = 0;
    // Starting from an empty accumulator, a scaled delta of 0.05 gives two steps of 0.02 and
    // leaves about 0.01. The small tolerance keeps rounding from pushing a due step into the next
    // frame.
    while (t.fixedAccumulator >= t.fixedDeltaTime - 1e-7 && steps < maxSteps) {
        t.fixedAccumulator -= t.fixedDeltaTime;
        t.fixedTime += t.fixedDeltaTime;
        t.inFixedStep = true;
        runList(UpdateList::FixedUpdate);
        for (auto& m : modules_) m->fixedStep(*this);
        t.inFixedStep = false;
        ++steps;
    }
    // When the limit was reached, at most one step of backlog is kept; the rest is dropped so that
    // slow frames don't pile up ever more fixed steps.
    if (steps == maxSteps) t.fixedAccumulator = std::min(t.fixedAccumulator, static_cast<double>(t.fixedDeltaTime));

    runList(UpdateList::Update);
    for (auto& m : modules_) m->update(*this);
    runList(UpdateList::LateUpdate);
    for (auto& m : modules_) m->lateUpdate(*this);

    runDelayedCalls();
    runRoutines();
    flushDestruction();
    // By now no update list, delayed call or routine is being walked, and rendering has yet to
    // begin.
    if (sceneSwitchHook_) sceneSwitchHook_();
    for (auto& m : modules_) m->render(*this);
    for (auto& m : modules_) m->frameEnd(*this);
}

void World::runStarts() {
    // A start may create objects whose own start belongs to this frame too.
    for (int pass = 0; pass < 8 && !startQueue_.empty(); ++pass) {
        std::vector<Handle<Component>> queue;
        queue.swap(startQueue_);
        bool ranAny = false;
        for (auto& h : queue) {
            Component* c = h.get();
            if (!c || c->started_) continue;
            if (c->destroyQueued_ || !c->isActiveAndEnabled()) {
                startQueue_.push_back(h);  // starts when it is first enabled
                continue;
            }
            // Both flags change before start() runs, so a component that is disabled and enabled
            // again inside its own start is not queued a second time.
            c->started_ = true;
            c->inStartQueue_ = false;
            c->start();
            ranAny = true;
        }
        // Only waiting components are left in the queue, and another pass would just put them
        // back.
        if (!ranAny) break;
    }
}

void World::runList(UpdateList which) {
    // Uses a reference and indexes rather than iterators, as an update may add components and make
    // the vector reallocate.
    auto& items = list(which).items;
    const size_t n = items.size();  // components added during the walk wait for their start
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (!c || !c->started_ || !c->enabled_ || c->destroyQueued_ || !c->gameObject_->activeInHierarchy_) continue;
        switch (which) {
            case UpdateList::FixedUpdate: c->fixedUpdate(); break;
            case UpdateList::Update: c->update(); break;
            case UpdateList::LateUpdate: c->lateUpdate(); break;
        }
    }
    if (list(which).dirty) compactList(which);
}

void World::compactList(UpdateList which) {
    auto& items = list(which).items;
    size_t out = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]) {
            // Each moved component must learn its new slot, or its destruction would empty someone
            // else's. From A, null, B, the B moves from slot 2 to 1.
            items[i]->listSlot_[static_cast<size_t>(which)] = out;
            items[out++] = items[i];
        }
    items.resize(out);
    list(which).dirty = false;
}

// ---------------------------------------------------------------- delayed calls

void World::scheduleCall(Component* target, const std::string& method, float delay, float rate) {
    DelayedCall call;
    call.target = target;
    call.method = method;
    // A negative delay counts as 0. Even then the call waits for runDelayedCalls and does not run
    // inside this method.
    call.due = Time::state().time + std::max(delay, 0.0f);
    call.rate = rate;
    call.seq = ++callSeq_;
    calls_.push_back(std::move(call));
}

void World::cancelCalls(const Component* target, const std::string* method) {
    // Sets a mark only, since this can be reached from a call that is being run; runDelayedCalls
    // erases the entries at its end. A null method name matches all calls of the target.
    for (auto& c : calls_)
        if (c.target.get() == target && (!method || c.method == *method)) c.cancelled = true;
}

bool World::hasCall(const Component* target, const std::string* method) const {
    // A one-shot call counts as fired while its method runs, so the method can ask this and
    // schedule itself anew. A repeating call still counts as pending.
    for (auto& c : calls_)
        if (!c.cancelled && !c.fired && c.target.get() == target && (!method || c.method == *method)) return true;
    return false;
}

size_t World::pendingCallCount() const {
    size_t n = 0;
    for (auto& c : calls_) n += c.cancelled || c.fired ? 0 : 1;
    return n;
}

void World::runDelayedCalls() {
    const double now = Time::state().time;
    const uint64_t lastSeq = callSeq_;  // calls scheduled while flushing wait for the next flush
    std::vector<size_t> due;
    for (size_t i = 0; i < calls_.size(); ++i)
        if (!calls_[i].cancelled && calls_[i].seq <= lastSeq && calls_[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [&](size_t a, size_t b) {
        // Calls due at the same time run in the order they were scheduled.
        return calls_[a].due != calls_[b].due ? calls_[a].due < calls_[b].due : calls_[a].seq < calls_[b].seq;
    });
    // Copy out first: a call may schedule more and grow the vector. A repeating call
    // runs once per flush; repeats missed in a long frame are skipped, not bunched.
    std::vector<DelayedCall> batch;
    for (size_t i : due) {
        DelayedCall& c = calls_[i];
        batch.push_back(c);
        if (c.rate > 0) {
            // Keeps the original rhythm: due at 1.0 with rate 0.5 and now 2.2, the call runs once
            // and is next due at 2.5.
            c.due += c.rate;
            while (c.due <= now) c.due += c.rate;
        } else {
            c.fired = true;
        }
    }
    for (auto& c : batch) {
        Component* target = c.target.get();
        if (!target) continue;
        // Cancelled by an earlier call of this batch?
        auto live = std::find_if(calls_.begin(), calls_.end(), [&](const DelayedCall& l) { return l.seq == c.seq; });
        // Cancelling marks the entry in calls_, not the copy in the batch, so the entry is found
        // again by its seq, which stays the same when indexes shift.
        if (live == calls_.end() || live->cancelled) continue;
        const MethodInfo* m = target->classInfo().method(c.method);
        if (!m) {
            Log::error("delayed call: " + target->className() + " on " + target->gameObject().path() +
                       " has no method named " + c.method);
            // Drops every call by this name on the target, so a repeating one doesn't log the same
            // error each time.
            cancelCalls(target, &c.method);
            continue;
        }
        m->invoke(target, {});
    }
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const DelayedCall& c) { return c.cancelled || c.fired || !c.target; }),
                 calls_.end());
}

// ---------------------------------------------------------------- routines

RoutineRef World::startRoutine(Component* owner, Routine routine, std::string name) {
    if (!routine) return {};
    // On this refusal the routine parameter still owns the coroutine and frees its frame on
    // return, before any of its body has run.
    if (!owner->gameObject().activeInHierarchy()) {
        Log::warning("routine " + (name.empty() ? std::string("(unnamed)") : name) + " of " + owner->className() +
                     " not started: " + owner->gameObject().path() + " is inactive");
        return {};
    }
    auto rec = std::make_shared<RoutineRecord>();
    rec->id = ++routineSeq_;
    rec->owner = owner;
    rec->handle = routine.release();
    rec->name = std::move(name);
    rec->handle.promise().record = rec.get();
    routines_.push_back(rec);
    RoutineRef ref(rec);
    // Runs the body up to its first real wait before the caller gets the reference back. A routine
    // that never waits is already finished by then, and the reference reads as not running.
    resumeRoutine(*rec);
    sweepRoutines();
    return ref;
}

void World::resumeRoutine(RoutineRecord& r) {
    auto& p = r.handle.promise();
    // Clears the old wait first, because the next co_await writes a new one during resume(). A
    // routine suspended without setting a wait is resumed at the next runRoutines.
    p.wait = WaitKind::None;
    p.predicate = nullptr;
    p.async.reset();
    // Routines can start others, so this is a depth and not a flag; while it is above 0,
    // sweepRoutines frees no frame.
    ++resumeDepth_;
    r.handle.resume();
    --resumeDepth_;
    // The handle can still be asked here because final_suspend suspends, which leaves the frame in
    // place until the sweep destroys it.
    if (r.handle.done()) r.done = true;
}

void World::stopRoutines(const Component* owner, const std::string* name) {
    bool any = false;
    for (auto& r : routines_)
        if (r->owner == owner && !r->done && (!name || r->name == *name)) {
            // Marking is enough to keep the routine from being resumed again, even when the sweep
            // has to wait because another routine is executing.
            r->killed = true;
            any = true;
        }
    if (any) sweepRoutines();
}

void World::stopRoutine(const RoutineRef& ref) {
    if (auto r = ref.lock()) {
        r->killed = true;
        sweepRoutines();
    }
}

size_t World::runningRoutineCount() const {
    size_t n = 0;
    for (auto& r : routines_) n += (!r->done && !r->killed) ? 1 : 0;
    return n;
}

// Frames are destroyed only when no routine is executing: a routine may stop
// itself (or its caller) by deactivating its own object.
void World::sweepRoutines() {
    if (resumeDepth_ > 0) return;
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](const std::shared_ptr<RoutineRecord>& r) {
        if (!(r->done || r->killed)) return false;
        if (r->handle) {
            r->handle.destroy();
            // runRoutines may still hold this record in its snapshot; the empty handle and the
            // done mark make it pass over the record.
            r->handle = {};
        }
        r->done = true;
        return true;
    });
    routines_.erase(it, routines_.end());
}

void World::runRoutines() {
    const TimeState& t = Time::state();
    // The snapshot keeps records alive through sweeps. Routines started during the walk have
    // already run to their first wait and are looked at again next frame.
    std::vector<std::shared_ptr<RoutineRecord>> snapshot = routines_;
    for (auto& r : snapshot) {
        if (r->done || r->killed || !r->handle) continue;
        auto& p = r->handle.promise();
        bool ready = false;
        switch (p.wait) {
            case WaitKind::None: ready = true; break;
            // A NextFrame awaited during frame 10 fails the test 10 > 10 at the end of that frame
            // and resumes in frame 11.
            case WaitKind::Frame: ready = t.frameCount > p.frame; break;
            case WaitKind::GameTime: ready = t.time >= p.until - 1e-9; break;
            case WaitKind::RealTime: ready = t.unscaledTime >= p.until - 1e-9; break;
            case WaitKind::Routine: ready = !p.waitFor.running(); break;
            case WaitKind::Async: ready = !p.async || p.async->isDone(); break;
            // An empty predicate counts as met here, although WaitUntil::await_ready suspends on
            // it, so it costs one wait and does not block for good.
            case WaitKind::Until: ready = !p.predicate || p.predicate(); break;
        }
        if (ready) resumeRoutine(*r);
    }
    sweepRoutines();
}

// ---------------------------------------------------------------- destruction

void World::flushDestruction() {
    const double now = Time::state().time;
    // Destroying may queue more (onDestroy destroying others); loop until quiet.
    for (int pass = 0; pass < 16; ++pass) {
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& d : destroyQueue_) (d.due <= now ? due : later).push_back(d);
        // The queue is exchanged before any callback runs, so new requests go into destroyQueue_
        // while the loop walks the local due list.
        destroyQueue_.swap(later);
        if (due.empty()) break;
        for (auto& d : due) {
            if (GameObject* o = d.object.get()) {
                if (objects_.count(o)) destroyNow(o);
            } else if (Component* c = d.component.get()) {
                destroyComponentNow(c);
            }
        }
    }
    for (UpdateList which : kUpdateLists)
        if (list(which).dirty) compactList(which);
}

}  // namespace eng
