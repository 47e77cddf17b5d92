#include "net/basic_sockstreambuf_device.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl/error.hpp>
#include <boost/asio/ssl/host_name_verification.hpp>
#include <boost/asio/write.hpp>
#include <boost/system/system_error.hpp>

#include "net/certificates.h"

namespace asio = boost::asio;
using boost::asio::ip::tcp;

namespace {

constexpr auto kSpin = std::chrono::microseconds(50);
// How long a read watches its socket on its own thread before it hands the
// wait to the I/O thread: long enough for the next segment of a download or
// a nearby server's answer, short enough that an abort is seen at once.
constexpr int kPollMs = 2;

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

template <bool Tls>
basic_sockstreambuf_device<Tls>::basic_sockstreambuf_device(Duration readTimeout, Duration writeTimeout)
    : readTimeout_(readTimeout), writeTimeout_(writeTimeout), sync_(std::make_shared<Sync>()) {}

template <bool Tls>
basic_sockstreambuf_device<Tls>::basic_sockstreambuf_device(const basic_sockstreambuf_device& other)
    : readTimeout_(other.readTimeout_), writeTimeout_(other.writeTimeout_), sync_(std::make_shared<Sync>()) {}

template <bool Tls>
basic_sockstreambuf_device<Tls>::~basic_sockstreambuf_device() {
    teardown();
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::teardown() {
    // Stop and join first: afterwards nothing but this thread touches the
    // socket, so the closes need no hand-over.  The mutex keeps an abort from
    // another thread off the objects while they go.
    boost::unique_lock<boost::mutex> lock(sync_->mutex);
    work_.reset();
    if (io_) io_->stop();
    const std::unique_ptr<boost::thread> thread = std::move(thread_);
    lock.unlock();
    if (thread) thread->join();
    lock.lock();
    boost::system::error_code ignored;
    if (resolver_) resolver_->cancel();
    if (stream_) lowest().close(ignored);
    stream_.reset();
    resolver_.reset();
    context_.reset();
    io_.reset();
}

template <bool Tls>
typename basic_sockstreambuf_device<Tls>::socket_type& basic_sockstreambuf_device<Tls>::lowest() {
    if constexpr (Tls)
        return stream_->next_layer().socket();
    else
        return *stream_;
}

template <bool Tls>
std::shared_ptr<typename basic_sockstreambuf_device<Tls>::Result> basic_sockstreambuf_device<Tls>::freshResult() {
    // A finished result is reused; an abandoned one still belongs to its
    // pending handler and was dropped by abandon().
    if (!result_) result_ = std::make_shared<Result>();
    result_->done = false;
    result_->ready.store(false, std::memory_order_relaxed);
    result_->error.clear();
    result_->bytes = 0;
    return result_;
}

template <bool Tls>
std::atomic<std::uint64_t> basic_sockstreambuf_device<Tls>::readCalls_{0};
template <bool Tls>
std::atomic<std::uint64_t> basic_sockstreambuf_device<Tls>::readBytes_{0};

template <bool Tls>
typename basic_sockstreambuf_device<Tls>::ReadCounts basic_sockstreambuf_device<Tls>::readCounts() {
    return {readCalls_.load(std::memory_order_relaxed), readBytes_.load(std::memory_order_relaxed)};
}

template <bool Tls>
typename basic_sockstreambuf_device<Tls>::Deadline basic_sockstreambuf_device<Tls>::deadlineAfter(Duration timeout) {
    return boost::chrono::steady_clock::now() + boost::chrono::milliseconds(timeout.count());
}

template <bool Tls>
typename basic_sockstreambuf_device<Tls>::Wait
basic_sockstreambuf_device<Tls>::wait(boost::unique_lock<boost::mutex>& lock, const Result& result, Deadline deadline,
                                      bool spin) {
    if (spin && !result.done) {
        // Most answers on a live connection come within microseconds; putting
        // this thread to sleep and waking it costs more than a short spin.
        lock.unlock();
        const auto spinUntil = std::chrono::steady_clock::now() + kSpin;
        for (unsigned i = 1; !result.ready.load(std::memory_order_acquire); ++i) {
            if ((i & 63) == 0 && std::chrono::steady_clock::now() >= spinUntil) break;
            relax();
        }
        lock.lock();
    }
    while (!result.done) {
        if (sync_->aborted) return Wait::Aborted;
        // An interruption point: boost::thread_interrupted leaves from here.
        if (sync_->condition.wait_until(lock, deadline) == boost::cv_status::timeout)
            return result.done ? Wait::Done : (sync_->aborted ? Wait::Aborted : Wait::TimedOut);
    }
    return Wait::Done;
}

template <bool Tls>
bool basic_sockstreambuf_device<Tls>::pollSocket(boost::unique_lock<boost::mutex>& lock, Deadline deadline,
                                                 short events) {
    // Waiting here must be an interruption point like the waits below.
    boost::this_thread::interruption_point();
    const auto left = boost::chrono::duration_cast<boost::chrono::milliseconds>(deadline - boost::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd socket{lowest().native_handle(), events, 0};
    // Without the mutex, so an abort can go ahead; its close may reach the
    // socket meanwhile, which only ends this short wait early or late.
    lock.unlock();
    const int ready = ::poll(&socket, 1, static_cast<int>(std::min<std::int64_t>(left.count(), kPollMs)));
    lock.lock();
    return ready > 0;
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::connectTimedOut() {
    result_.reset();
    sync_->closed = true;
    asio::post(*io_, [this, sync = sync_] {
        boost::lock_guard<boost::mutex> guard(sync->mutex);
        boost::system::error_code ignored;
        resolver_->cancel();
        lowest().close(ignored);
        io_->stop();
    });
    throw connect_timeout();
}

template <bool Tls>
boost::system::error_code basic_sockstreambuf_device<Tls>::connectHere(boost::unique_lock<boost::mutex>& lock,
                                                                       const tcp::endpoint& endpoint,
                                                                       Deadline deadline) {
    socket_type& socket = lowest();
    boost::system::error_code ec;
    if (socket.is_open()) socket.close(ec);
    socket.open(endpoint.protocol(), ec);
    if (!ec) socket.non_blocking(true, ec);
    if (ec) return ec;
    // The library's own connect would wait without a time-out.
    if (::connect(socket.native_handle(), endpoint.data(), static_cast<socklen_t>(endpoint.size())) == 0) return {};
    if (errno != EINPROGRESS) return {errno, boost::system::system_category()};

    const bool ready = pollSocket(lock, deadline, POLLOUT);
    if (sync_->aborted) connectTimedOut();
    if (!ready) {
        auto result = freshResult();
        socket.async_wait(socket_type::wait_write, [this, result](const boost::system::error_code& error) {
            handler(result, error, 0);
        });
        if (wait(lock, *result, deadline, false) != Wait::Done) connectTimedOut();
        if (result->error == asio::error::operation_aborted) {
            sync_->closed = true;
            throw connect_timeout();
        }
        if (result->error) return result->error;
    }
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(socket.native_handle(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
    if (error != 0) return {error, boost::system::system_category()};
    return {};
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::abandon() {
    result_.reset();
    shutDown();
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::shutDown() {
    if (sync_->closed || !stream_ || !io_) return;
    sync_->closed = true;
    // The I/O thread may be inside this socket (a composed write, a
    // handshake); closing it from here would race with it.
    asio::post(*io_, [this, sync = sync_] {
        boost::lock_guard<boost::mutex> guard(sync->mutex);
        boost::system::error_code ignored;
        lowest().close(ignored);
    });
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::connect(const std::string& host, std::uint16_t port, Duration connectTimeout) {
    boost::unique_lock<boost::mutex> lock(sync_->mutex);
    if (stream_) throw std::runtime_error("socketstreambuf_device already attached/connected");
    if (sync_->aborted) throw connect_timeout();

    try {
        io_ = std::make_unique<asio::io_context>(1);
        work_ = std::make_unique<WorkGuard>(io_->get_executor());
        resolver_ = std::make_unique<tcp::resolver>(*io_);
        if constexpr (Tls) {
            // The certificate steps run before the thread starts, so their
            // failures leave nothing to join.
            boost::system::error_code ec;
            context_ = std::make_unique<asio::ssl::context>(asio::ssl::context::tls);
            context_->set_options(asio::ssl::context::no_compression, ec);
            if (ec) throw boost::system::system_error(ec, "set_options");
            setupCertificates(*context_);
            stream_ = std::make_unique<stream_type>(*io_, *context_);
            stream_->set_verify_callback(asio::ssl::host_name_verification(host));
        } else {
            stream_ = std::make_unique<stream_type>(*io_);
        }
        host_ = host;

        const Deadline deadline = deadlineAfter(connectTimeout);
        thread_ = std::make_unique<boost::thread>([io = io_.get()] { io->run(); });
        std::shared_ptr<Result> result;
        boost::system::error_code notNumeric;
        asio::ip::make_address(host, notNumeric);
        if (!notNumeric) {
            // A numeric address asks no name service, so it cannot block: it
            // is resolved and connected from this thread, sparing the
            // resolver its own thread and the wait for the I/O thread to run.
            boost::system::error_code error;
            const auto endpoints = resolver_->resolve(
                host, std::to_string(port), tcp::resolver::address_configured | tcp::resolver::numeric_host, error);
            if (!error && endpoints.empty()) error = asio::error::host_not_found;
            if (error) throw boost::system::system_error(error);
            for (const auto& entry : endpoints) {
                error = connectHere(lock, entry.endpoint(), deadline);
                if (!error) break;
            }
            if (error) throw boost::system::system_error(error);
            boost::system::error_code ignored;
            lowest().set_option(tcp::no_delay(true), ignored);
            if constexpr (!Tls) {
                return;
            } else {
                result = freshResult();
                stream_->async_handshake(asio::ssl::stream_base::client,
                                         [this, result](const boost::system::error_code& e) { handshakeHandler(result, e); });
            }
        } else {
            result = freshResult();
            resolver_->async_resolve(host, std::to_string(port), tcp::resolver::address_configured,
                                     [this, result](const boost::system::error_code& error,
                                                    tcp::resolver::results_type endpoints) {
                                         resolveHandler(result, error, std::move(endpoints));
                                     });
        }

        if (wait(lock, *result, deadline) != Wait::Done) connectTimedOut();
        if (result->error == asio::error::operation_aborted) {
            sync_->closed = true;
            throw connect_timeout();
        }
        if (result->error) throw boost::system::system_error(result->error);
    } catch (const connect_timeout&) {
        throw;
    } catch (...) {
        // Includes an interruption of the waiting thread: nothing may be left
        // running behind the caller's back.
        if (lock.owns_lock()) lock.unlock();
        teardown();
        throw;
    }
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::resolveHandler(const std::shared_ptr<Result>& result,
                                                     const boost::system::error_code& error,
                                                     tcp::resolver::results_type endpoints) {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    if (result->done) return;
    if (error) {
        result->error = error;
        finish(*result);
        return;
    }
    result->endpoints = std::move(endpoints);
    result->next = result->endpoints.begin();
    startConnect(result);
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::startConnect(const std::shared_ptr<Result>& result) {
    const tcp::endpoint endpoint = *result->next;
    ++result->next;
    lowest().async_connect(endpoint, [this, result](const boost::system::error_code& error) {
        connectHandler(result, error);
    });
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::connectHandler(const std::shared_ptr<Result>& result,
                                                     const boost::system::error_code& error) {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    if (result->done) return;
    if (error) {
        if (error != asio::error::operation_aborted && result->next != result->endpoints.end()) {
            boost::system::error_code ignored;
            lowest().close(ignored);
            startConnect(result);
            return;
        }
        result->error = error;
        finish(*result);
        return;
    }
    boost::system::error_code ignored;
    // Small request writes would otherwise wait for delayed acknowledgements.
    lowest().set_option(tcp::no_delay(true), ignored);
    if constexpr (Tls) {
        stream_->async_handshake(asio::ssl::stream_base::client, [this, result](const boost::system::error_code& e) {
            handshakeHandler(result, e);
        });
    } else {
        // The caller's thread reads and writes what is ready without waiting.
        lowest().non_blocking(true, ignored);
        finish(*result);
    }
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::finish(Result& result) {
    result.done = true;
    result.ready.store(true, std::memory_order_release);
    sync_->condition.notify_all();
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::handshakeHandler(const std::shared_ptr<Result>& result,
                                                       const boost::system::error_code& error) {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    result->error = error;
    boost::system::error_code ignored;
    // As for plain sockets: the caller's thread reads what is ready.
    if (!error) lowest().non_blocking(true, ignored);
    finish(*result);
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::handler(const std::shared_ptr<Result>& result,
                                              const boost::system::error_code& error, std::size_t bytes) {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    if (error)
        result->error = error;
    else
        result->bytes = bytes;
    finish(*result);
}

template <bool Tls>
std::streamsize basic_sockstreambuf_device<Tls>::read(char* s, std::streamsize n) {
    boost::unique_lock<boost::mutex> lock(sync_->mutex);
    readCalls_.fetch_add(1, std::memory_order_relaxed);
    if (sync_->aborted) throw read_timeout();
    // A socket closed after a time-out reads as end of data.
    if (sync_->closed || !stream_ || n <= 0) return 0;

    // The bytes are always taken on this thread, straight into the caller's
    // buffer: the I/O thread only says when the socket has some.  Nothing of
    // an abandoned read can then land in memory the caller has given up, and
    // no operation is pending while this thread is inside the stream.  For
    // TLS the engine may need several socket reads for one record; each
    // readiness wait shares the one time-out.
    const Deadline deadline = deadlineAfter(readTimeout_);
    for (;;) {
        boost::system::error_code ec;
        const std::size_t got = stream_->read_some(asio::buffer(s, static_cast<std::size_t>(n)), ec);
        if constexpr (Tls) {
            // Reading may make the engine answer the peer (a key update).
            if (!stream_->next_layer().unsent().empty()) {
                boost::system::error_code sendError;
                const Wait sent =
                    sendRest(lock, std::move(stream_->next_layer().unsent()), deadlineAfter(writeTimeout_), sendError);
                if (sent != Wait::Done) throw read_timeout();
                if (sendError && !ec) ec = sendError;
            }
        }
        if (!ec) {
            readBytes_.fetch_add(got, std::memory_order_relaxed);
            return static_cast<std::streamsize>(got);
        }
        if (ec != asio::error::would_block && ec != asio::error::try_again) {
            // A failed socket is done with: asio would park a later operation
            // on it waiting for an event that never comes.
            shutDown();
            if (ec == asio::error::eof || ec == asio::error::bad_descriptor) return 0;
            if (ec == asio::error::operation_aborted) throw read_timeout();
            throw boost::system::system_error(ec);
        }
        // The bytes usually follow within a moment: one wake-up of this
        // thread by the kernel instead of two hand-overs through the I/O
        // thread.
        bool ready;
        try {
            ready = pollSocket(lock, deadline, POLLIN);
        } catch (...) {
            shutDown();
            throw;
        }
        if (sync_->aborted) throw read_timeout();
        if (ready) continue;

        auto result = freshResult();
        lowest().async_wait(socket_type::wait_read, [this, result](const boost::system::error_code& error) {
            handler(result, error, 0);
        });
        Wait outcome;
        try {
            outcome = wait(lock, *result, deadline, false);
        } catch (...) {
            abandon();
            throw;
        }
        if (outcome != Wait::Done) {
            abandon();
            throw read_timeout();
        }
        const auto error = result->error;
        if (!error) continue;
        shutDown();
        if (error == asio::error::eof || error == asio::error::bad_descriptor) return 0;
        if (error == asio::error::operation_aborted) throw read_timeout();
        throw boost::system::system_error(error);
    }
}

template <bool Tls>
std::streamsize basic_sockstreambuf_device<Tls>::write(const char* s, std::streamsize n) {
    boost::unique_lock<boost::mutex> lock(sync_->mutex);
    if (sync_->aborted) throw write_timeout();
    if (sync_->closed || !stream_) throw connection_closed();
    if (n <= 0) return 0;

    const std::streamsize requested = n;
    const auto fail = [this](const boost::system::error_code& error) {
        shutDown();
        if (error == asio::error::broken_pipe || error == asio::error::bad_descriptor) throw connection_closed();
        if (error == asio::error::operation_aborted) throw write_timeout();
        throw boost::system::system_error(error);
    };
    // As much as the socket takes at once goes out from this thread; only
    // the rest waits for the I/O thread.
    std::vector<char> rest;
    boost::system::error_code ec;
    if constexpr (Tls) {
        asio::write(*stream_, asio::buffer(s, static_cast<std::size_t>(n)), ec);
        if (ec) fail(ec);
        rest.swap(stream_->next_layer().unsent());
    } else {
        const std::size_t sent = stream_->write_some(asio::buffer(s, static_cast<std::size_t>(n)), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) ec.clear();
        if (ec) fail(ec);
        rest.assign(s + sent, s + n);
    }
    if (rest.empty()) return requested;

    const Wait outcome = sendRest(lock, std::move(rest), deadlineAfter(writeTimeout_), ec);
    if (outcome != Wait::Done) throw write_timeout();
    if (ec) fail(ec);
    return requested;
}

template <bool Tls>
typename basic_sockstreambuf_device<Tls>::Wait
basic_sockstreambuf_device<Tls>::sendRest(boost::unique_lock<boost::mutex>& lock, std::vector<char>&& rest,
                                          Deadline deadline, boost::system::error_code& error) {
    auto result = freshResult();
    // Owned by the result: an abandoned write may still run after the call.
    result->data = std::move(rest);
    asio::async_write(lowest(), asio::buffer(result->data),
                      [this, result](const boost::system::error_code& e, std::size_t bytes) { handler(result, e, bytes); });
    Wait outcome;
    try {
        outcome = wait(lock, *result, deadline);
    } catch (...) {
        abandon();
        throw;
    }
    if (outcome != Wait::Done) {
        abandon();
        return outcome;
    }
    error = result->error;
    return Wait::Done;
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::setReadTimeout(Duration timeout) {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    readTimeout_ = timeout;
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::setWriteTimeout(Duration timeout) {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    writeTimeout_ = timeout;
}

template <bool Tls>
void basic_sockstreambuf_device<Tls>::abort() {
    boost::lock_guard<boost::mutex> guard(sync_->mutex);
    if (sync_->aborted) return;
    sync_->aborted = true;
    if (io_) {
        asio::post(*io_, [this, sync = sync_] {
            boost::lock_guard<boost::mutex> inner(sync->mutex);
            boost::system::error_code ignored;
            if (resolver_) resolver_->cancel();
            if (stream_) lowest().close(ignored);
            io_->stop();
        });
    }
    sync_->condition.notify_all();
}

template class basic_sockstreambuf_device<false>;
template class basic_sockstreambuf_device<true>;
