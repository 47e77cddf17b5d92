/*
 * Runs a scripted server on the loopback interface: one thread accepts connections and gives each
 * one it keeps to a worker thread, which completes the TLS handshake if there is one and runs the
 * script on a ServerConnection. Sockets are non-blocking, so reads and writes are tried first and
 * sleep in waitFd() when the kernel or OpenSSL has to wait. Received bytes gather in buffered_,
 * from which requests are cut. The acceptor and the workers watch the same stopping_ flag, which
 * stop() sets before it joins them. The http helpers build answers for a script to send.
 */
#include "support/LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <stdexcept>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;
// Longest single sleep, and so roughly how long a wait can outlast a call to stop().
constexpr auto kSlice = 20ms;

// Waits for the events in slices, so a stopping server is noticed quickly.
bool waitFd(int fd, short events, Clock::time_point deadline, const std::atomic<bool>& stopping) {
    while (!stopping.load()) {
        const auto now = Clock::now();
        if (now >= deadline) return false;
        const auto slice = std::min<Clock::duration>(kSlice, deadline - now);
        pollfd p{fd, events, 0};
        // The cast drops fractions of a millisecond, hence the extra one: with 0.4 ms left poll
        // gets 1, not 0, which would spin until the deadline. A full slice becomes 21.
        const int n = ::poll(&p, 1, static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slice).count()) + 1);
        // Errors and hang-ups count as ready too; the caller's next read or write reports them.
        if (n > 0) return true;
        if (n < 0 && errno != EINTR) return false;
    }
    return false;
}

// Changes ASCII letters only, whatever the locale, so "Content-Length" is stored under the key
// readRequest() looks up.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

// --- ServerConnection ---------------------------------------------------------

ServerConnection::ServerConnection(int fd, SSL* ssl, const std::atomic<bool>& stopping, std::chrono::milliseconds timeout)
    : fd_(fd), ssl_(ssl), stopping_(stopping), timeout_(timeout) {}

ServerConnection::~ServerConnection() { close(); }

// Clears each handle as it goes, so a script may close early and the destructor's call then does
// nothing. SSL_free leaves the descriptor open, because SSL_set_fd does not pass on its ownership.
void ServerConnection::close() {
    if (ssl_) {
        SSL_free(ssl_);
        ssl_ = nullptr;
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

// Returns after the first successful read, however small, so callers loop until they have enough.
// The time-out restarts with each call and therefore limits silence, not the length of a whole
// request.
bool ServerConnection::fill() {
    if (fd_ < 0) return false;
    const auto deadline = Clock::now() + timeout_;
    char chunk[16384];
    for (;;) {
        if (ssl_) {
            const int n = SSL_read(ssl_, chunk, sizeof chunk);
            if (n > 0) {
                buffered_.append(chunk, static_cast<std::size_t>(n));
                return true;
            }
            const int error = SSL_get_error(ssl_, n);
            if (error == SSL_ERROR_WANT_READ) {
                if (!waitFd(fd_, POLLIN, deadline, stopping_)) return false;
                continue;
            }
            // TLS may have to send protocol data of its own before it can go on reading.
            if (error == SSL_ERROR_WANT_WRITE) {
                if (!waitFd(fd_, POLLOUT, deadline, stopping_)) return false;
                continue;
            }
            // SSL_get_error also looks at the thread's error queue, so an entry left behind could
            // distort a later result.
            ERR_clear_error();
            return false;
        }
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffered_.append(chunk, static_cast<std::size_t>(n));
            return true;
        }
        if (n == 0) return false;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
        if (!waitFd(fd_, POLLIN, deadline, stopping_)) return false;
    }
}

// Works on offsets into buffered_ and erases only when the request is complete. Bytes of a
// following request stay for the next call, and after a failure the partial input is still there
// for readToEnd().
std::optional<ServerConnection::Request> ServerConnection::readRequest() {
    std::size_t headEnd;
    while ((headEnd = buffered_.find("\r\n\r\n")) == std::string::npos)
        if (!fill()) return std::nullopt;
    Request request;
    const std::string head = buffered_.substr(0, headEnd + 4);
    std::size_t consumed = headEnd + 4;

    const auto firstEnd = head.find("\r\n");
    const std::string first = head.substr(0, firstEnd);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the two characters from 4.
    const auto sp1 = first.find(' ');
    const auto sp2 = first.find(' ', sp1 + 1);
    request.method = first.substr(0, sp1);
    request.path = first.substr(sp1 + 1, sp2 - sp1 - 1);
    // The head keeps its closing blank line, so the last header also finds its line end, exactly
    // at headEnd. A repeated header name overwrites the earlier value.
    for (std::size_t at = firstEnd + 2; at < headEnd;) {
        const auto end = head.find("\r\n", at);
        const std::string line = head.substr(at, end - at);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            const auto valueStart = line.find_first_not_of(' ', colon + 1);
            request.headers[lower(line.substr(0, colon))] =
                valueStart == std::string::npos ? "" : line.substr(valueStart);
        }
        at = end + 2;
    }

    // Reads until the given number of bytes lies beyond consumed, which is captured by reference
    // and so moves with the parsing.
    const auto need = [&](std::size_t bytes) {
        while (buffered_.size() < consumed + bytes)
            if (!fill()) return false;
        return true;
    };
    if (request.headers["transfer-encoding"] == "chunked") {
        for (;;) {
            std::size_t lineEnd;
            while ((lineEnd = buffered_.find("\r\n", consumed)) == std::string::npos)
                if (!fill()) return std::nullopt;
            // The size is hexadecimal, and stoul stops at a ';', which skips chunk extensions.
            // Text without a number makes it throw out of this method.
            const std::size_t size = std::stoul(buffered_.substr(consumed, lineEnd - consumed), nullptr, 16);
            consumed = lineEnd + 2;
            // The two extra bytes are the line end after the data. For "5\r\nhello\r\n" consumed
            // goes from 0 to 3, seven bytes are needed, five are kept and consumed ends at 10. The
            // closing chunk of size 0 takes the same path.
            if (!need(size + 2)) return std::nullopt;
            request.body.append(buffered_, consumed, size);
            consumed += size + 2;
            if (size == 0) break;
        }
    } else if (const auto it = request.headers.find("content-length"); it != request.headers.end()) {
        const std::size_t size = std::stoul(it->second);
        if (!need(size)) return std::nullopt;
        request.body = buffered_.substr(consumed, size);
        consumed += size;
    }
    request.raw = buffered_.substr(0, consumed);
    buffered_.erase(0, consumed);
    return request;
}

