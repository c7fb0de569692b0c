/*
 * Frees handed-over objects on one background thread, started by the first hand-over. Callers push
 * items onto a queue guarded by a mutex, and the worker takes them off one by one while no hold is
 * open. At exit the worker empties the queue, and from then on hand-overs are freed by the caller.
 */
#include "platform/app/Discard.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace eng {

namespace {

// Set once the worker is gone at exit; later hand-overs are freed where they are.
bool gWorkerGone = false;

class Worker {
public:
    ~Worker() {
        gWorkerGone = true;
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // What is still queued is freed before the process goes on exiting.
        if (thread_.joinable()) thread_.join();
    }

    // The thread is attempted once only. If it could not start, each item is freed on the calling
    // thread, after unlocking so that other callers are not blocked meanwhile.
    void queue(std::unique_ptr<Discard::Item> item) {
        std::unique_lock lock(mutex_);
        if (!started_) {
            started_ = true;
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had: free it here, as before.
            }
        }
        if (!thread_.joinable()) {
            lock.unlock();
            item.reset();
            return;
        }
        items_.push_back(std::move(item));
        wake_.notify_all();
    }

    void hold(int change) {
        {
            std::lock_guard lock(mutex_);
            holds_ += change;
        }
        if (change < 0) wake_.notify_all();
    }

    void drain() {
        std::unique_lock lock(mutex_);
        // An empty queue is not enough: the last item may already be taken off but still be in the
        // middle of its destructor, which busy_ shows.
        idle_.wait(lock, [this] { return items_.empty() && !busy_; });
    }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // Stopping overrides open holds, so exit cannot hang on one. The thread returns only
            // once the queue is empty as well.
            wake_.wait(lock, [this] { return stopping_ || (!items_.empty() && holds_ == 0); });
            if (items_.empty()) return;
            std::unique_ptr<Discard::Item> item = std::move(items_.front());
            items_.pop_front();
            busy_ = true;
            lock.unlock();
            // Freed without the lock, so a slow destructor does not block queue(), and one that
            // hands over more data does not deadlock.
            item.reset();
            lock.lock();
            busy_ = false;
            if (items_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::unique_ptr<Discard::Item>> items_;
    std::thread thread_;
    int holds_ = 0;
    bool started_ = false;
    bool stopping_ = false;
    bool busy_ = false;
};

Worker& worker() {
    // Created on first use; its destructor runs at exit and joins the thread.
    static Worker w;
    return w;
}

}  // namespace

void Discard::queue(std::unique_ptr<Item> item) {
    if (gWorkerGone) return;  // item is freed here
    worker().queue(std::move(item));
}

void Discard::drain() {
    if (!gWorkerGone) worker().drain();
}

Discard::Hold::Hold() {
    if (!gWorkerGone) worker().hold(+1);
}

Discard::Hold::~Hold() {
    if (!gWorkerGone) worker().hold(-1);
}

}  // namespace eng
