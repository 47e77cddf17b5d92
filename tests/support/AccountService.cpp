#include "support/AccountService.h"

#include <cstdio>

#include "support/LoopbackServer.h"

namespace support {
namespace {

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Header lines of the raw head, in order.
std::vector<std::pair<std::string, std::string>> headerLines(const std::string& raw) {
    std::vector<std::pair<std::string, std::string>> out;
    const auto headEnd = raw.find("\r\n\r\n");
    auto at = raw.find("\r\n");
    while (at != std::string::npos && at < headEnd) {
        at += 2;
        const auto end = raw.find("\r\n", at);
        const std::string line = raw.substr(at, end - at);
        const auto colon = line.find(':');
        if (colon != std::string::npos) {
            const auto value = line.find_first_not_of(' ', colon + 1);
            out.emplace_back(line.substr(0, colon), value == std::string::npos ? "" : line.substr(value));
        }
        at = end;
    }
    return out;
}

} // namespace

std::optional<std::string> AccountService::Request::param(const std::string& name) const {
    for (const auto& [key, value] : query)
        if (key == name) return value;
    return std::nullopt;
}

std::optional<std::string> AccountService::Request::header(const std::string& name) const {
    const std::string wanted = lower(name);
    for (const auto& [key, value] : headers)
        if (lower(key) == wanted) return value;
    return std::nullopt;
}

std::string AccountService::decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string AccountService::reason(int status) {
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

AccountService::AccountService(Options options) : options_(std::move(options)) {
    LoopbackServer::Options server;
    server.tls = LoopbackServer::Tls{options_.cert, options_.key};
    server.maxConnections = options_.maxConnections;
    server.timeout = options_.timeout;
    server.port = options_.port;
    server_ = std::make_unique<LoopbackServer>([this](ServerConnection& c) { serve(c); }, server);
}

AccountService::~AccountService() { stop(); }

void AccountService::stop() {
    if (server_) server_->stop();
}

std::uint16_t AccountService::port() const { return server_->port(); }

std::string AccountService::url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port()) + path;
}

void AccountService::answer(const std::string& path, Answer answer) {
    this->answer(path, Handler([answer](const Request&) { return answer; }));
}

void AccountService::answer(const std::string& path, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[path] = std::move(handler);
}

std::vector<AccountService::Request> AccountService::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool AccountService::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(mutex_);
    return recorded_.wait_for(lock, timeout, [&] { return requests_.size() >= count; });
}

void AccountService::serve(ServerConnection& connection) {
    const auto read = connection.readRequest();
    if (!read) return;
    Request request;
    request.method = read->method;
    request.target = read->path;
    request.raw = read->raw;
    request.body = read->body;
    request.headers = headerLines(read->raw);
    const auto mark = request.target.find('?');
    request.rawPath = request.target.substr(0, mark);
    request.rawQuery = mark == std::string::npos ? "" : request.target.substr(mark + 1);
    request.path = decode(request.rawPath);
    for (std::size_t at = 0; !request.rawQuery.empty() && at <= request.rawQuery.size();) {
        auto end = request.rawQuery.find('&', at);
        if (end == std::string::npos) end = request.rawQuery.size();
        const std::string pair = request.rawQuery.substr(at, end - at);
        const auto equals = pair.find('=');
        request.query.emplace_back(decode(pair.substr(0, equals)),
                                   equals == std::string::npos ? "" : decode(pair.substr(equals + 1)));
        at = end + 1;
    }

    Handler handler;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        const auto it = handlers_.find(request.path);
        if (it != handlers_.end()) handler = it->second;
    }
    Answer answer;
    if (handler) {
        answer = handler(request);
    } else {
        answer.status = 404;
        answer.body = "{}";
    }
    if (options_.onRequest) options_.onRequest(request);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(request);
    }
    recorded_.notify_all();

    if (answer.delay.count() > 0) connection.idle(answer.delay);
    if (answer.closeBeforeHead) {
        connection.close();
        return;
    }
    std::string head = !answer.statusLine.empty()
                           ? answer.statusLine
                           : "HTTP/1.1 " + std::to_string(answer.status) + " " + reason(answer.status);
    head += "\r\nContent-Type: application/json\r\n";
    if (answer.closeMidHead) {
        connection.send(head.substr(0, head.size() - 6));
        connection.close();
        return;
    }
    std::string out;
    switch (answer.framing) {
    case Answer::Framing::Length:
        out = head + "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body;
        break;
    case Answer::Framing::Chunked: {
        out = head + "Transfer-Encoding: chunked\r\n\r\n";
        if (!answer.body.empty()) {
            char size[32];
            std::snprintf(size, sizeof size, "%zx\r\n", answer.body.size());
            out += size + answer.body + "\r\n";
        }
        out += "0\r\n\r\n";
        break;
    }
    case Answer::Framing::None:
        out = head + "\r\n" + answer.body;
        break;
    }
    connection.send(out);
}

} // namespace support
