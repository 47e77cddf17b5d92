// Our HTTP client against libcurl on the same loopback servers: one 64 MiB
// download per iteration, and 1000 small requests on one kept-alive
// connection per iteration, plain and TLS.  The downloads also report the
// bytes each read from the connection brought (our device's read calls,
// curl's write callbacks, which it makes once per receive).
#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "net/HttpClient.h"
#include "net/certificates.h"
#include "net/sockstream.h"
#include "net/ssl_sockstream.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"
#include "support/TestCertificates.h"

#if __has_include(<curl/curl.h>)
#include <curl/curl.h>
// Set only if the curl header is found; without it the file still builds and registers just our
// own client's benchmarks.
#define EGG_HAVE_CURL 1
#endif

namespace {

using namespace std::chrono_literals;
using support::LoopbackServer;
using support::ServerConnection;

// 64 * 1048576 = 67108864 bytes; both the server's Content-Length and the clients' length checks
// use this value.
constexpr std::size_t kBigSize = 64u << 20;
constexpr int kRequests = 1000;
constexpr auto kTimeout = 20000ms;

// Built once on first use and then shared, so the server never spends time on filling the 64 MiB
// again.
const std::string& bigBody() {
    static const std::string body = [] {
        std::string b(kBigSize, '\0');
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<char>('a' + i % 26);
        return b;
    }();
    return body;
}

// Answers requests on one connection until no further request can be read or a send fails. Looping
// here is what lets the keep-alive runs send all their requests over a single connection.
void serve(ServerConnection& c) {
    static const std::string smallAnswer = support::http::sized(std::string(100, 's'), "Content-Type: text/plain\r\n");
    // The exact length tells the client where the body ends without the connection having to
    // close.
    static const std::string bigHead = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kBigSize) + "\r\n\r\n";
    while (auto request = c.readRequest()) {
        if (request->path == "/big") {
            if (!c.send(bigHead) || !c.send(bigBody())) return;
        } else if (!c.send(smallAnswer)) {
            return;
        }
    }
}

// Holds the plain and the TLS server, which run the same handler, along with the directory and
// certificate lookup that our client uses. The directory is declared first and so is destroyed
// after both servers.
struct Servers {
    support::TempDir writable;
    std::unique_ptr<LoopbackServer> plain;
    std::unique_ptr<LoopbackServer> tls;

    Servers() {
        const auto& pki = support::testCertificates();
        certificates::setLocations({
            [dir = writable.withSlash()] { return dir; },
            [&pki](const std::string& name) {
                if (name == "client.pem") return pki.clientPem.string();
                if (name == "cacert.pem") return pki.caCert.string();
                return std::string();
            },
        });
        LoopbackServer::Options options;
        // Each download iteration opens a new connection, so the limit is set far above what a run
        // will need.
        options.maxConnections = 1 << 20;
        options.timeout = kTimeout;
        plain = std::make_unique<LoopbackServer>(serve, options);
        // Set only after the plain server has been made from the same options, so that one stays
        // without TLS.
        options.tls = LoopbackServer::Tls{pki.localhost.cert, pki.localhost.key};
        tls = std::make_unique<LoopbackServer>(serve, options);
    }
    LoopbackServer& of(bool secure) { return secure ? *tls : *plain; }
};

// The servers start on the first call and are shared by all benchmarks. Callers fetch their URL
// before the timed loop, which keeps the start-up out of the results.
Servers& servers() {
    static Servers s;
    return s;
}

// Reads the body to its end in pieces of up to 64 KiB and returns its length; sgetn giving 0 ends
// the loop. The buffer is static, so it is allocated once but must not be used from two threads.
std::size_t drain(httpclient::HttpClient& client) {
    static std::vector<char> sink(1 << 16);
    std::size_t total = 0;
    while (const auto n = client.rdbuf()->sgetn(sink.data(), static_cast<std::streamsize>(sink.size())))
        total += static_cast<std::size_t>(n);
    return total;
}

// Puts the TLS device's counts into the plain device's type so that callers can treat both alike.
// The counts keep growing, so a caller takes them before and after its loop and subtracts.
sockstreambuf_device::ReadCounts readCounts(bool secure) {
    if (!secure) return sockstreambuf_device::readCounts();
    const auto counts = ssl_sockstreambuf_device::readCounts();
    return {counts.calls, counts.bytes};
}

void downloadOurs(benchmark::State& state, bool secure) {
    const std::string url = servers().of(secure).url("/big");
    const auto before = readCounts(secure);
    for (auto _ : state) {
        // A new client in each iteration means that connecting, and the TLS handshake if any, is
        // part of the measured time.
        httpclient::HttpClient client(httpclient::Method::GET, url, kTimeout, kTimeout, kTimeout, 1024);
        if (drain(client) != kBigSize) state.SkipWithError("short body");
    }
    const auto after = readCounts(secure);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigSize));
    // Guards the division and leaves the counter out if no reads were counted. For example, 1000
    // more bytes over 4 more calls gives 250.
    if (after.calls > before.calls)
        state.counters["bytes_per_read"] =
            static_cast<double>(after.bytes - before.bytes) / static_cast<double>(after.calls - before.calls);
}

