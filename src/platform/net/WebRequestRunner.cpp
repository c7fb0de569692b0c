/*
 * Runs each request as a blocking libcurl transfer on its own thread. launch() prepares curl once
 * and gives the request to a single process-wide runner, whose thread calls run() to fill in the
 * result and then complete(). Finished threads are joined when the next request starts, and the
 * rest in stopAll(), at cancelAll() or at process exit. The mutex guards the job list only; the
 * result fields rely on complete() being the last step.
 */
#include "platform/net/WebRequest.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <vector>

namespace eng {

// Owns the download threads, so that none outlives the process's statics.
struct WebRequestRunner {
    struct Job {
        std::thread thread;
        std::shared_ptr<WebRequest> request;
    };
    std::mutex mutex;
    std::vector<Job> jobs;

    static WebRequestRunner& instance() {
        static WebRequestRunner runner;
        return runner;
    }
    ~WebRequestRunner() { stopAll(); }

    void start(const std::shared_ptr<WebRequest>& request) {
        std::lock_guard lock(mutex);
        reapFinished();
        // The thread's lambda holds its own reference, so the request outlives a caller that drops
        // it early.
        jobs.push_back({std::thread([request] { request->run(); }), request});
    }
    void reapFinished() {
        for (auto it = jobs.begin(); it != jobs.end();) {
            // The join is short, because complete() is the last thing run() does. Threads still
            // transferring are left alone, so starting a request does not wait for them.
            if (it->request->isDone()) {
                it->thread.join();
                it = jobs.erase(it);
            } else {
                ++it;
            }
        }
    }
    void stopAll() {
        std::vector<Job> all;
        {
            std::lock_guard lock(mutex);
            // The list is taken out under the lock and joined outside it, so the mutex is not held
            // while waiting for transfers to stop.
            all.swap(jobs);
        }
        // All requests are flagged before the first join, so they wind down together instead of
        // one after another.
        for (Job& j : all) j.request->cancelled_ = true;
        for (Job& j : all) j.thread.join();
    }
};

void WebRequest::cancelAll() { WebRequestRunner::instance().stopAll(); }

void WebRequest::launch(const std::shared_ptr<WebRequest>& request) {
    static std::once_flag curlReady;
    // Global initialisation must happen once and before any transfer thread uses curl.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    WebRequestRunner::instance().start(request);
}

namespace {

struct Sink {
    std::string* body;
    std::size_t limit;
    bool overflow = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // A body of exactly the limit is accepted. With a limit of 100 and 90 bytes held, a chunk of
    // 10 fits and one of 11 stops the transfer.
    if (sink->body->size() + n > sink->limit) {
        sink->overflow = true;
        return 0;  // makes curl stop with a write error
    }
    sink->body->append(data, n);
    return n;
}

// Curl calls this regularly during a transfer, and a nonzero return aborts it. This is how
// cancelled_, set on another thread, reaches a blocking call.
int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(user)->load() ? 1 : 0;
}

}  // namespace

void WebRequest::run() {
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "the download could not be started";
        complete();
        return;
    }
    char message[CURL_ERROR_SIZE] = {};
    Sink sink{&body_, options_.maxBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    // Keeps curl from using signals for timeouts, which is needed when transfers run on several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, post_ ? 0L : 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, options_.transferTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Curl skips the progress callback by default, and cancelling would then have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancelled_);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "truckgame");
    curl_slist* headers = nullptr;
    if (post_) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // Curl keeps this pointer without copying, so postBody_ must stay unchanged until the
        // transfer ends. The explicit size allows zero bytes in the body.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, postBody_.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody_.size()));
        headers = curl_slist_append(headers, ("Content-Type: " + contentType_).c_str());
        // No "Expect: 100-continue" round trip for a small body.
        headers = curl_slist_append(headers, "Expect:");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    }

    const CURLcode code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    // Checked first, because curl itself reports an oversized body only as a generic write error.
    if (sink.overflow) {
        error_ = "response larger than " + std::to_string(options_.maxBytes) + " bytes";
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        error_ = "cancelled";
    } else if (code != CURLE_OK) {
        error_ = message[0] ? message : curl_easy_strerror(code);
    } else if (status_ >= 400) {
        error_ = "HTTP/1.1 " + std::to_string(status_);
    }
    // A failed request exposes no partial or error-page body, though status_ is kept.
    if (!error_.empty()) body_.clear();
    curl_easy_cleanup(curl);
    // The header list must outlive the transfer, so it is freed only now.
    curl_slist_free_all(headers);
    // Comes last, since a waiting reader may use the results as soon as the request counts as
    // done.
    complete();
}

}  // namespace eng
