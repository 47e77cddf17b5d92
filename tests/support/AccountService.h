#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace support {

class LoopbackServer;
class ServerConnection;

// The parents' account service as a loopback HTTPS server on 127.0.0.1: one
// connection per request, answers scripted per path, and a record of every
// request.  Every wait is bounded; the destructor stops the server.
class AccountService {
public:
    using Clock = std::chrono::steady_clock;

    struct Answer {
        enum class Framing { Length, Chunked, None };
        int status = 200;
        std::string body;
        Framing framing = Framing::Length;
        // Waits this long before the head (longer than the client's read
        // time-out gives it status 0).
        std::chrono::milliseconds delay{0};
        // Closes the connection instead of answering.
        bool closeBeforeHead = false;
        // Sends part of the head, then closes.
        bool closeMidHead = false;
        // Replaces "HTTP/1.1 <status> <reason>" when set.
        std::string statusLine;
    };

    struct Request {
        std::string method;
        std::string target;  // path and query as sent
        std::string rawPath;
        std::string rawQuery;
        std::string path;    // decoded
        std::vector<std::pair<std::string, std::string>> query;  // decoded, form-style
        std::vector<std::pair<std::string, std::string>> headers;  // in wire order, names as sent
        std::string body;    // de-chunked
        std::string raw;     // every byte as received

        [[nodiscard]] std::optional<std::string> param(const std::string& name) const;
        // Case-insensitive name; the first value.
        [[nodiscard]] std::optional<std::string> header(const std::string& name) const;
    };

    using Handler = std::function<Answer(const Request&)>;

    [[nodiscard]] static Answer reply(int status, std::string body = "",
                                      Answer::Framing framing = Answer::Framing::Length) {
        Answer answer;
        answer.status = status;
        answer.body = std::move(body);
        answer.framing = framing;
        return answer;
    }

    struct Options {
        std::filesystem::path cert;
        std::filesystem::path key;
        std::uint16_t port = 0;  // 0: ephemeral
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
        int maxConnections = 1000;
        // Called for every recorded request (on the connection's thread).
        std::function<void(const Request&)> onRequest;
    };

    explicit AccountService(Options options);
    ~AccountService();
    AccountService(const AccountService&) = delete;
    AccountService& operator=(const AccountService&) = delete;

    [[nodiscard]] std::uint16_t port() const;
    // "https://localhost:<port>" + path; the client's base is url("/api").
    [[nodiscard]] std::string url(const std::string& path = "/api") const;

    // The answer for a decoded path (without query); unscripted paths get 404.
    void answer(const std::string& path, Answer answer);
    void answer(const std::string& path, Handler handler);

    [[nodiscard]] std::vector<Request> requests() const;
    // Waits until `count` requests were recorded; false on time-out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(15)) const;
    void stop();

    // Form decoding: "+" is a blank, "%XX" a byte; a bad escape stays as it is.
    [[nodiscard]] static std::string decode(const std::string& text);
    [[nodiscard]] static std::string reason(int status);

private:
    void serve(ServerConnection& connection);

    Options options_;
    mutable std::mutex mutex_;
    mutable std::condition_variable recorded_;
    std::map<std::string, Handler> handlers_;
    std::vector<Request> requests_;
    std::unique_ptr<LoopbackServer> server_;
};

} // namespace support
