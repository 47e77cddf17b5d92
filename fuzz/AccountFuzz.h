#pragma once

// Shared set-up of the account harnesses: a private writable folder and an
// in-memory connection that answers with the input's bytes.
#include <cstdint>
#include <memory>
#include <streambuf>
#include <string>

#include "FuzzFile.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/HttpClient.h"

namespace fuzzing {

// Once per process: the engine writes into the scratch folder, logging is quiet.
inline std::string accountWritable() {
    static const std::string dir = [] {
        const std::string d = (scratchDir() / "writable").string() + "/";
        std::filesystem::create_directories(d);
        engine::FileUtils::getInstance()->setWritablePath(d);
        engine::setLogSink([](std::string_view) {});
        return d;
    }();
    return dir;
}

// Reads the answer, keeps what the client wrote.
class ScriptedBuf : public std::streambuf {
public:
    explicit ScriptedBuf(std::string answer) : answer_(std::move(answer)) {
        setg(answer_.data(), answer_.data(), answer_.data() + answer_.size());
    }
    std::string written;

protected:
    int_type overflow(int_type c) override {
        if (!traits_type::eq_int_type(c, traits_type::eof())) written += traits_type::to_char_type(c);
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        written.append(s, static_cast<std::size_t>(n));
        return n;
    }

private:
    std::string answer_;
};

class MemoryConnection final : public httpclient::Connection {
public:
    explicit MemoryConnection(std::string answer, std::string* written = nullptr)
        : buf_(std::move(answer)), stream_(&buf_), written_(written) {
        stream_.exceptions(std::ios::badbit);
    }
    ~MemoryConnection() override {
        if (written_) *written_ = buf_.written;
    }
    std::iostream& stream() override { return stream_; }
    bool connected() const override { return true; }
    void connect(const std::string&, std::uint16_t, httpclient::Duration, httpclient::Duration,
                 httpclient::Duration) override {}
    void abort() override {}

private:
    ScriptedBuf buf_;
    std::iostream stream_;
    std::string* written_;
};

} // namespace fuzzing
