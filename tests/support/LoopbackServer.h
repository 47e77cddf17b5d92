#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace support {

using namespace std::chrono_literals;

// One accepted connection as a script sees it.  Every wait is bounded by the
// connection's time-out and ends early when the server stops.
class ServerConnection {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;  // names in lower case
        std::string body;                             // de-chunked
        std::string raw;                              // every byte as received
    };

    ServerConnection(int fd, SSL* ssl, const std::atomic<bool>& stopping, std::chrono::milliseconds timeout);
    ~ServerConnection();
    ServerConnection(const ServerConnection&) = delete;
    ServerConnection& operator=(const ServerConnection&) = delete;

    // Reads one request (head and body, sized or chunked).  Nothing when the
    // peer closed, the time-out passed or the server stops.
    std::optional<Request> readRequest();
    // Reads until the peer closes (or the time-out); the raw bytes.
    std::string readToEnd();
    // Writes everything; false when the peer is gone.
    bool send(std::string_view bytes);
    // Sits idle for the duration or until the server stops.
    void idle(std::chrono::milliseconds duration);
    // Closes at once (no TLS close_notify, like a dropped connection).
    void close();

private:
    bool fill();  // appends to buffered_; false on end, time-out or stop

    int fd_;
    SSL* ssl_;
    const std::atomic<bool>& stopping_;
    std::chrono::milliseconds timeout_;
    std::string buffered_;
};

// A server on 127.0.0.1 with an ephemeral port, plain or TLS, running one
// script per accepted connection (each on its own thread, at most
// maxConnections of them).  Stopped and joined by its destructor.
class LoopbackServer {
public:
    using Script = std::function<void(ServerConnection&)>;
    struct Tls {
        std::filesystem::path cert;
        std::filesystem::path key;
    };
    struct Options {
        std::optional<Tls> tls;
        int maxConnections = 16;
        std::chrono::milliseconds timeout = 10s;
        // Accept TCP but never answer the TLS handshake.
        bool stallHandshake = false;
        // 0: an ephemeral port (tests); a fixed one for the dev services.
        std::uint16_t port = 0;
    };

    explicit LoopbackServer(Script script);
    LoopbackServer(Script script, Options options);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    [[nodiscard]] std::uint16_t port() const { return port_; }
    // "http://127.0.0.1:<port>" + path ("https" for a TLS server).
    [[nodiscard]] std::string url(std::string_view path = "/") const;
    [[nodiscard]] int connections() const { return accepted_.load(); }
    void stop();

private:
    void acceptLoop();
    void serve(int fd);

    Script script_;
    Options options_;
    SSL_CTX* ctx_ = nullptr;
    int listenFd_ = -1;
    std::uint16_t port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> accepted_{0};
    std::mutex mutex_;
    std::vector<std::thread> workers_;
    std::thread acceptor_;
};

// Answers for scripts.
namespace http {
std::string sized(std::string_view body, std::string_view extraHeaders = "", int status = 200);
std::string chunked(const std::vector<std::string>& chunks, std::string_view extraHeaders = "");
} // namespace http

} // namespace support
