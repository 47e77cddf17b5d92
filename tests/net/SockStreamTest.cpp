/*
 * Exercises the socket stream and its device against a loopback server whose handler plays the
 * peer: answering, silent, closing or not reading. Time-outs are passed in the order connect,
 * read, write, and a test shortens only the one it is about. Failures arrive as exceptions and
 * also leave error bits in the stream, so clear() comes before the next operation on it. Elapsed
 * times tell an immediate end from a wait that ran out, and thread counts show that the I/O thread
 * was joined.
 */
#include <atomic>
#include <string>
#include <thread>

#include <boost/system/system_error.hpp>
#include <boost/thread/thread.hpp>

#include "NetTest.h"
#include "net/sockstream.h"
#include "support/LoopbackServer.h"

using namespace nettest;
using support::LoopbackServer;
using support::ServerConnection;

namespace {

// Far above the elapsed-time limits checked below, so an operation that waits this long fails its
// test.
constexpr auto kLong = 10000ms;

} // namespace

TEST(SockStream, WritesOnlyOnFlushAndReadsTheAnswer) {
    std::mutex mutex;
    std::string received;
    std::atomic<bool> done{false};
    LoopbackServer server([&](ServerConnection& c) {
        auto request = c.readRequest();
        {
            // `received` is written by the handler and read by the test, so both sides take the
            // mutex.
            std::lock_guard<std::mutex> guard(mutex);
            if (request) received = request->raw;
        }
        done = true;
        c.send("pong\n");
        // Holds the connection open, so the client gets its line from a live peer.
        c.idle(2s);
    });
    sockstream s;
    EXPECT_FALSE(s.connected());
    s.connect("127.0.0.1", server.port(), kLong, kLong, kLong);
    EXPECT_TRUE(s.connected());
    s << "GET / HTTP/1.1\r\n\r\n";
    // Gives bytes sent too early the time to reach the server; checking at once would prove
    // nothing.
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(done.load()) << "less than a buffer went out before the flush";
    s.flush();
    std::string line;
    std::getline(s, line);
    EXPECT_EQ(line, "pong");
    std::lock_guard<std::mutex> guard(mutex);
    EXPECT_EQ(received, "GET / HTTP/1.1\r\n\r\n");
}

TEST(SockStream, ConnectsByNameAndCarriesLargeTransfers) {
    LoopbackServer server([](ServerConnection& c) {
        auto request = c.readRequest();
        // Echoes the bare body without a status line, so the client can expect exactly the bytes
        // it sent.
        if (request) c.send(request->body);
    });
    sockstream s("localhost", server.port(), kLong, kLong, kLong);
    const std::string body(100000, 'x');
    // The flush sends the tail that is still in the buffer; without it the server would wait for
    // the rest of the 100000 bytes.
    s << "POST / HTTP/1.1\r\nContent-Length: " << body.size() << "\r\n\r\n" << body << std::flush;
    std::string back(body.size(), '\0');
    s.read(back.data(), static_cast<std::streamsize>(back.size()));
    EXPECT_EQ(back, body);
}

TEST(SockStream, UnresolvableHostThrowsSystemErrorAndJoinsItsThread) {
    // Counted before the stream exists, as the baseline for the check after the failure.
    const int before = threadCount();
    sockstream s;
    // The .invalid domain is reserved and does not resolve.
    EXPECT_THROW(s.connect("no-such-host.invalid", 80, kLong, kLong, kLong), boost::system::system_error);
    EXPECT_FALSE(s.connected());
    // The stream is still alive here, so the failed connect itself must have joined the thread,
    // not the destructor.
    EXPECT_EQ(threadCount(), before);
    // A failed stream is replaced, not reconnected.
    EXPECT_ANY_THROW(s.connect("127.0.0.1", 1, kLong, kLong, kLong));
}

TEST(SockStream, RefusedConnectionThrowsSystemError) {
    std::uint16_t port;
    {
        LoopbackServer closed([](ServerConnection&) {});
        // The server is destroyed at the end of this block, which leaves a port number that nobody
        // listens on.
        port = closed.port();
    }
    sockstream s;
    EXPECT_THROW(s.connect("127.0.0.1", port, kLong, kLong, kLong), boost::system::system_error);
}

TEST(SockStream, SilentPeerTimesOutOnceThenReadsEnd) {
    LoopbackServer server([](ServerConnection& c) { c.idle(5s); });
    sockstream s("127.0.0.1", server.port(), kLong, 300ms, kLong);
    char byte;
    const auto start = Clock::now();
    try {
        s.get(byte);
        FAIL() << "no time-out";
    } catch (const sockstreambuf_device::read_timeout& e) {
        EXPECT_STREQ(e.what(), "Read timeout");
    }
    const long took = msSince(start);
    // Slightly under the 300 ms time-out, to allow for timer tolerance.
    EXPECT_GE(took, 250);
    EXPECT_LT(took, 3000);
    // The socket was closed by the time-out: end of data from now on.
    s.clear();
    EXPECT_FALSE(s.get(byte));
    EXPECT_TRUE(s.eof());
}

TEST(SockStream, TimeOutBoundsEachReadNotTheWholeExchange) {
    LoopbackServer server([](ServerConnection& c) {
        for (int i = 0; i < 8; ++i) {
            // Each gap of 200 ms is well within the 1000 ms time-out, while eight of them add up
            // to more.
            c.idle(200ms);
            c.send("x");
        }
    });
    sockstream s("127.0.0.1", server.port(), kLong, 1000ms, kLong);
    std::string got(8, '\0');
    s.read(got.data(), 8);  // 1.6 s in all, more than the time-out
    EXPECT_EQ(got, "xxxxxxxx");
}

