/*
 * Steps a world by fixed frame times and checks when delayed calls and routines run, stop or get
 * dropped. The helper components count, record or change a stage number, so each test compares
 * those values with the time that has passed. Delayed calls name their method by string, which
 * works only for methods registered through ENG_COMPONENT, while routines are started from the
 * coroutine itself. Delays follow the game clock, so time scale and frame length decide the
 * expected counts.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/app/Log.h"

using namespace eng;

namespace {

class Caller : public Component {
public:
    int ticks = 0;
    int pings = 0;
    std::vector<double> tickTimes;
    void Tick() {
        ++ticks;
        tickTimes.push_back(Time::time());
    }
    void Ping() { ++pings; }
    void ScheduleNow() { invoke("Ping", 0); }
};

// Writes the name of each delayed call into one list shared by all of them.
class Recorder : public Component {
public:
    // One list serves every recorder and outlives each test, so a test has to clear it before
    // scheduling anything.
    static inline std::vector<std::string> calls;
    Handle<Caller> victim;
    void A() { calls.push_back(gameObject().name() + ".A"); }
    void B() { calls.push_back(gameObject().name() + ".B"); }
    void CancelVictim() {
        calls.push_back("cancel");
        victim->cancelInvoke();
    }
};

class Waiter : public Component {
public:
    int stage = 0;
    Routine gameWait(float s) {
        stage = 1;
        co_await WaitSeconds{s};
        stage = 2;
    }
    Routine realWait(float s) {
        stage = 1;
        co_await WaitRealSeconds{s};
        stage = 2;
    }
    // Never finishes by itself. The stage goes up once at the start and once for each resume, so
    // it counts steps until something outside stops the routine.
    Routine frameByFrame() {
        for (;;) {
            ++stage;
            co_await NextFrame{};
        }
    }
    // Leaves the stage at 0 until the child has finished, so 100 can only mean the wait is over.
    Routine parent(RoutineRef child) {
        co_await child;
        stage = 100;
    }
};

}  // namespace

// The strings given here are the ones invoke() looks up. Waiter registers none because its
// routines are started directly.
ENG_COMPONENT(Caller) { r.method("Tick", &Caller::Tick).method("Ping", &Caller::Ping); }
ENG_COMPONENT(Waiter) {}
ENG_COMPONENT(Recorder) { r.method("A", &Recorder::A).method("B", &Recorder::B).method("CancelVictim", &Recorder::CancelVictim); }

TEST_F(CoreTest, DelayOfZeroDefersToTheNextFlushPoint) {
    auto* c = world.createObject("c")->addComponent<Caller>();
    c->invoke("Ping", 0);
    EXPECT_EQ(c->pings, 0);  // never at once
    EXPECT_TRUE(c->isInvoking("Ping"));
    frames(1);
    EXPECT_EQ(c->pings, 1);
    EXPECT_FALSE(c->isInvoking("Ping"));
}

TEST_F(CoreTest, DelayedCallWaitsGameTimeAndRepeats) {
    auto* c = world.createObject("c")->addComponent<Caller>();
    c->invoke("Ping", 0.5f);
    c->invokeRepeating("Tick", 0.1f, 0.25f);
    frames(29);  // 0.483 s
    EXPECT_EQ(c->pings, 0);
    // The 30th frame brings the clock to 0.5 s, where Ping is due. Ticks were due at 0.1 and 0.35,
    // and the next is due at 0.6.
    frames(1);
    EXPECT_EQ(c->pings, 1);
    EXPECT_EQ(c->ticks, 2);  // 0.1, 0.35

    Time::setTimeScale(0.0f);
    frames(120);
    EXPECT_EQ(c->ticks, 2);  // time scale 0: repeating calls stand still
    Time::setTimeScale(1.0f);
    // The clock stood at 0.5 s through the pause. Fifteen frames take it to 0.75 s, past the tick
    // due at 0.6 but short of the one at 0.85, so exactly one is added.
    frames(15);
    EXPECT_EQ(c->ticks, 3);
    c->cancelInvoke("Tick");
    frames(60);
    EXPECT_EQ(c->ticks, 3);
}

TEST_F(CoreTest, DelayedCallsKeepRunningWhileInactiveAndDieWithTheComponent) {
    GameObject* o = world.createObject("c");
    auto* c = o->addComponent<Caller>();
    c->invoke("Ping", 0.1f);
    o->setActive(false);
    // Ten frames are about 0.167 s, enough for the 0.1 s delay. Deactivating the object stops its
    // routines but not its delayed calls.
    frames(10);
    EXPECT_EQ(c->pings, 1);
    c->invoke("Ping", 0.1f);
    world.destroy(o);
    frames(10);  // must not call into the destroyed component
    EXPECT_EQ(world.pendingCallCount(), 0u);
}

TEST_F(CoreTest, UnknownDelayedMethodIsLoggedNotCrashing) {
    auto* c = world.createObject("caller")->addComponent<Caller>();
    Log::Capture cap;
    c->invoke("NoSuchMethod", 0);
    frames(1);
    EXPECT_TRUE(cap.contains(LogLevel::Error, "NoSuchMethod")) << cap.dump();
}

TEST_F(CoreTest, RoutineWaitingGameSecondsStandsStillAtTimeScaleZeroButRealSecondsDoNot) {
    auto* g = world.createObject("g")->addComponent<Waiter>();
    auto* r = world.createObject("r")->addComponent<Waiter>();
    g->startRoutine(g->gameWait(0.5f));
    r->startRoutine(r->realWait(0.5f));
    EXPECT_EQ(g->stage, 1);  // the first step runs at once
    Time::setTimeScale(0.0f);
    frames(60);
    EXPECT_EQ(g->stage, 1);
    EXPECT_EQ(r->stage, 2);
    Time::setTimeScale(1.0f);
    // The paused second counts for nothing, so the full 0.5 s is still to wait. 29 frames give
    // 0.483 s, and two more give about 0.517 s, which leaves a margin for rounding.
    frames(29);
    EXPECT_EQ(g->stage, 1);
    frames(2);
    EXPECT_EQ(g->stage, 2);
}

TEST_F(CoreTest, RoutinesStopWhenTheirObjectIsDeactivated) {
    GameObject* o = world.createObject("o");
    auto* w = o->addComponent<Waiter>();
    RoutineRef ref = w->startRoutine(w->frameByFrame());
    frames(3);
    // One step at the start plus one in each of three frames makes 4.
    EXPECT_EQ(w->stage, 4);
    o->setActive(false);
    EXPECT_FALSE(ref.running());
    o->setActive(true);
    frames(3);
    EXPECT_EQ(w->stage, 4);  // not restarted
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

TEST_F(CoreTest, RoutineWaitsForAnotherRoutine) {
    auto* a = world.createObject("a")->addComponent<Waiter>();
    auto* b = world.createObject("b")->addComponent<Waiter>();
    RoutineRef child = a->startRoutine(a->gameWait(0.2f));
    b->startRoutine(b->parent(child));
    // Six frames are 0.1 s, half of the child's 0.2 s wait. Eight more make about 0.233 s, by when
    // the child has ended and the parent has resumed.
    frames(6);
    EXPECT_EQ(b->stage, 0);
    frames(8);
    EXPECT_EQ(a->stage, 2);
    EXPECT_EQ(b->stage, 100);
}

TEST_F(CoreTest, PendingDelayedCallToADestroyedTargetIsDropped) {
    static Handle<Caller> published;
    GameObject* o = world.createObject("o");
    published = o->addComponent<Caller>();
    published->invokeRepeating("Tick", 0, 0.1f);
    frames(2);
    world.destroy(o);
    // Half a second would hold several repeats at 0.1 s. The handle must read as empty, and the
    // repeating call must leave the queue instead of staying there without a target.
    frames(30);
    EXPECT_FALSE(published);
    EXPECT_EQ(world.pendingCallCount(), 0u);
}

// Binary fractions of a second below keep the game clock exact, so "due" and "now" can be equal.

TEST_F(CoreTest, CallsDueAtTheSameMomentRunInSchedulingOrder) {
    Recorder::calls.clear();
    auto* x = world.createObject("x")->addComponent<Recorder>();
    auto* y = world.createObject("y")->addComponent<Recorder>();
    y->invoke("B", 0.25f);
    x->invoke("B", 0.25f);
    y->invoke("A", 0.25f);
    x->invoke("A", 0.125f);  // earlier due goes first whatever its place
    // One frame makes all four calls due in the same flush. x.A goes first because 0.125 is
    // earlier; the three due at 0.25 keep the order of their invoke() calls, not the order in
    // which the objects were created.
    frames(1, 0.25f);
    EXPECT_EQ(Recorder::calls, (std::vector<std::string>{"x.A", "y.B", "x.B", "y.A"}));
}

TEST_F(CoreTest, CallDueExactlyAtTheFrameTimeRunsThatFrame) {
    auto* c = world.createObject("c")->addComponent<Caller>();
    c->invoke("Ping", 0.5f);
    c->invokeRepeating("Tick", 0.25f, 0.25f);
    frames(1, 0.25f);
    EXPECT_EQ(c->pings, 0);
    EXPECT_EQ(c->ticks, 1);
    frames(1, 0.25f);
    EXPECT_EQ(c->pings, 1);
    EXPECT_EQ(c->ticks, 2);
}

TEST_F(CoreTest, CallCancelledEarlierInTheSameFlushDoesNotRun) {
    for (bool repeating : {true, false}) {
        Recorder::calls.clear();
        GameObject* o = world.createObject("o");
        auto* canceller = o->addComponent<Recorder>();
        auto* victim = world.createObject("victim")->addComponent<Caller>();
        canceller->victim = victim;
        // Scheduled before the victim's call with the same due time, so it runs first in the
        // flush. The victim's call is already due by then and must still be dropped.
        canceller->invoke("CancelVictim", 0.25f);
        if (repeating) victim->invokeRepeating("Tick", 0.25f, 0.25f);
        else victim->invoke("Tick", 0.25f);
        frames(4, 0.25f);
        EXPECT_EQ(victim->ticks, 0) << (repeating ? "repeating" : "one-off");
        EXPECT_EQ(Recorder::calls, std::vector<std::string>{"cancel"});
        EXPECT_FALSE(victim->isInvoking());
        // Both objects go before the next pass, so the one-off case starts without leftovers from
        // the repeating one.
        world.destroy(o);
        world.destroy(&victim->gameObject());
        frames(1);
    }
}

TEST_F(CoreTest, RepeatingCallSkipsRepeatsMissedInALongFrame) {
    auto* c = world.createObject("c")->addComponent<Caller>();
    c->invokeRepeating("Tick", 0.125f, 0.125f);
    frames(1, 0.3125f);  // due at 0.125 and 0.25: one call, not two
    EXPECT_EQ(c->ticks, 1);
    frames(1, 0.015625f);  // no burst to catch up
    EXPECT_EQ(c->ticks, 1);
    // 0.3125 + 0.015625 + 0.046875 = 0.375, the next multiple of 0.125. The late call did not
    // shift the rate to 0.3125 + 0.125.
    frames(1, 0.046875f);  // back on its rate: 0.375
    EXPECT_EQ(c->ticks, 2);
    // Tick() records the clock of the frame it ran in, so the first entry is 0.3125 and not the
    // due time 0.125.
    EXPECT_EQ(c->tickTimes, (std::vector<double>{0.3125, 0.375}));
}
