/*
 * Creates requests and decides whether they may reach the network. get() and post() fill in a
 * request and hand it to start(), which either fails it on the spot or passes it to launch() to
 * run in the background.
 */
#include "platform/net/WebRequest.h"

#include <cctype>

namespace eng {

namespace {

bool isWebAddress(const std::string& url) {
    auto startsWith = [&](const char* prefix) {
        const std::string p(prefix);
        if (url.size() <= p.size()) return false;
        for (std::size_t i = 0; i < p.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return startsWith("https://") || startsWith("http://");
}

}  // namespace

WebRequestOptions& WebRequest::defaults() {
    static WebRequestOptions options;
    return options;
}

WebRequest::WebRequest(std::string url, WebRequestOptions options)
    : url_(std::move(url)), options_(std::move(options)) {}

WebRequest::~WebRequest() = default;

std::shared_ptr<WebRequest> WebRequest::get(std::string url, WebRequestOptions options) {
    return start(std::make_shared<WebRequest>(std::move(url), std::move(options)));
}

std::shared_ptr<WebRequest> WebRequest::post(std::string url, std::string body, std::string contentType,
                                             WebRequestOptions options) {
    auto request = std::make_shared<WebRequest>(std::move(url), std::move(options));
    // The post fields are set before start(), because the transfer may read them as soon as it is
    // launched.
    request->post_ = true;
    request->postBody_ = std::move(body);
    request->contentType_ = std::move(contentType);
    return start(std::move(request));
}

std::shared_ptr<WebRequest> WebRequest::start(std::shared_ptr<WebRequest> request) {
    if (!isWebAddress(request->url_)) {
        // The caller still gets a request, already completed with an error, so bad addresses need
        // no separate handling.
        request->error_ = "not a web address: '" + request->url_ + "'";
        request->complete();
        return request;
    }
    launch(request);
    return request;
}

}  // namespace eng
