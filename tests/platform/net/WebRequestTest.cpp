/*
 * Runs real downloads against a small local server and checks what a request reports for success,
 * HTTP errors, refused addresses, certificates, timeouts and size limits. Most tests start a
 * request with get, poll until it is done and only then read ok, body and error. The last one
 * awaits the request in a routine while the world is stepped. Routes are added before start, which
 * returns the base address for the requests.
 */
#include "platform/net/WebRequest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "support/LocalServer.h"
#include "support/TempDir.h"

using testsupport::LocalServer;
using testsupport::TestCertificates;

namespace {

// Polls every 2 ms and gives up after the given seconds, so a request that never ends fails its
// test instead of hanging the run.
bool finishes(const std::shared_ptr<eng::WebRequest>& r, double seconds = 30) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!r->isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return r->isDone();
}

class TempDir {
public:
    TempDir() {
        path = testsupport::makeTempDir("web");
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

}  // namespace

TEST(WebRequest, ReportsBodyAndHttpErrorsFromARealServer) {
    LocalServer server;
    server.routes().Get("/doc.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<GameData/>", "text/xml");
    });
    server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/doc.xml");
    });
    const std::string base = server.start();

    struct Case {
        std::string path;
        bool ok;
        std::string body;
        std::string error;
    };
    // /moved must end with the target's body, which shows the redirect was followed. /missing.xml
    // has no route, and its 404 must arrive as the error text with an empty body.
    for (const Case& c : {Case{"/doc.xml", true, "<GameData/>", ""}, Case{"/moved", true, "<GameData/>", ""},
                          Case{"/missing.xml", false, "", "HTTP/1.1 404"}}) {
        auto r = eng::WebRequest::get(base + c.path);
        ASSERT_TRUE(finishes(r)) << c.path;
        EXPECT_EQ(r->ok(), c.ok) << c.path << ": " << r->error();
        EXPECT_EQ(r->body(), c.body) << c.path;
        if (!c.ok) EXPECT_EQ(r->error(), c.error) << c.path;
    }
}

TEST(WebRequest, RefusesWhatIsNotAWebAddressWithoutTouchingTheNetwork) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "", "javascript:alert(1)", "https://"}) {
        auto r = eng::WebRequest::get(url);
        ASSERT_TRUE(finishes(r, 5)) << url;
        EXPECT_FALSE(r->ok()) << url;
    }
}

TEST(WebRequest, RedirectToAnotherSchemeIsNotFollowed) {
    LocalServer server;
    server.routes().Get("/evil", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "file:///etc/passwd");
    });
    auto r = eng::WebRequest::get(server.start() + "/evil");
    ASSERT_TRUE(finishes(r));
    EXPECT_FALSE(r->ok());
    // An account file holds a root: entry, so finding one would mean the local file had been read.
    EXPECT_EQ(r->body().find("root:"), std::string::npos);
}

TEST(WebRequest, SelfSignedHostIsRefusedUnlessItsAuthorityIsGiven) {
    // Declared before the server, so the certificate files are still there while the server is
    // being torn down.
    TempDir dir;
    const TestCertificates certs = TestCertificates::make(dir.path);
    LocalServer server(certs);
    server.routes().Get("/doc.xml", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("<games/>", "text/xml");
    });
    const std::string base = server.start();
    ASSERT_EQ(base.rfind("https://", 0), 0u);

    auto refused = eng::WebRequest::get(base + "/doc.xml");
    ASSERT_TRUE(finishes(refused));
    EXPECT_FALSE(refused->ok());
    EXPECT_TRUE(refused->body().empty());

    eng::WebRequestOptions trusted;
    trusted.caFile = certs.caCert.string();
    auto accepted = eng::WebRequest::get(base + "/doc.xml", trusted);
    ASSERT_TRUE(finishes(accepted));
    EXPECT_TRUE(accepted->ok()) << accepted->error();
    EXPECT_EQ(accepted->body(), "<games/>");

    // The certificate names 127.0.0.1 and localhost only.
    auto wrongName = eng::WebRequest::get("https://127.0.0.2:" + base.substr(base.rfind(':') + 1) + "/doc.xml",
                                          trusted);
    // The port is taken from behind the last colon of the base address, so only the host differs
    // from the accepted request.
    ASSERT_TRUE(finishes(wrongName));
    EXPECT_FALSE(wrongName->ok());
}

TEST(WebRequest, HungHostIsDroppedAtTheTransferLimit) {
    std::atomic<bool> release{false};  // outlives the server's handler threads
    LocalServer server;
    server.routes().Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        // The handler waits at most 500 x 10 ms, about 5 s, so it ends even if release is never
        // set.
        for (int i = 0; i < 500 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("late", "text/plain");
    });
    const std::string base = server.start();
    eng::WebRequestOptions quick;
    quick.transferTimeoutMs = 300;
    const auto began = std::chrono::steady_clock::now();
    auto r = eng::WebRequest::get(base + "/hang", quick);
    // 4 s is less than the handler's 5 s, so the late answer cannot be what ends the request.
    ASSERT_TRUE(finishes(r, 4));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Lets the handler return now rather than sleep out its 5 s.
    release = true;
    EXPECT_FALSE(r->ok());
    EXPECT_LT(took, 3.0);
}

TEST(WebRequest, OversizedBodyIsRefused) {
    LocalServer server;
    server.routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    eng::WebRequestOptions small;
    // The server sends 4096 bytes; the body must come back empty, not cut to the first 1024.
    small.maxBytes = 1024;
    auto r = eng::WebRequest::get(server.start() + "/big", small);
    ASSERT_TRUE(finishes(r));
    EXPECT_FALSE(r->ok());
    EXPECT_TRUE(r->body().empty());
}

namespace {

class Fetcher : public eng::Component {
public:
    std::string url;
    std::string got;
    // A default id belongs to no thread, so the final comparison fails if the routine never
    // resumes.
    std::thread::id resumedOn;
    eng::Routine fetch() {
        auto r = eng::WebRequest::get(url);
        eng::WaitFor download{r};
        co_await download;
        resumedOn = std::this_thread::get_id();
        // A failed download also leaves text here, which ends the stepping loop and shows the
        // reason in the failed check.
        got = r->ok() ? r->body() : "error: " + r->error();
    }
};

}  // namespace

TEST(WebRequest, RoutineWaitsInTheBackgroundAndResumesOnTheMainThread) {
    // A static initialiser runs once per process, so repeating the test does not register the
    // class again.
    static const bool registered = [] {
        eng::ClassBuilder<Fetcher>("WebRequestTestFetcher");
        return true;
    }();
    (void)registered;
    LocalServer server;
    server.routes().Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        res.set_content("done", "text/plain");
    });
    const std::string base = server.start();
    eng::World world;
    auto* f = world.createObject("Fetcher")->addComponent<Fetcher>();
    f->url = base + "/slow";
    f->startRoutine(f->fetch());
    int frames = 0;
    // The sleep gives 1000 frames at least 2 s of real time, well beyond the server's 100 ms
    // delay.
    for (; frames < 1000 && f->got.empty(); ++frames) {
        world.step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(f->got, "done");
    EXPECT_EQ(f->resumedOn, std::this_thread::get_id());
    EXPECT_GT(frames, 1);  // the frames went on while the download ran
}
