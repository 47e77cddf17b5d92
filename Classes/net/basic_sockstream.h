#pragma once

#include <cstdint>
#include <istream>
#include <mutex>
#include <string>

#include <boost/iostreams/stream_buffer.hpp>

#include "net/basic_sockstreambuf_device.h"

// The buffered stream layers over a socket device: 4096 bytes in (4 of them
// put-back) and 4096 out, the Boost.Iostreams defaults.
template <class Device>
class basic_sockstreambuf : public boost::iostreams::stream_buffer<Device> {
public:
    using Duration = typename Device::Duration;

    basic_sockstreambuf() = default;
    basic_sockstreambuf(const std::string& host, std::uint16_t port, Duration connectTimeout, Duration readTimeout,
                        Duration writeTimeout) {
        connect(host, port, connectTimeout, readTimeout, writeTimeout);
    }
    basic_sockstreambuf(const basic_sockstreambuf&) = delete;
    basic_sockstreambuf& operator=(const basic_sockstreambuf&) = delete;

    // Opens the buffer over a new device, then connects it.  A buffer opens
    // only once ("already open"), so a failed connection is not retried here.
    void connect(const std::string& host, std::uint16_t port, Duration connectTimeout, Duration readTimeout,
                 Duration writeTimeout) {
        {
            std::lock_guard<std::mutex> guard(openMutex_);
            this->open(Device(readTimeout, writeTimeout));
            if (abortRequested_) (*this)->abort();
        }
        (*this)->connect(host, port, connectTimeout);
    }

    void setReadTimeout(Duration timeout) { (*this)->setReadTimeout(timeout); }
    void setWriteTimeout(Duration timeout) { (*this)->setWriteTimeout(timeout); }

    // From any thread; also before the connection is opened, so a connect
    // that starts afterwards ends at once.
    void abort() {
        std::lock_guard<std::mutex> guard(openMutex_);
        abortRequested_ = true;
        if (this->is_open()) (*this)->abort();
    }

protected:
    // Boost.Iostreams turns a failed flush into a bare -1; the device's own
    // exception (a time-out, a closed connection) must reach the caller.
    int sync() override {
        if (!this->is_open()) return 0;
        const auto pending = this->pptr() - this->pbase();
        if (pending > 0) {
            (*this)->write(this->pbase(), pending);
            this->setp(this->pbase(), this->epptr());
        }
        return 0;
    }

private:
    std::mutex openMutex_;
    bool abortRequested_ = false;
};

template <class Device>
class basic_sockstream : public std::iostream {
public:
    using Duration = typename Device::Duration;
    using buffer_type = basic_sockstreambuf<Device>;

    basic_sockstream() : std::iostream(nullptr) {}
    basic_sockstream(const std::string& host, std::uint16_t port, Duration connectTimeout, Duration readTimeout,
                     Duration writeTimeout)
        : std::iostream(nullptr) {
        connect(host, port, connectTimeout, readTimeout, writeTimeout);
    }
    basic_sockstream(const basic_sockstream&) = delete;
    basic_sockstream& operator=(const basic_sockstream&) = delete;

    void connect(const std::string& host, std::uint16_t port, Duration connectTimeout, Duration readTimeout,
                 Duration writeTimeout) {
        buffer_.connect(host, port, connectTimeout, readTimeout, writeTimeout);
        rdbuf(&buffer_);
        exceptions(std::ios::badbit);
        connected_ = true;
    }

    [[nodiscard]] bool connected() const { return connected_; }
    [[nodiscard]] buffer_type& buffer() { return buffer_; }

private:
    buffer_type buffer_;
    bool connected_ = false;
};
