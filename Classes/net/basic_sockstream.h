#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <mutex>
#include <string>

#include <boost/iostreams/constants.hpp>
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
    // A caller that wants at least a buffer's worth gets it read straight
    // into its own memory, with as few device calls as the socket allows;
    // smaller reads go through the buffer as before.
    std::streamsize xsgetn(char* s, std::streamsize n) override {
        std::streamsize done = 0;
        while (done < n) {
            const std::streamsize buffered = std::min<std::streamsize>(this->egptr() - this->gptr(), n - done);
            if (buffered > 0) {
                std::memcpy(s + done, this->gptr(), static_cast<std::size_t>(buffered));
                this->gbump(static_cast<int>(buffered));
                done += buffered;
                continue;
            }
            if (n - done < kBufferSize) {
                if (traits_type::eq_int_type(this->underflow(), traits_type::eof())) break;
                continue;
            }
            const std::streamsize got = (*this)->read(s + done, n - done);
            if (got <= 0) break;
            done += got;
            keepPutBack(s + done, got);
        }
        return done;
    }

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
    using traits_type = typename boost::iostreams::stream_buffer<Device>::traits_type;
    static constexpr std::streamsize kBufferSize = boost::iostreams::default_device_buffer_size;
    static constexpr std::streamsize kPutBack = boost::iostreams::default_pback_buffer_size;

    // The last bytes read past the buffer become its put-back area, as
    // after a refill, where the spent get area has room for them.
    void keepPutBack(const char* end, std::streamsize got) {
        const std::streamsize keep = std::min({got, kPutBack, this->egptr() - this->eback()});
        char* at = this->egptr() - keep;
        if (keep > 0) std::memcpy(at, end - keep, static_cast<std::size_t>(keep));
        this->setg(at, this->egptr(), this->egptr());
    }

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
