#pragma once
// A real HTTP or HTTPS server on a free loopback port, for the tests of
// downloads and of the remote configuration. Handlers run on its threads.
#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace testsupport {

// A certificate authority and a server certificate for 127.0.0.1 and
// localhost signed by it, written as PEM files into `dir`.
struct TestCertificates {
    std::filesystem::path caCert, serverCert, serverKey;
    static TestCertificates make(const std::filesystem::path& dir);
};

class LocalServer {
public:
    LocalServer();                                    // plain HTTP
    explicit LocalServer(const TestCertificates& tls);  // HTTPS
    ~LocalServer();

    httplib::Server& routes() { return *server_; }
    // Binds and starts answering; returns "http(s)://127.0.0.1:<port>".
    std::string start();
    std::string base() const { return base_; }
    void stop();

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string scheme_ = "http";
    std::string base_;
};

}  // namespace testsupport
