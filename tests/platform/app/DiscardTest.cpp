#include "platform/app/Discard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

using eng::Discard;

namespace {

// Notes where and whether it was freed; moved-from ones say nothing.
struct Tracer {
    std::atomic<int>* freed;
    std::atomic<std::thread::id>* where;
    explicit Tracer(std::atomic<int>* f, std::atomic<std::thread::id>* w) : freed(f), where(w) {}
    Tracer(Tracer&& o) noexcept : freed(o.freed), where(o.where) { o.freed = nullptr; }
    ~Tracer() {
        if (!freed) return;
        where->store(std::this_thread::get_id());
        ++*freed;
    }
};

}  // namespace

TEST(DiscardTest, FreesOnAnotherThreadAndNeverWhileAHoldIsOpen) {
    std::atomic<int> freed{0};
    std::atomic<std::thread::id> where{};
    Discard::later(Tracer(&freed, &where));
    Discard::drain();
    EXPECT_EQ(freed.load(), 1);
    EXPECT_NE(where.load(), std::this_thread::get_id());

    {
        Discard::Hold outer;
        {
            Discard::Hold inner;
            Discard::later(Tracer(&freed, &where));
            Discard::later(std::vector<int>(1000, 7));
        }
        // The worker would have had ample time; the outer hold still keeps it waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(freed.load(), 1);
    }
    Discard::drain();
    EXPECT_EQ(freed.load(), 2);
}
