#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/iostreams/categories.hpp>
#include <boost/thread/condition_variable.hpp>
#include <boost/thread/mutex.hpp>
#include <boost/thread/thread.hpp>

// The TLS stream's transport: a TCP socket whose synchronous writes never
// come up short.  What the socket does not take at once is kept, in order,
// for the device to send under its write time-out, so ciphertext the TLS
// engine has produced on the caller's thread is never lost.
class TlsTransport {
public:
    using socket_type = boost::asio::ip::tcp::socket;
    using lowest_layer_type = socket_type::lowest_layer_type;
    using executor_type = socket_type::executor_type;

    explicit TlsTransport(boost::asio::io_context& io) : socket_(io) {}

    executor_type get_executor() { return socket_.get_executor(); }
    lowest_layer_type& lowest_layer() { return socket_.lowest_layer(); }
    const lowest_layer_type& lowest_layer() const { return socket_.lowest_layer(); }
    socket_type& socket() { return socket_; }
    // Bytes accepted but not yet on the socket.
    std::vector<char>& unsent() { return unsent_; }

    template <class Buffers>
    std::size_t read_some(const Buffers& buffers, boost::system::error_code& ec) {
        return socket_.read_some(buffers, ec);
    }

    template <class Buffers>
    std::size_t write_some(const Buffers& buffers, boost::system::error_code& ec) {
        ec.clear();
        std::size_t sent = 0;
        if (unsent_.empty()) {
            sent = socket_.write_some(buffers, ec);
            if (ec == boost::asio::error::would_block || ec == boost::asio::error::try_again) ec.clear();
            if (ec) return 0;
        }
        std::size_t skip = sent;
        std::size_t total = 0;
        for (auto it = boost::asio::buffer_sequence_begin(buffers); it != boost::asio::buffer_sequence_end(buffers);
             ++it) {
            boost::asio::const_buffer part(*it);
            total += part.size();
            if (skip >= part.size()) {
                skip -= part.size();
                continue;
            }
            part += skip;
            skip = 0;
            const char* bytes = static_cast<const char*>(part.data());
            unsent_.insert(unsent_.end(), bytes, bytes + part.size());
        }
        return total;
    }

    template <class Buffers, class Handler>
    auto async_read_some(const Buffers& buffers, Handler&& handler) {
        return socket_.async_read_some(buffers, std::forward<Handler>(handler));
    }
    template <class Buffers, class Handler>
    auto async_write_some(const Buffers& buffers, Handler&& handler) {
        return socket_.async_write_some(buffers, std::forward<Handler>(handler));
    }

private:
    socket_type socket_;
    std::vector<char> unsent_;
};

// A blocking, time-limited byte device over one TCP connection (optionally
// TLS), for Boost.Iostreams.  Every operation runs asynchronously on the
// connection's own I/O thread while the caller waits with a time-out, so a
// silent peer can never hold the caller longer than one time-out.
template <bool Tls>
class basic_sockstreambuf_device {
public:
    using char_type = char;
    using category = boost::iostreams::bidirectional_device_tag;
    using Duration = std::chrono::milliseconds;
    using socket_type = boost::asio::ip::tcp::socket;
    using stream_type = std::conditional_t<Tls, boost::asio::ssl::stream<TlsTransport>, socket_type>;

    class connection_closed : public std::runtime_error {
    public:
        connection_closed() : std::runtime_error("Connection closed") {}
    };
    class connect_timeout : public std::runtime_error {
    public:
        connect_timeout() : std::runtime_error("Connect timeout") {}
    };
    class read_timeout : public std::runtime_error {
    public:
        read_timeout() : std::runtime_error("Read timeout") {}
    };
    class write_timeout : public std::runtime_error {
    public:
        write_timeout() : std::runtime_error("Write timeout") {}
    };

    basic_sockstreambuf_device(Duration readTimeout, Duration writeTimeout);
    // Boost.Iostreams keeps devices by value: a copy carries the time-outs only.
    basic_sockstreambuf_device(const basic_sockstreambuf_device& other);
    basic_sockstreambuf_device& operator=(const basic_sockstreambuf_device&) = delete;
    virtual ~basic_sockstreambuf_device();

    // Resolution, every connection attempt (and the TLS handshake) share the
    // one time-out.
    void connect(const std::string& host, std::uint16_t port, Duration connectTimeout);