// Includes whatever earlier calls left in the buffer, and leaves it empty.
std::string ServerConnection::readToEnd() {
    while (fill()) {
    }
    std::string all;
    all.swap(buffered_);
    return all;
}

// The deadline is renewed after every piece written, so a slow peer that keeps reading is not cut
// off; one that takes nothing for a whole time-out is.
bool ServerConnection::send(std::string_view bytes) {
    if (fd_ < 0) return false;
    auto deadline = Clock::now() + timeout_;
    while (!bytes.empty()) {
        if (ssl_) {
            // SSL_write takes an int length, so one call is limited to 1 MiB.
            const int n = SSL_write(ssl_, bytes.data(), static_cast<int>(std::min<std::size_t>(bytes.size(), 1 << 20)));
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
                deadline = Clock::now() + timeout_;
                continue;
            }
            const int error = SSL_get_error(ssl_, n);
            const short events = error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
            if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) || !waitFd(fd_, events, deadline, stopping_)) {
                ERR_clear_error();
                return false;
            }
            continue;
        }
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE and by default
        // end the whole test process.
        const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            deadline = Clock::now() + timeout_;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFd(fd_, POLLOUT, deadline, stopping_)) continue;
        return false;
    }
    return true;
}

void ServerConnection::idle(std::chrono::milliseconds duration) {
    const auto deadline = Clock::now() + duration;
    while (!stopping_.load() && Clock::now() < deadline) std::this_thread::sleep_for(kSlice);
}

// --- LoopbackServer -----------------------------------------------------------

LoopbackServer::LoopbackServer(Script script) : LoopbackServer(std::move(script), Options{}) {}

