/*
 * Each co_await here leaves a note on the routine's promise: the kind of wait plus the frame,
 * deadline, predicate, operation or reference it depends on. await_suspend returns void, so
 * control then goes back to whoever resumed the routine, and World::runRoutines reads the note
 * later to decide when to go on.
 */
#include "platform/core/Routine.h"

#include <exception>

#include "platform/core/Time.h"
#include "platform/app/Log.h"

namespace eng {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the exception in flight to sort it by type. Since it ends here, the coroutine
        // moves on to its final suspend point and is swept as done.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("routine ") + (record ? record->name : "?") + " stopped by an exception: " + e.what());
    } catch (...) {
        Log::error(std::string("routine ") + (record ? record->name : "?") + " stopped by an unknown exception");
    }
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Frame;
    h.promise().frame = Time::frameCount();
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::GameTime;
    // Takes the raw frame time, not Time::time(), which yields fixedTime inside a fixed step;
    // runRoutines compares against this same field.
    h.promise().until = Time::state().time + seconds;
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::RealTime;
    h.promise().until = Time::unscaledTime() + seconds;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Until;
    h.promise().predicate = predicate;
}

void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Async;
    h.promise().async = operation;
}

void WaitRoutine::await_suspend(Routine::Handle h) const {
    h.promise().wait = WaitKind::Routine;
    h.promise().waitFor = ref;
}

}  // namespace eng
