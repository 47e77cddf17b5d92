#include "support/AssetService.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace support {
namespace {

const std::string kPrefix = "/asset/application/";

void appendU64(std::string& out, std::uint64_t value) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The quoted strings of a body shaped {"files":["h1","h2"]}.
std::vector<std::string> requestedHashes(const std::string& body) {
    std::vector<std::string> out;
    const auto open = body.find('[');
    if (open == std::string::npos) return out;
    for (std::size_t at = open;;) {
        const auto start = body.find('"', at + 1);
        if (start == std::string::npos) break;
        const auto end = body.find('"', start + 1);
        if (end == std::string::npos) break;
        out.push_back(body.substr(start + 1, end - start - 1));
        at = end;
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> wireHeaders(const std::string& raw) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto headEnd = raw.find("\r\n\r\n");
    for (std::size_t at = raw.find("\r\n"); at != std::string::npos && at < headEnd;) {
        const auto start = at + 2;
        const auto end = raw.find("\r\n", start);
        const std::string line = raw.substr(start, end - start);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            const auto value = line.find_first_not_of(' ', colon + 1);
            out.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
        }
        at = end;
        if (end >= headEnd) break;
    }
    return out;
}

} // namespace

std::string httpAnswer(int status, const std::string& body, const std::optional<std::string>& connection,
                       bool chunked) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " X\r\n";
    if (connection) head += "Connection: " + *connection + "\r\n";
    if (!chunked) return head + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    head += "Transfer-Encoding: chunked\r\n\r\n";
    char size[32];
    for (std::size_t at = 0; at < body.size(); at += 1000) {
        const std::string piece = body.substr(at, 1000);
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        head += size + piece + "\r\n";
    }
    return head + "0\r\n\r\n";
}

AssetService::AssetService() : AssetService(Options{}) {}

AssetService::AssetService(Options options) {
    LoopbackServer::Options server;
    server.port = options.port;
    server.maxConnections = options.maxConnections;
    server.timeout = options.timeout;
    timeout_ = options.timeout;
    server_ = std::make_unique<LoopbackServer>([this](ServerConnection& c) { serve(c); }, server);
}

AssetService::~AssetService() { stop(); }

void AssetService::stop() {
    if (server_) server_->stop();
}

std::string AssetService::baseUrl() const { return server_->url("/asset/application"); }
std::uint16_t AssetService::port() const { return server_->port(); }
int AssetService::connections() const { return server_->connections(); }

std::string AssetService::sha1Of(const std::string& bytes) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : digest) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

std::string AssetService::addContent(const std::string& bytes) {
    std::string sha1 = sha1Of(bytes);
    std::lock_guard lock(mutex_);
    content_[sha1] = bytes;
    return sha1;
}

void AssetService::setManifest(const std::string& game, const std::string& set, Manifest manifest) {
    std::lock_guard lock(mutex_);
    manifests_[{game, set}] = std::move(manifest);
}

void AssetService::setFiles(const std::string& game, const std::string& set,
                            const std::vector<std::pair<std::string, std::string>>& files,
                            std::optional<int> currentBuildNumber) {
    std::string body = "{";
    if (currentBuildNumber) body += "\"currentBuildNumber\":" + std::to_string(*currentBuildNumber) + ",";
    body += "\"files\":[";
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i) body += ",";
        const std::string sha1 = addContent(files[i].second);
        body += "{\"filename\":\"" + files[i].first + "\",\"sha1\":\"" + sha1 +
                "\",\"size\":" + std::to_string(files[i].second.size()) + "}";
    }
    body += "]}";
    Manifest manifest;
    manifest.body = body;
    setManifest(game, set, std::move(manifest));
}

std::vector<std::pair<std::string, std::size_t>> AssetService::serveTree(const std::filesystem::path& content,
                                                                       std::optional<int> currentBuildNumber) {
    namespace fs = std::filesystem;
    setFiles("*", "*", {}, currentBuildNumber);
    std::vector<fs::path> sets;
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.is_directory()) sets.push_back(entry.path());
    std::sort(sets.begin(), sets.end());
    std::vector<std::pair<std::string, std::size_t>> served;
    for (const fs::path& set : sets) {
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(set))
            if (entry.is_regular_file()) paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        std::vector<std::pair<std::string, std::string>> files;
        for (const fs::path& path : paths) {
            std::ifstream in(path, std::ios::binary);
            files.emplace_back("/" + path.lexically_relative(set).generic_string(),
                               std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
        setFiles("*", set.filename().string(), files, currentBuildNumber);
        served.emplace_back(set.filename().string(), files.size());
    }
    return served;
}

void AssetService::setMultiget(Multiget multiget) {
    std::lock_guard lock(mutex_);
    multiget_ = std::move(multiget);
}

std::vector<AssetService::Request> AssetService::requests() const {
    std::lock_guard lock(mutex_);
    return log_;
}

