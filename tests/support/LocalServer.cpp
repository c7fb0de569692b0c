/*
 * Makes short-lived TLS credentials and runs an httplib server on a loopback port.
 * TestCertificates::make() writes PEM files whose paths the HTTPS constructor takes. start() binds
 * on the caller's thread, listens on a second one and returns once the server is running; stop(),
 * which the destructor also calls, ends that thread.
 */
#include "support/LocalServer.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace testsupport {

namespace {

// Leaves the certificate unsigned and without an issuer; the caller sets both and frees it.
X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
    X509* cert = X509_new();
    // The version field counts from zero, so 2 means X.509 v3, which extensions need.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                               0);
    return cert;
}

void addExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("test certificate: bad extension");
    // X509_add_ext stores a copy, so the extension built here is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

void writeCert(const std::filesystem::path& path, X509* cert) {
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) throw std::runtime_error("cannot write " + path.string());
    PEM_write_X509(f, cert);
    std::fclose(f);
}

}  // namespace

TestCertificates TestCertificates::make(const std::filesystem::path& dir) {
    EVP_PKEY* caKey = EVP_EC_gen("P-256");  // quick to make, even under the sanitizers
    EVP_PKEY* serverKey = EVP_EC_gen("P-256");
    X509* ca = newCertificate(caKey, "truckgame test CA", 1);
    // The authority is its own issuer, which makes it the root a client can be told to trust.
    X509_set_issuer_name(ca, X509_get_subject_name(ca));
    addExtension(ca, ca, NID_basic_constraints, "critical,CA:TRUE");
    addExtension(ca, ca, NID_key_usage, "critical,keyCertSign,cRLSign");
    X509_sign(ca, caKey, EVP_sha256());

    X509* server = newCertificate(serverKey, "127.0.0.1", 2);
    X509_set_issuer_name(server, X509_get_subject_name(ca));
    addExtension(server, ca, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    addExtension(server, ca, NID_ext_key_usage, "serverAuth");
    // Signed last, with the authority's key: the signature covers the names and extensions set
    // above.
    X509_sign(server, caKey, EVP_sha256());

    TestCertificates out{dir / "ca.pem", dir / "server.pem", dir / "server-key.pem"};
    writeCert(out.caCert, ca);
    writeCert(out.serverCert, server);
    FILE* f = std::fopen(out.serverKey.c_str(), "w");
    PEM_write_PrivateKey(f, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    X509_free(server);
    X509_free(ca);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
    return out;
}

LocalServer::LocalServer() : server_(std::make_unique<httplib::Server>()) {}

LocalServer::LocalServer(const TestCertificates& tls)
    : server_(std::make_unique<httplib::SSLServer>(tls.serverCert.c_str(), tls.serverKey.c_str())),
      scheme_("https") {}

LocalServer::~LocalServer() { stop(); }

std::string LocalServer::start() {
    // Binding before the thread starts makes the port known here and lets a failure throw to the
    // caller.
    const int port = server_->bind_to_any_port("127.0.0.1");
    if (port <= 0) throw std::runtime_error("local server: no free port");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    base_ = scheme_ + "://127.0.0.1:" + std::to_string(port);
    return base_;
}

void LocalServer::stop() {
    // Not joinable before start() or after an earlier stop(), so repeated calls do nothing.
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

}  // namespace testsupport
