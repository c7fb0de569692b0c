/*
 * Runs requests through the page's script instead of threads. launch() files the request under a
 * new id and starts the fetch; the script later calls truckgame_fetch_done() with that id, and
 * finish() copies the result out of the script's record and completes the request. The live() map
 * keeps requests alive meanwhile, and an id missing from it means the request is already settled.
 */
#include "platform/net/WebRequest.h"

#include <emscripten.h>

#include <map>

namespace eng {

namespace {

// slice() copies the post body out of the module's memory, so the fetch does not depend on the C++
// buffer staying in place.
EM_JS(void, truckgame_fetch_start, (int id, const char* url, int post, const char* body, int bodySize,
                                     const char* contentType, double connectMs, double transferMs, double maxBytes), {
    var bytes = HEAPU8.slice(body, body + bodySize);
    truckgameFetch.start(id, UTF8ToString(url), post !== 0, bytes, UTF8ToString(contentType), connectMs, transferMs,
                         maxBytes);
});
EM_JS(int, truckgame_fetch_status, (int id), { return truckgameFetch.live[id].status; });
EM_JS(int, truckgame_fetch_error_size, (int id), { return lengthBytesUTF8(truckgameFetch.live[id].error); });
EM_JS(void, truckgame_fetch_error, (int id, char* out, int size), {
    stringToUTF8(truckgameFetch.live[id].error, out, size);
});
EM_JS(int, truckgame_fetch_body_size, (int id), { return truckgameFetch.live[id].body.length; });
EM_JS(void, truckgame_fetch_body, (int id, char* out), { HEAPU8.set(truckgameFetch.live[id].body, out); });
EM_JS(void, truckgame_fetch_forget, (int id), { delete truckgameFetch.live[id]; });
EM_JS(void, truckgame_fetch_cancel, (int id), { truckgameFetch.cancel(id); });

}  // namespace

// Requests the page is still fetching, by the id the script side knows them by.
// Everything here runs on the page's one thread.
struct WebRequestRunner {
    static std::map<int, std::shared_ptr<WebRequest>>& live() {
        static std::map<int, std::shared_ptr<WebRequest>> requests;
        return requests;
    }

    static void finish(int id) {
        auto it = live().find(id);
        // A notice for an id that cancelAll() has already taken is ignored.
        if (it == live().end()) return;
        // Taken out of the map before completing, so this local reference keeps the request alive
        // until the end.
        std::shared_ptr<WebRequest> request = std::move(it->second);
        live().erase(it);
        request->status_ = truckgame_fetch_status(id);
        // The extra byte is for the terminator stringToUTF8 writes. A 9-byte message uses a
        // 10-byte buffer and is cut back to 9.
        std::string error(std::size_t(truckgame_fetch_error_size(id)) + 1, '\0');
        truckgame_fetch_error(id, error.data(), int(error.size()));
        error.resize(error.size() - 1);
        request->error_ = std::move(error);
        request->body_.resize(std::size_t(truckgame_fetch_body_size(id)));
        if (!request->body_.empty()) truckgame_fetch_body(id, request->body_.data());
        // The script's record may go only after status, error and body have been copied from it.
        truckgame_fetch_forget(id);
        request->complete();
    }
};

void WebRequest::launch(const std::shared_ptr<WebRequest>& request) {
    static int nextId = 1;
    const int id = nextId++;
    // Registered before the fetch starts, so that finish() can find the request however soon the
    // script reports back.
    WebRequestRunner::live()[id] = request;
    const WebRequestOptions& o = request->options_;
    truckgame_fetch_start(id, request->url_.c_str(), request->post_ ? 1 : 0, request->postBody_.data(),
                          int(request->postBody_.size()), request->contentType_.c_str(), double(o.connectTimeoutMs),
                          double(o.transferTimeoutMs), double(o.maxBytes));
}

void WebRequest::cancelAll() {
    // The map is emptied before any request is cancelled, so a late notice finds nothing and no
    // request completes twice.
    auto requests = std::move(WebRequestRunner::live());
    WebRequestRunner::live().clear();
    for (auto& [id, request] : requests) {
        truckgame_fetch_cancel(id);
        request->error_ = "cancelled";
        request->complete();
    }
}

}  // namespace eng

// Exported under its plain C name and kept by the linker, because only script calls it.
extern "C" EMSCRIPTEN_KEEPALIVE void truckgame_fetch_done(int id) { eng::WebRequestRunner::finish(id); }