TEST(SockStream, PeerThatClosesReadsEndAndRefusesWrites) {
    LoopbackServer server([](ServerConnection& c) { c.close(); });
    sockstream s("127.0.0.1", server.port(), kLong, kLong, kLong);
    char byte;
    EXPECT_FALSE(s.get(byte));
    // The end of data set the stream's fail bits, and with those set the writes below would do
    // nothing.
    s.clear();
    const std::string block(4096, 'y');
    try {
        // The first writes after the peer closes can still be accepted by the system, so the test
        // repeats them until the error shows.
        for (int i = 0; i < 100; ++i) {
            s.write(block.data(), static_cast<std::streamsize>(block.size()));
            s.flush();
        }
        FAIL() << "writes to a closed peer kept succeeding";
    } catch (const sockstreambuf_device::connection_closed& e) {
        EXPECT_STREQ(e.what(), "Connection closed");
    }
}

TEST(SockStream, AbortFromAnotherThreadEndsABlockedReadAtOnce) {
    LoopbackServer server([](ServerConnection& c) { c.idle(5s); });
    sockstream s("127.0.0.1", server.port(), kLong, kLong, kLong);
    // Declared after the stream, so it is destroyed first and its thread has finished before the
    // stream it aborts goes away. The default delay of 100 ms lets the read block first.
    DelayedAbort aborter([&] { s.buffer().abort(); });
    char byte;
    EXPECT_THROW(s.get(byte), sockstreambuf_device::read_timeout);
    // The current time is taken before the call joins the thread, so the join does not add to the
    // measurement.
    EXPECT_LT(aborter.msFromAbortTo(Clock::now()), 1000);
    // Every later operation fails at once with its own time-out.
    s.clear();
    const auto again = Clock::now();
    EXPECT_THROW(s.get(byte), sockstreambuf_device::read_timeout);
    s.clear();
    // Only fills the buffer; the aborted device is reached by the flush.
    s << "z";
    EXPECT_THROW(s.flush(), sockstreambuf_device::write_timeout);
    EXPECT_LT(msSince(again), 500);
}

TEST(SockStream, AbortBeforeConnectMakesConnectTimeOutAtOnce) {
    LoopbackServer server([](ServerConnection&) {});
    sockstream s;
    // The abort has to be remembered: the server is listening, so the connect would otherwise
    // succeed.
    s.buffer().abort();
    const auto start = Clock::now();
    try {
        s.connect("127.0.0.1", server.port(), kLong, kLong, kLong);
        FAIL() << "connected after an abort";
    } catch (const sockstreambuf_device::connect_timeout& e) {
        EXPECT_STREQ(e.what(), "Connect timeout");
    }
    EXPECT_LT(msSince(start), 1000);
}

TEST(SockStream, InterruptingTheReaderEndsItsWaitAndTheDeviceStillJoins) {
    const int before = threadCount();
    LoopbackServer server([](ServerConnection& c) { c.idle(5s); });
    std::atomic<bool> interrupted{false};
    // A boost thread, because the standard one cannot be interrupted.
    boost::thread reader([&] {
        sockstream s("127.0.0.1", server.port(), kLong, kLong, kLong);
        char byte;
        try {
            s.get(byte);
        } catch (const boost::thread_interrupted&) {
            interrupted = true;
        }
    });
    // Lets the reader connect and block in its read before it is interrupted.
    std::this_thread::sleep_for(200ms);
    const auto start = Clock::now();
    reader.interrupt();
    reader.join();
    EXPECT_LT(msSince(start), 1000);
    EXPECT_TRUE(interrupted.load());
    // The baseline was taken before the server started, so its threads must be gone before
    // counting again.
    server.stop();
    EXPECT_EQ(threadCount(), before);
}

TEST(SockStream, PeerThatStopsReadingEndsInWriteTimeout) {
    LoopbackServer server([](ServerConnection& c) { c.idle(10s); });
    sockstream s("127.0.0.1", server.port(), kLong, kLong, 300ms);
    // 65536 bytes; 4096 such blocks make the 256 MiB named below.
    const std::string block(1 << 16, 'w');
    const auto start = Clock::now();
    try {
        // Far more than any socket buffer holds; bounded in case it does.
        for (int i = 0; i < 4096; ++i) s.write(block.data(), static_cast<std::streamsize>(block.size()));
        FAIL() << "256 MiB went into a peer that reads nothing";
    } catch (const sockstreambuf_device::write_timeout& e) {
        EXPECT_STREQ(e.what(), "Write timeout");
    }
    EXPECT_LT(msSince(start), 5000);
    // The abandoned write's socket is closed: no second wait.
    s.clear();
    const auto again = Clock::now();
    // A closed connection is reported here, not another write time-out, unlike after an abort.
    EXPECT_THROW(s.flush(), sockstreambuf_device::connection_closed);
    EXPECT_LT(msSince(again), 500);
}

TEST(SockStream, ADeviceConnectsOnlyOnce) {
    LoopbackServer server([](ServerConnection& c) { c.idle(1s); });
    // The device is built with its read and write time-outs; the connect time-out is given to
    // connect().
    sockstreambuf_device device(kLong, kLong);
    device.connect("127.0.0.1", server.port(), kLong);
    try {
        device.connect("127.0.0.1", server.port(), kLong);
        FAIL() << "connected twice";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "socketstreambuf_device already attached/connected");
    }
    // A copy carries the time-outs only and starts unconnected.
    sockstreambuf_device copy(device);
    char byte;
    // Reading without a connection gives 0 bytes instead of throwing; had the copy shared the
    // socket, it would have waited for the idle peer.
    EXPECT_EQ(copy.read(&byte, 1), 0);
}
