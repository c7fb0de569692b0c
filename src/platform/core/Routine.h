#pragma once
// Resumable routines as C++20 coroutines. A routine belongs to a component, is
// stepped once per frame by the world, stands still while its wait is pending,
// and stops when its object is deactivated or its component destroyed.
//
//   eng::Routine Crane::lower() {
//       co_await eng::WaitSeconds{1.0f};     // game time: stands still at time scale 0
//       co_await eng::WaitRealSeconds{0.5f}; // unscaled
//       co_await eng::NextFrame{};
//       co_await startRoutine(other());      // waits for another routine
//   }
#include <atomic>
#include <coroutine>
#include <functional>
#include <memory>
#include <string>

namespace eng {

class Component;

// Something that finishes in the background (a download); a routine may wait for it.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    void complete() { done_.store(true, std::memory_order_release); }

private:
    std::atomic<bool> done_{false};
};

struct RoutineRecord;

// Weak reference to a started routine; reads as finished once it ended or was stopped.
class RoutineRef {
public:
    RoutineRef() = default;
    explicit RoutineRef(std::weak_ptr<RoutineRecord> r) : record_(std::move(r)) {}
    bool running() const;
    bool valid() const { return !record_.expired(); }
    std::shared_ptr<RoutineRecord> lock() const { return record_.lock(); }

private:
    std::weak_ptr<RoutineRecord> record_;
};

enum class WaitKind { None, Frame, GameTime, RealTime, Routine, Async, Until };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double until = 0;
        uint64_t frame = 0;
        RoutineRef waitFor;
        std::shared_ptr<AsyncOperation> async;
        std::function<bool()> predicate;
        RoutineRecord* record = nullptr;  // set when started

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    Handle handle_;
};

// Book-keeping of one running routine, owned by the world's routine runner.
struct RoutineRecord {
    uint64_t id = 0;
    Component* owner = nullptr;  // cleared when the owner goes; the runner checks liveness
    Routine::Handle handle;
    bool done = false;
    bool killed = false;
    std::string name;
};

inline bool RoutineRef::running() const {
    auto r = record_.lock();
    return r && !r->done && !r->killed;
}

// ---- awaitables ----

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFor {
    std::shared_ptr<AsyncOperation> operation;
    bool await_ready() const { return !operation || operation->isDone(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRoutine {
    RoutineRef ref;
    bool await_ready() const { return !ref.running(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

inline WaitRoutine operator co_await(RoutineRef r) { return WaitRoutine{std::move(r)}; }
inline WaitFor operator co_await(std::shared_ptr<AsyncOperation> op) { return WaitFor{std::move(op)}; }

}  // namespace eng
