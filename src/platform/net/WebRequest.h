#pragma once
// One HTTP(S) GET or POST, on libcurl on a background thread (in the browser,
// on the page's fetch, with no cookies sent). A routine waits for
// it and reads the result on the main thread once isDone() is true; nothing
// of the result is touched before then:
//     eng::WaitFor download{request};
//     co_await download;
// (a named awaitable: GCC 12 destroys a temporary in a co_await expression
// twice, which here would drop the request while its thread still runs).
//
// Certificates and host names are always verified; only http and https are
// spoken, also across redirects; connect and transfer limits make sure a
// hung host cannot hold the request (and its socket) for ever.
#include <atomic>
#include <memory>
#include <string>

#include "platform/core/Routine.h"

namespace eng {

struct WebRequestOptions {
    long connectTimeoutMs = 10000;
    long transferTimeoutMs = 30000;
    // Bodies above this are refused: a picture or a small document, never more.
    std::size_t maxBytes = 16u << 20;
    // Extra trust anchors (a PEM file); empty uses the system's store only.
    std::string caFile;
};

class WebRequest : public AsyncOperation {
public:
    // Starts the download at once. An address that is not http(s) fails
    // without touching the network.
    static std::shared_ptr<WebRequest> get(std::string url, WebRequestOptions options = defaults());
    // Posts `body` as `contentType`. Redirects are not followed: a post is
    // made to the address it was given or not at all.
    static std::shared_ptr<WebRequest> post(std::string url, std::string body, std::string contentType,
                                            WebRequestOptions options = defaults());

    // Process-wide defaults (the CA file given on the command line, say).
    static WebRequestOptions& defaults();
    // Stops every running request and waits for their threads; called at exit.
    static void cancelAll();

    const std::string& url() const { return url_; }
    // Valid once isDone().
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    long status() const { return status_; }
    const std::string& body() const { return body_; }

    WebRequest(std::string url, WebRequestOptions options);
    ~WebRequest() override;

private:
    friend struct WebRequestRunner;
    static std::shared_ptr<WebRequest> start(std::shared_ptr<WebRequest> request);
    // The desktop runs curl on a thread of its own; the browser hands the request
    // to fetch and hears back on the main thread.
    static void launch(const std::shared_ptr<WebRequest>& request);
    void run();

    std::string url_;
    WebRequestOptions options_;
    bool post_ = false;
    std::string postBody_;
    std::string contentType_;
    std::string body_;
    std::string error_;
    long status_ = 0;
    std::atomic<bool> cancelled_{false};
};

}  // namespace eng