int AssetService::multigetCount() const {
    std::lock_guard lock(mutex_);
    return multigetCount_;
}

void AssetService::clearLog() {
    std::lock_guard lock(mutex_);
    log_.clear();
}

std::string AssetService::multigetBody(const std::vector<std::string>& hashes) const {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const std::string& sha1 : hashes) {
        if (multiget_.omit.count(sha1)) continue;
        std::string lower = sha1;
        for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        const auto wrong = multiget_.wrong.find(sha1);
        const auto found = content_.find(lower);
        if (wrong != multiget_.wrong.end())
            entries.emplace_back(sha1, wrong->second);
        else if (found != content_.end())
            entries.emplace_back(sha1, found->second);
    }
    for (const std::string& extra : multiget_.unrequested) entries.emplace_back(sha1Of(extra), extra);
    std::uint64_t total = 0;
    for (const auto& entry : entries) total += entry.second.size();
    std::string body;
    appendU64(body, multiget_.totalSize.value_or(total));
    appendU64(body, entries.size() + multiget_.extraCount);
    for (const auto& [sha1, bytes] : entries) {
        std::string name = sha1;
        name.resize(40, ' ');
        body += name;
        appendU64(body, bytes.size());
        body += bytes;
    }
    return body;
}

void AssetService::serve(ServerConnection& connection) {
    int number;
    {
        std::lock_guard lock(mutex_);
        number = ++connectionCount_;
    }
    while (auto received = connection.readRequest()) {
        Request request;
        request.connection = number;
        request.line = received->raw.substr(0, received->raw.find("\r\n"));
        request.headers = wireHeaders(received->raw);
        request.body = received->body;
        request.raw = received->raw;
        {
            std::lock_guard lock(mutex_);
            log_.push_back(request);
        }
        if (!answer(connection, request)) break;
    }
    connection.close();
}

bool AssetService::answer(ServerConnection& connection, const Request& request) {
    const auto sp1 = request.line.find(' ');
    const auto sp2 = request.line.rfind(' ');
    const std::string method = request.line.substr(0, sp1);
    const std::string target = request.line.substr(sp1 + 1, sp2 - sp1 - 1);
    if (target.compare(0, kPrefix.size(), kPrefix) != 0)
        return connection.send(httpAnswer(404, "", std::string("close"), false)) && false;
    const std::string path = target.substr(kPrefix.size(), target.find('?') - kPrefix.size());

    if (method == "POST" && path == "file/multiget") {
        Multiget script;
        int attempt;
        {
            std::lock_guard lock(mutex_);
            script = multiget_;
            attempt = ++multigetCount_;
        }
        const std::string body = multigetBody(requestedHashes(request.body));
        const std::string whole = httpAnswer(script.status, script.status == 200 ? body : "", script.connection,
                                             script.chunked);
        const std::size_t headSize = whole.find("\r\n\r\n") + 4;
        std::optional<std::size_t> cut;
        if (attempt <= static_cast<int>(script.cuts.size()))
            cut = script.cuts[static_cast<std::size_t>(attempt - 1)];
        else if (script.cutAfter && (script.cutAttempts < 0 || attempt <= script.cutAttempts))
            cut = script.cutAfter;
        if (cut) {
            // Framed bytes are cut as the wire carries them.
            connection.send(std::string_view(whole).substr(0, headSize + *cut));
            return false;
        }
        if (script.stallAfter) {
            connection.send(std::string_view(whole).substr(0, headSize + *script.stallAfter));
            connection.idle(timeout_);
            return false;
        }
        return connection.send(whole) && script.connection == std::optional<std::string>("keep-alive");
    }

    const auto first = path.find('/');
    const auto second = first == std::string::npos ? std::string::npos : path.find('/', first + 1);
    Manifest manifest;
    bool found = false;
    if (method == "GET" && second != std::string::npos) {
        std::lock_guard lock(mutex_);
        const std::string game = path.substr(0, first);
        const std::string set = path.substr(first + 1, second - first - 1);
        // A game's own script first, then the ones for any game or set.
        for (const auto& key : {std::pair{game, set}, std::pair<std::string, std::string>{"*", set},
                                std::pair<std::string, std::string>{game, "*"},
                                std::pair<std::string, std::string>{"*", "*"}}) {
            const auto it = manifests_.find(key);
            if (it == manifests_.end()) continue;
            manifest = it->second;
            found = true;
            break;
        }
    }
    if (!found) return connection.send(httpAnswer(404, "", std::string("close"), false)) && false;
    if (manifest.stall) {
        connection.idle(timeout_);
        return false;
    }
    return connection.send(httpAnswer(manifest.status, manifest.body, manifest.connection, manifest.chunked)) &&
           manifest.status == 200 && manifest.connection == std::optional<std::string>("keep-alive");
}

} // namespace support