// The first request opens the connection and each later client is built from the one before it to
// carry it on. The old body is drained first, as unread bytes would otherwise precede the next
// answer. One request plus 999 in the loop makes kRequests.
void keepAliveOurs(benchmark::State& state, bool secure) {
    const std::string url = servers().of(secure).url("/small");
    for (auto _ : state) {
        auto previous = std::make_unique<httpclient::HttpClient>(httpclient::Method::GET, url, kTimeout, kTimeout,
                                                                 kTimeout, 1024);
        previous->headersOut().add("Connection", "keep-alive");
        drain(*previous);
        for (int i = 1; i < kRequests; ++i) {
            auto next = std::make_unique<httpclient::HttpClient>(httpclient::Method::GET, url, *previous);
            next->headersOut().add("Connection", "keep-alive");
            // 100 is the length of the small body that serve sends.
            if (drain(*next) != 100) state.SkipWithError("bad body");
            // The old client is released only now, after its successor has been built from it and
            // has read its answer.
            previous = std::move(next);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}

#ifdef EGG_HAVE_CURL
struct Received {
    std::size_t bytes = 0;
    std::size_t calls = 0;
};

// Discards the data and only counts it. The full size must be returned, because curl treats any
// other value as a write error and aborts the transfer.
size_t countBytes(char*, size_t size, size_t count, void* received) {
    auto& r = *static_cast<Received*>(received);
    r.bytes += size * count;
    ++r.calls;
    return size * count;
}

// The caller must clean up the handle and keep the Received object alive until then, as curl
// stores only its address. Trusting the test CA lets peer and host name checks stay on for the
// loopback server.
CURL* curlHandle(const std::string& url, Received* received) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, countBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, received);
    curl_easy_setopt(curl, CURLOPT_CAINFO, support::testCertificates().caCert.c_str());
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    return curl;
}

void downloadCurl(benchmark::State& state, bool secure) {
    const std::string url = servers().of(secure).url("/big");
    Received all;
    for (auto _ : state) {
        Received received;
        // A fresh handle per iteration has no cached connection, so connecting is timed here just
        // as in downloadOurs.
        CURL* curl = curlHandle(url, &received);
        if (curl_easy_perform(curl) != CURLE_OK || received.bytes != kBigSize) state.SkipWithError("curl failed");
        curl_easy_cleanup(curl);
        all.bytes += received.bytes;
        all.calls += received.calls;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kBigSize));
    if (all.calls > 0) state.counters["bytes_per_read"] = static_cast<double>(all.bytes) / static_cast<double>(all.calls);
}

// One handle serves all the requests of an iteration, which lets curl reuse its cached connection.
// The byte count adds up over them, so the total must be 100 * 1000 = 100000.
void keepAliveCurl(benchmark::State& state, bool secure) {
    const std::string url = servers().of(secure).url("/small");
    for (auto _ : state) {
        Received received;
        CURL* curl = curlHandle(url, &received);
        for (int i = 0; i < kRequests; ++i)
            if (curl_easy_perform(curl) != CURLE_OK) state.SkipWithError("curl failed");
        curl_easy_cleanup(curl);
        if (received.bytes != 100u * kRequests) state.SkipWithError("bad bodies");
    }
    state.SetItemsProcessed(state.iterations() * kRequests);
}
#endif

} // namespace

#ifdef EGG_HAVE_CURL
// BENCHMARK_CAPTURE needs a case name, so x is a filler that Name replaces. Real time is used
// because much of the work happens in waiting on the server, which CPU time would miss.
#define EGG_VS_CURL(fn, name, secure) BENCHMARK_CAPTURE(fn, x, secure)->Name(name)->Unit(benchmark::kMillisecond)->UseRealTime()
#else
// Expands to nothing, so the paired list below stays the same with or without curl.
#define EGG_VS_CURL(fn, name, secure)
#endif
#define EGG_OURS(fn, name, secure) BENCHMARK_CAPTURE(fn, x, secure)->Name(name)->Unit(benchmark::kMillisecond)->UseRealTime()

// Each pair runs our client and curl on the same task, and the flag picks the TLS server when
// true.
EGG_OURS(downloadOurs, "download/plain/ours", false);
EGG_VS_CURL(downloadCurl, "download/plain/curl", false);
EGG_OURS(downloadOurs, "download/tls/ours", true);
EGG_VS_CURL(downloadCurl, "download/tls/curl", true);
EGG_OURS(keepAliveOurs, "keepalive/plain/ours", false);
EGG_VS_CURL(keepAliveCurl, "keepalive/plain/curl", false);
EGG_OURS(keepAliveOurs, "keepalive/tls/ours", true);
EGG_VS_CURL(keepAliveCurl, "keepalive/tls/curl", true);
