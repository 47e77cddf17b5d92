#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/LoopbackServer.h"

namespace support {

// The maker's asset service as the content updater sees it, on 127.0.0.1
// (plain HTTP): manifests scripted per (GAME, SET) under
// "/asset/application/<GAME>/<SET>/<PLATFORM>", and the multiget answer
// ("/asset/application/file/multiget") built from a content store keyed by
// SHA-1, with the faults a test may script.  Every request is logged.
// A connection stays open while the answers say "Connection: keep-alive".
class AssetService {
public:
    struct Options {
        std::uint16_t port = 0;  // 0: an ephemeral port
        int maxConnections = 16;
        std::chrono::milliseconds timeout = 10s;
    };

    // One manifest answer.
    struct Manifest {
        std::string body;                      // the JSON text
        int status = 200;
        std::optional<std::string> connection = "keep-alive";  // nothing: no header
        bool chunked = false;
        bool stall = false;                    // read the request, never answer
    };

    // How the multiget answers; faults apply to every attempt unless limited.
    struct Multiget {
        int status = 200;
        std::optional<std::string> connection = "keep-alive";
        bool chunked = false;
        // Cut the connection after this many body bytes, for the first
        // `cutAttempts` requests (every request when negative).
        std::optional<std::size_t> cutAfter;
        int cutAttempts = -1;
        // Per attempt (1st, 2nd, ...): where that attempt is cut; attempts
        // past the list follow cutAfter.
        std::vector<std::size_t> cuts;
        // Send the head and this many body bytes, then go silent.
        std::optional<std::size_t> stallAfter;
        std::vector<std::string> unrequested;        // extra entries: contents
        std::set<std::string> omit;                  // requested SHA-1s left out
        std::map<std::string, std::string> wrong;    // SHA-1 -> content sent instead
        std::optional<std::uint64_t> totalSize;      // instead of the true sum
        std::uint64_t extraCount = 0;                // fileCount beyond what is sent
    };

    struct Request {
        int connection = 0;  // 1 for the first accepted connection
        std::string line;    // "GET /asset/... HTTP/1.1"
        std::vector<std::pair<std::string, std::string>> headers;  // wire order, as sent
        std::string body;    // de-chunked
        std::string raw;
    };

    AssetService();
    explicit AssetService(Options options);
    ~AssetService();
    AssetService(const AssetService&) = delete;
    AssetService& operator=(const AssetService&) = delete;

    // "http://127.0.0.1:<port>/asset/application"
    [[nodiscard]] std::string baseUrl() const;
    [[nodiscard]] std::uint16_t port() const;
    [[nodiscard]] int connections() const;

    // Stores content and returns its SHA-1 (40 lower-case hex digits).
    std::string addContent(const std::string& bytes);
    [[nodiscard]] static std::string sha1Of(const std::string& bytes);

    // `game` or `set` "*" answers for any without a script of its own.
    void setManifest(const std::string& game, const std::string& set, Manifest manifest);
    // A manifest listing (name, content) pairs, the contents stored.
    void setFiles(const std::string& game, const std::string& set,
                  const std::vector<std::pair<std::string, std::string>>& files,
                  std::optional<int> currentBuildNumber = std::nullopt);
    void setMultiget(Multiget multiget);
    // Serves a content tree to any game: each folder of `content` is a set
    // whose regular files are listed under their paths inside it ("/SD/x.png");
    // a set the tree lacks gets an empty list.  Answers (set, file count) in
    // name order; throws std::filesystem::filesystem_error when unreadable.
    std::vector<std::pair<std::string, std::size_t>> serveTree(const std::filesystem::path& content,
                                                               std::optional<int> currentBuildNumber = std::nullopt);

    [[nodiscard]] std::vector<Request> requests() const;
    [[nodiscard]] int multigetCount() const;
    void clearLog();
    void stop();

    // The answer body for these hashes (little-endian, as the updater reads it).
    [[nodiscard]] std::string multigetBody(const std::vector<std::string>& hashes) const;

private:
    void serve(ServerConnection& connection);
    // False when the connection must close.
    bool answer(ServerConnection& connection, const Request& request);

    mutable std::mutex mutex_;
    std::map<std::string, std::string> content_;
    std::map<std::pair<std::string, std::string>, Manifest> manifests_;
    Multiget multiget_;
    int multigetCount_ = 0;
    int connectionCount_ = 0;
    std::vector<Request> log_;
    std::chrono::milliseconds timeout_{0};
    std::unique_ptr<LoopbackServer> server_;
};

// A sized or chunked HTTP/1.1 answer with an optional Connection header.
std::string httpAnswer(int status, const std::string& body, const std::optional<std::string>& connection,
                       bool chunked);

} // namespace support