    // Returns at least 1, or 0 at end of data.
    std::streamsize read(char* s, std::streamsize n);
    // Returns n once all n bytes are written.
    std::streamsize write(const char* s, std::streamsize n);

    // Calls of read and the bytes they returned, by every device of this
    // kind in the process: what the benchmarks show per device call.
    struct ReadCounts {
        std::uint64_t calls = 0;
        std::uint64_t bytes = 0;
    };
    [[nodiscard]] static ReadCounts readCounts();

    void setReadTimeout(Duration timeout);
    void setWriteTimeout(Duration timeout);

    // Safe from any thread.  The waiting operation ends at once with its
    // time-out exception; so does every later one.
    void abort();

private:
    struct Sync {
        boost::mutex mutex;
        boost::condition_variable condition;
        bool aborted = false;
        // Set once an operation was abandoned and the socket's close posted:
        // the caller's thread must not touch the socket again.
        bool closed = false;
    };
    // The result of one operation, shared with its completion handler so a
    // late completion of an abandoned operation writes into live memory.
    struct Result {
        bool done = false;
        std::atomic<bool> ready{false};  // done, readable without the mutex
        boost::system::error_code error;
        std::size_t bytes = 0;
        std::vector<char> data;
        boost::asio::ip::tcp::resolver::results_type endpoints;
        boost::asio::ip::tcp::resolver::results_type::const_iterator next;
    };
    enum class Wait { Done, TimedOut, Aborted };
    using Deadline = boost::chrono::steady_clock::time_point;

    [[nodiscard]] static Deadline deadlineAfter(Duration timeout);
    // `spin`: watch for a quick completion before sleeping.
    Wait wait(boost::unique_lock<boost::mutex>& lock, const Result& result, Deadline deadline, bool spin = true);
    // Called with the mutex held: hands bytes the socket did not take at once
    // to the I/O thread and waits for them to be written.
    Wait sendRest(boost::unique_lock<boost::mutex>& lock, std::vector<char>&& rest, Deadline deadline,
                  boost::system::error_code& error);
    // Called with the mutex held: waits briefly on this thread for the
    // socket to become ready for `events`; false when it did not in that time.
    bool pollSocket(boost::unique_lock<boost::mutex>& lock, Deadline deadline, short events);
    // Called with the mutex held: one connection attempt from this thread,
    // bounded by the deadline; the attempt's error, if any.
    boost::system::error_code connectHere(boost::unique_lock<boost::mutex>& lock,
                                          const boost::asio::ip::tcp::endpoint& endpoint, Deadline deadline);
    // Called with the mutex held: abandons the connect, closing what it opened.
    [[noreturn]] void connectTimedOut();
    std::shared_ptr<Result> freshResult();
    // Called with the mutex held.  Posts the socket's close to the I/O thread.
    void abandon();
    // Called with the mutex held: no later operation touches the socket.
    void shutDown();
    void teardown();
    [[nodiscard]] bool hasStream() const { return stream_ != nullptr; }
    socket_type& lowest();

    void resolveHandler(const std::shared_ptr<Result>& result, const boost::system::error_code& error,
                        boost::asio::ip::tcp::resolver::results_type endpoints);
    void connectHandler(const std::shared_ptr<Result>& result, const boost::system::error_code& error);
    void handshakeHandler(const std::shared_ptr<Result>& result, const boost::system::error_code& error);
    void handler(const std::shared_ptr<Result>& result, const boost::system::error_code& error, std::size_t bytes);
    void startConnect(const std::shared_ptr<Result>& result);
    // Called with the mutex held: records the completion and wakes the caller.
    void finish(Result& result);

    using WorkGuard = boost::asio::executor_work_guard<boost::asio::io_context::executor_type>;

    std::unique_ptr<boost::asio::io_context> io_;
    std::unique_ptr<WorkGuard> work_;
    std::unique_ptr<boost::thread> thread_;
    std::unique_ptr<boost::asio::ip::tcp::resolver> resolver_;
    std::unique_ptr<boost::asio::ssl::context> context_;  // TLS only
    std::unique_ptr<stream_type> stream_;
    std::string host_;
    Duration readTimeout_;
    Duration writeTimeout_;
    std::shared_ptr<Sync> sync_;
    std::shared_ptr<Result> result_;

    static std::atomic<std::uint64_t> readCalls_;
    static std::atomic<std::uint64_t> readBytes_;
};

extern template class basic_sockstreambuf_device<false>;
extern template class basic_sockstreambuf_device<true>;