// A constructor that throws does not get its destructor run, so each failure path frees the
// context and socket itself. The thread starts last, when the members it reads are set.
LoopbackServer::LoopbackServer(Script script, Options options) : script_(std::move(script)), options_(std::move(options)) {
    if (options_.tls) {
        ctx_ = SSL_CTX_new(TLS_server_method());
        if (!ctx_ || SSL_CTX_use_certificate_file(ctx_, options_.tls->cert.c_str(), SSL_FILETYPE_PEM) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx_, options_.tls->key.c_str(), SSL_FILETYPE_PEM) != 1) {
            if (ctx_) SSL_CTX_free(ctx_);
            throw std::runtime_error("LoopbackServer: cannot load the TLS certificate");
        }
        // Partial writes let SSL_write report progress after each record, which send() needs to
        // advance and renew its deadline.
        SSL_CTX_set_mode(ctx_, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    }
    // Non-blocking, so accept4 cannot hang when a client vanishes between poll and accept.
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(options_.port);
    socklen_t length = sizeof address;
    const int reuse = 1;
    // Lets a restarted server take its fixed port again while old connections linger in TIME_WAIT.
    if (listenFd_ >= 0 && options_.port != 0) ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 || ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (listenFd_ >= 0) ::close(listenFd_);
        if (ctx_) SSL_CTX_free(ctx_);
        throw std::runtime_error("LoopbackServer: cannot listen on 127.0.0.1");
    }
    // With port 0 the system picked the number, and getsockname has written it into address.
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stop();
    if (ctx_) SSL_CTX_free(ctx_);
}

std::string LoopbackServer::url(std::string_view path) const {
    return std::string(options_.tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// May be called again, as the destructor does: by then nothing is left to join or close. A script
// must not call it, since it would wait for its own thread.
void LoopbackServer::stop() {
    stopping_.store(true);
    // The acceptor ends first, so no worker can be added after the list is taken.
    if (acceptor_.joinable()) acceptor_.join();
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        workers.swap(workers_);
    }
    for (auto& worker : workers) worker.join();
    if (listenFd_ >= 0) {
        ::close(listenFd_);
        listenFd_ = -1;
    }
}

void LoopbackServer::acceptLoop() {
    while (!stopping_.load()) {
        // The hour only fills the deadline parameter; when it passes, the loop waits again.
        if (!waitFd(listenFd_, POLLIN, Clock::now() + 1h, stopping_)) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        // The count does not go down when a connection ends, so the limit covers the server's
        // lifetime. With 16, the 17th client is accepted and closed at once, and connections()
        // leaves it out.
        if (accepted_.load() >= options_.maxConnections) {
            ::close(fd);
            continue;
        }
        ++accepted_;
        // Sends small writes at once, so the pieces a script sends are not held back to be merged.
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        std::lock_guard<std::mutex> guard(mutex_);
        workers_.emplace_back([this, fd] { serve(fd); });
    }
}

// Owns the descriptor until the ServerConnection takes it over together with the TLS object; a
// failed handshake has to release both here.
void LoopbackServer::serve(int fd) {
    SSL* ssl = nullptr;
    if (ctx_ && !options_.stallHandshake) {
        ssl = SSL_new(ctx_);
        SSL_set_fd(ssl, fd);
        // One deadline covers the whole handshake, not each step.
        const auto deadline = Clock::now() + options_.timeout;
        for (;;) {
            const int n = SSL_accept(ssl);
            if (n == 1) break;
            const int error = SSL_get_error(ssl, n);
            const short events = error == SSL_ERROR_WANT_WRITE ? POLLOUT : POLLIN;
            if ((error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) || !waitFd(fd, events, deadline, stopping_)) {
                // A client that refused our certificate, or gave up.
                ERR_clear_error();
                SSL_free(ssl);
                ::close(fd);
                return;
            }
        }
    }
    ServerConnection connection(fd, ssl, stopping_, options_.timeout);
    if (ctx_ && options_.stallHandshake) {
        connection.idle(options_.timeout);
        return;
    }
    // An exception leaving a thread function would terminate the process.
    try {
        script_(connection);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "LoopbackServer: script failed: %s\n", e.what());
    }
}

namespace http {

// Extra headers must be whole lines, each ending in "\r\n", because the blank line follows them
// directly.
std::string sized(std::string_view body, std::string_view extraHeaders, int status) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    out += extraHeaders;
    out += "\r\n";
    out += body;
    return out;
}

// Sizes are written in hexadecimal, so 16 bytes give "10". An empty chunk in the list would read
// as the end of the body.
std::string chunked(const std::vector<std::string>& chunks, std::string_view extraHeaders) {
    std::string out = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n";
    out += extraHeaders;
    out += "\r\n";
    char size[32];
    for (const auto& chunk : chunks) {
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        out += size;
        out += chunk;
        out += "\r\n";
    }
    out += "0\r\n\r\n";
    return out;
}

} // namespace http

} // namespace support
