// Requests on workers of their own, delivered by the per-frame poll, and the
// retry queue in "queue.dat".
#include <atomic>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NetTest.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "net/AsyncURLRequest.h"
#include "net/Queue.h"
#include "support/FrameworkState.h"
#include "support/LoopbackServer.h"

using namespace nettest;
using support::LoopbackServer;
using support::ServerConnection;
using zl::AsyncURLRequest;
using zl::Queue;
using zl::QueueItem;
namespace http = support::http;

namespace {

// The -1 defaults tell a callback that never ran from one that delivered tag 0 or status 0.
struct Delivery {
    int calls = 0;
    std::string body;
    int tag = -1;
    long status = -1;
};

// The callback holds a reference, so the Delivery has to outlive the request. Counting the calls
// exposes a second delivery, which would otherwise just overwrite the first.
AsyncURLRequest::Callback recordInto(Delivery& delivery) {
    return [&delivery](AsyncURLRequest*, std::string body, int tag, long status) {
        ++delivery.calls;
        delivery.body = std::move(body);
        delivery.tag = tag;
        delivery.status = status;
    };
}

// Answers every request on every connection with the status the path names
// ("/200", "/403", ...) and keeps what it saw.
class ScriptedServer {
public:
    ScriptedServer()
        : server_([this](ServerConnection& c) {
              // One connection may carry several requests; the loop ends when no further request
              // can be read.
              while (auto request = c.readRequest()) {
                  {
                      // Connections are served concurrently, so the list needs the lock. It is
                      // released before the send, which keeps a slow client from holding up the
                      // others.
                      std::lock_guard lock(mutex_);
                      seen_.push_back(*request);
                  }
                  // "/500/p" gives "500". A path that does not start with a number after the slash
                  // makes std::stoi throw.
                  const int status = std::stoi(request->path.substr(1, 3));
                  if (!c.send(http::sized("answer to " + request->path, "", status))) return;
              }
          }, options()) {}

    [[nodiscard]] std::string url(const std::string& path) const { return server_.url(path); }
    [[nodiscard]] std::vector<ServerConnection::Request> seen() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

private:
    static LoopbackServer::Options options() {
        LoopbackServer::Options o;
        o.maxConnections = 64;
        return o;
    }
    mutable std::mutex mutex_;
    std::vector<ServerConnection::Request> seen_;
    // Declared last, so it is built after the mutex and the list its handler uses, and destroyed
    // before them.
    LoopbackServer server_;
};

// Starts a server just to obtain a port and closes it at the end of the inner scope, so nothing of
// this test listens there when the address is used.
std::string closedUrl() {
    std::uint16_t port;
    {
        LoopbackServer closed([](ServerConnection&) {});
        port = closed.port();
    }
    return "http://127.0.0.1:" + std::to_string(port) + "/x";
}

class RequestTest : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        // The shared queue outlives a single test. Loading replaces what it holds in memory with
        // what the test's own directory has, and a missing file means an empty queue.
        Queue::shared()->load();
    }
    void TearDown() override {
        Queue::shared()->load();
        FrameworkStateTest::TearDown();
    }

    // One frame as the director runs it: the scheduler, then the pool.
    static void frame() {
        engine::Director::getInstance()->getScheduler()->update(1.f / 60.f);
        engine::AutoreleasePool::current().clear();
    }
    // Status -1 means that the worker has not finished; 0 is already an answer, that of an
    // unreachable host. No frame runs in here, so on return the callback is still waiting to be
    // delivered.
    static bool answered(const AsyncURLRequest* request) {
        const auto giveUp = Clock::now() + 20s;
        while (request->getStatus() == -1) {
            if (Clock::now() > giveUp) return false;
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    // Runs the request to its delivery and lets it go.
    static void deliver(AsyncURLRequest* request) {
        ASSERT_TRUE(answered(request));
        frame();
        request->release();
    }
    [[nodiscard]] std::string queueFile() const {
        std::ifstream in(writable() + Queue::kFileName, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Copies the list into a vector so that it can be compared with a literal and does not change
    // with the queue.
    static std::vector<QueueItem> queued() {
        const auto& items = Queue::shared()->items();
        return {items.begin(), items.end()};
    }
};

// Two names for the same fixture, which lets the request tests and the queue tests run as separate
// suites.
class AsyncURLRequests : public RequestTest {};
class RetryQueue : public RequestTest {};

// A listener object in the engine's style, answered through a member function.
class Listener : public engine::Ref {
public:
    // The parameters hide the members of the same names, hence this-> on the left.
    void onAnswer(AsyncURLRequest*, std::string body, int tag, long status) {
        ++calls;
        this->body = body;
        this->tag = tag;
        this->status = status;
    }
    int calls = 0;
    std::string body;
    int tag = -1;
    long status = -1;
};

} // namespace

TEST_F(AsyncURLRequests, AGetAnsweredOkReachesItsCallbackOnceOnTheNextFrame) {
    ScriptedServer server;
    Delivery delivery;
    AsyncURLRequest* request = AsyncURLRequest::create(recordInto(delivery), server.url("/200/a"), 7);
    ASSERT_NE(request, nullptr);
    // The single reference is the caller's and not the autorelease pool's, so frames do not
    // destroy the request and the test has to release it.
    EXPECT_EQ(request->getReferenceCount(), 1u);
    ASSERT_TRUE(answered(request));
    // The answer has arrived, but callbacks run from the poll in a frame and not on the worker.
    EXPECT_EQ(delivery.calls, 0);
    frame();
    EXPECT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.body, "answer to /200/a");
    EXPECT_EQ(delivery.tag, 7);
    EXPECT_EQ(delivery.status, 200);
    frame();
    frame();
    EXPECT_EQ(delivery.calls, 1);
    request->release();

    // The target form: a GET answered through the member function.
    Listener listener;
    // The cast turns a pointer to a Listener member into one for its base class. Calling through
    // it is valid only because the target really is a Listener.
    request = AsyncURLRequest::create(&listener, static_cast<AsyncURLRequest::Handler>(&Listener::onAnswer),
                                      server.url("/200/b"), 9);
    deliver(request);
    EXPECT_EQ(listener.calls, 1);
    EXPECT_EQ(listener.body, "answer to /200/b");
    EXPECT_EQ(listener.tag, 9);
    EXPECT_EQ(server.seen().back().method, "GET");
    EXPECT_TRUE(Queue::shared()->items().empty());
}

TEST_F(AsyncURLRequests, FailuresWorthARetryAreQueuedOthersOnlyLogged) {
    ScriptedServer server;
    // With retry allowed, status 500, 403 and 0 send the request to the queue, whatever its
    // method; 404 does not, and without the flag neither does 500.
    const struct {
        const char* what;
        std::string url;
        const char* method;
        bool retry;
        int status;
        bool queued;
    } cases[] = {
        {"server error", server.url("/500/p"), "POST", true, 500, true},
        {"forbidden", server.url("/403/p"), "PUT", true, 403, true},
        {"unreachable host", closedUrl(), "POST", true, 0, true},
        {"not found", server.url("/404/p"), "POST", true, 404, false},
        {"server error without retry", server.url("/500/q"), "POST", false, 500, false},
        {"get with retry", server.url("/500/g"), "GET", true, 500, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty queue lets the failed request be stored with id 0, which is what the expected
        // item holds.
        Queue::shared()->clear();
        Delivery delivery;
        engine::LogCapture log;
        AsyncURLRequest* request = AsyncURLRequest::create(recordInto(delivery), c.url, 1, c.method, "{\"a\":1}", c.retry);
        ASSERT_TRUE(answered(request));
        EXPECT_EQ(request->getStatus(), c.status);
        frame();
        request->release();
        // A failure is not delivered: the caller's callback stays silent whether or not the
        // request is queued.
        EXPECT_EQ(delivery.calls, 0);
        EXPECT_TRUE(log.contains("error code: " + std::to_string(c.status)));
        if (c.status == 0) {
            EXPECT_TRUE(log.contains("Async url request timeout"));
        }
        // The item keeps method, address and body, all that is needed to send the request again.
        const std::vector<QueueItem> expected =
            c.queued ? std::vector<QueueItem>{{0, c.method, c.url, "{\"a\":1}"}} : std::vector<QueueItem>{};
        EXPECT_EQ(queued(), expected);
    }
    // What the server saw of a request with a body.
    const auto seen = server.seen();
    // The cases run one after another, so the first request seen is the POST of the first case.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().method, "POST");
    EXPECT_EQ(seen.front().body, "{\"a\":1}");
    EXPECT_EQ(seen.front().headers.at("content-type"), "application/json");
}

TEST_F(AsyncURLRequests, ARepeatedFailureIsQueuedAgainOnlyWhenItsCopyIsNotTheFirst) {
    ScriptedServer server;
    const std::string url = server.url("/500/again");
    // The empty callback is fine here because every answer is a failure. A failure is offered to
    // the queue with id 0, and equality between items includes the id.
    const auto failOnce = [&] {
        AsyncURLRequest* request = AsyncURLRequest::create({}, url, 0, "POST", "{}", true);
        deliver(request);
    };
    // Alone in the queue its copy has id 0, so a new failure equals it.
    failOnce();
    failOnce();
    EXPECT_EQ(queued(), (std::vector<QueueItem>{{0, "POST", url, "{}"}}));

    // Behind two others its copy has id 2: the next failure is another item.
    Queue::shared()->clear();
    Queue::shared()->add({0, "GET", "http://127.0.0.1:1/a", ""});
    Queue::shared()->add({0, "GET", "http://127.0.0.1:1/b", ""});
    // The first failure is stored behind the two others as id 2. The second, offered with id 0,
    // differs from it and is stored as id 3.
    failOnce();
    failOnce();
    EXPECT_EQ(queued(), (std::vector<QueueItem>{{0, "GET", "http://127.0.0.1:1/a", ""},
                                                {1, "GET", "http://127.0.0.1:1/b", ""},
                                                {2, "POST", url, "{}"},
                                                {3, "POST", url, "{}"}}));
}

TEST_F(AsyncURLRequests, ProcessingTheQueueSendsEachItemOnceAndTheRequestsGoByThemselves) {
    ScriptedServer server;
    // Taken once the server is up, so its own standing threads are part of the baseline.
    const int threadsBefore = threadCount();
    for (const char* path : {"/200/1", "/200/2", "/404/3", "/200/4"})
        Queue::shared()->add({0, "POST", server.url(path), std::string("body of ") + path});
    ASSERT_EQ(Queue::shared()->getSize(), 4u);

    engine::LogCapture log;
    Queue::shared()->processQueue();
    // The items leave the queue and its file as soon as they are handed to requests, before any
    // answer is known.
    EXPECT_EQ(Queue::shared()->getSize(), 0u);
    // The dummy item shows that parse() replaces the list: if it only appended, the list would not
    // end up empty.
    std::list<QueueItem> onDisk{{0, "x", "y", "z"}};
    ASSERT_TRUE(Queue::parse(queueFile(), onDisk));
    EXPECT_TRUE(onDisk.empty());

    // Until every answer is delivered and each request, nobody's to release,
    // has gone by itself, joining its worker.
    const auto joined = [&] {
        const std::string text = log.text();
        int count = 0;
        for (auto at = text.find("Thread joined"); at != std::string::npos; at = text.find("Thread joined", at + 1))
            ++count;
        return count;
    };
    const auto giveUp = Clock::now() + 20s;
    // Frames must keep running, because they deliver the answers and let finished requests go.
    while (joined() < 4 && Clock::now() < giveUp) {
        frame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(joined(), 4);
    const auto seen = server.seen();
    std::vector<std::string> paths;
    for (const auto& r : seen) paths.push_back(r.path + " " + r.body);
    // The workers reach the server in no fixed order, so the paths are sorted before they are
    // compared.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"/200/1 body of /200/1", "/200/2 body of /200/2",
                                               "/200/4 body of /200/4", "/404/3 body of /404/3"}));
    // The server's threads for the four connections end once they close.
    while (threadCount() > threadsBefore && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(threadCount(), threadsBefore);
    // 404 is not worth a retry: nothing came back to the queue.
    EXPECT_EQ(Queue::shared()->getSize(), 0u);
}

TEST_F(AsyncURLRequests, ReleasingAPendingRequestStopsAndJoinsItsWorker) {
    // Atomic because the server's thread sets it while the test's thread polls it.
    std::atomic<bool> asked{false};
    LoopbackServer server([&](ServerConnection& c) {
        if (c.readRequest()) {
            asked = true;
            // Keeps the connection open without answering, so the request is still pending when it
            // is released.
            c.idle(10s);
        }
    });
    Delivery delivery;
    engine::LogCapture log;
    AsyncURLRequest* request = AsyncURLRequest::create(recordInto(delivery), server.url("/slow"), 1);
    // The pending request survives a frame, as the reference belongs to the test.
    frame();
    const auto giveUp = Clock::now() + 10s;
    while (!asked && Clock::now() < giveUp) std::this_thread::sleep_for(1ms);
    // Going on only after the server has read the request means that the worker is in the middle
    // of its exchange and not still starting.
    ASSERT_TRUE(asked);
    // The worker and its connection's I/O thread.
    const int during = threadCount();
    const auto start = Clock::now();
    request->release();
    // Far below the ten seconds of silence from the server, so the release must interrupt the
    // worker instead of waiting for an answer.
    EXPECT_LT(msSince(start), 1000);
    EXPECT_EQ(threadCount(), during - 2);
    // Another poll after the release must not reach the callback of a request that is gone.
    frame();
    EXPECT_EQ(delivery.calls, 0);
    const std::string lines = log.text();
    // The interruption ended the exchange like any failure.
    EXPECT_NE(lines.find("Async url request timeout\n"), std::string::npos);
    const auto created = lines.find("Thread created\n");
    const auto joining = lines.find("Joining thread\n");
    const auto joined = lines.find("Thread joined\n");
    // npos is the largest value, so a missing "Thread joined" would satisfy the last comparison
    // and has to be ruled out first. If either of the other lines is missing, a comparison fails
    // by itself.
    ASSERT_NE(joined, std::string::npos);
    EXPECT_LT(created, joining);
    EXPECT_LT(joining, joined);
}

TEST_F(AsyncURLRequests, ManyRequestsInFlightDeliverEachAnswerOnce) {
    ScriptedServer server;
    // Sized once and never grown: the callbacks keep references to the elements, which a
    // reallocation would leave dangling.
    std::vector<Delivery> deliveries(12);
    std::vector<AsyncURLRequest*> requests;
    for (std::size_t i = 0; i < deliveries.size(); ++i)
        requests.push_back(AsyncURLRequest::create(recordInto(deliveries[i]), server.url("/200/" + std::to_string(i)),
                                                   static_cast<int>(i)));
    // Frames run while the workers answer, as in the game.
    const auto giveUp = Clock::now() + 20s;
    const auto allDelivered = [&] {
        // Waits for at least one call for each request; the loop below then insists on exactly
        // one.
        return std::all_of(deliveries.begin(), deliveries.end(), [](const Delivery& d) { return d.calls > 0; });
    };
    while (!allDelivered() && Clock::now() < giveUp) frame();
    for (std::size_t i = 0; i < deliveries.size(); ++i) {
        EXPECT_EQ(deliveries[i].calls, 1) << i;
        EXPECT_EQ(deliveries[i].body, "answer to /200/" + std::to_string(i)) << i;
    }
    for (auto* request : requests) request->release();
}

TEST_F(RetryQueue, TheQueueKeepsOrderIdsAndItsFileInStep) {
    Queue& queue = *Queue::shared();
    // Taking from an empty queue throws, so callers have to check the size first.
    EXPECT_THROW(queue.get(), std::runtime_error);
    // The given id is not kept: on storing, the item gets the queue's next number, so these two
    // become 0 and 1. The incoming id still counts when looking for a duplicate, which is why the
    // next two calls add nothing.
    queue.add({5, "POST", "http://h/a", "1"});
    queue.add({5, "PUT", "http://h/b", "2"});
    queue.add({0, "POST", "http://h/a", "1"});  // equal to the first as stored
    queue.add({1, "PUT", "http://h/b", "2"});   // equal to the second as stored
    queue.add({0, "POST", "http://h/c", "3"});
    EXPECT_EQ(queued(), (std::vector<QueueItem>{{0, "POST", "http://h/a", "1"},
                                                {1, "PUT", "http://h/b", "2"},
                                                {2, "POST", "http://h/c", "3"}}));
    {
        engine::LogCapture log;
        queue.print();
        EXPECT_EQ(log.text(), "queue: 0, POST, http://h/a, 1\nqueue: 1, PUT, http://h/b, 2\nqueue: 2, POST, http://h/c, 3\n");
    }
    // Removal compares whole items, id included. Those that stay keep their ids, so the last one
    // remains 2 even when it is alone.
    queue.remove({1, "PUT", "http://h/b", "2"});
    // get() also takes the item out, as the file checked below shows.
    EXPECT_EQ(queue.get(), (QueueItem{0, "POST", "http://h/a", "1"}));

    // Every change is on disk at once.
    std::list<QueueItem> onDisk;
    ASSERT_TRUE(Queue::parse(queueFile(), onDisk));
    EXPECT_EQ(std::vector<QueueItem>(onDisk.begin(), onDisk.end()), (std::vector<QueueItem>{{2, "POST", "http://h/c", "3"}}));
    queue.load();
    EXPECT_EQ(queued(), (std::vector<QueueItem>{{2, "POST", "http://h/c", "3"}}));
    // No temporary file is left beside it.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(writableDir.path()))
        files.push_back(entry.path().filename().string());
    // The real file must be there exactly once, and no other name containing "queue" may remain.
    EXPECT_EQ(std::count(files.begin(), files.end(), Queue::kFileName), 1);
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& f) { return f != Queue::kFileName && f.find("queue") != std::string::npos; }),
              0);
}

TEST_F(RetryQueue, AnUnreadableQueueFileGivesAnEmptyQueue) {
    const std::string valid = Queue::text({{0, "POST", "http://h/a", "{}"}, {1, "GET", "http://h/b", ""}});
    const struct {
        const char* what;
        // No value means that there is no file at all, as opposed to a file of zero bytes.
        std::optional<std::string> bytes;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", std::string()},
        {"not an archive", std::string("queue")},
        {"cut short", valid.substr(0, valid.size() - 6)},
        {"huge item count", "22 serialization::archive 18 0 0 18446744073709551615 0 0 0 0 4 POST"},
        {"count past the text", "22 serialization::archive 18 0 0 100000 0 0 0 0 4 POST 1 a 0 "},
        {"huge string length", "22 serialization::archive 18 0 0 1 0 0 0 0 4294967296 POST"},
        {"newer archive version", "22 serialization::archive 99 0 0 0 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With an item in the queue beforehand, a size of 0 can only come from load() clearing it.
        Queue::shared()->add({0, "GET", "http://h/old", ""});
        // Adding the item above wrote a valid file, so it has to go before the case puts its own
        // bytes in place, or none.
        std::filesystem::remove(writableDir / Queue::kFileName);
        if (c.bytes) writableDir.write(Queue::kFileName, *c.bytes);
        // Bad counts, lengths and versions must be refused inside load(); an exception would reach
        // whoever starts the app's queue.
        EXPECT_NO_THROW(Queue::shared()->load());
        EXPECT_EQ(Queue::shared()->getSize(), 0u);
    }
}

// In this text form each string follows its length: 4 before POST, 22 before the first address, 7
// before its body, and 0 for the empty body of the second item.
TEST_F(RetryQueue, QueueFilesOfTheOlderArchiveVersionLoad) {
    // As the older app wrote "queue.dat": archive version 15, same body.
    writableDir.write(Queue::kFileName,
                      "22 serialization::archive 15 0 0 2 0 0 0 0 4 POST 22 http://h.example/a?b=1 7 {\"x\":1} "
                      "1 3 PUT 18 http://h.example/c 0 \n");
    Queue::shared()->load();
    EXPECT_EQ(queued(), (std::vector<QueueItem>{{0, "POST", "http://h.example/a?b=1", "{\"x\":1}"},
                                                {1, "PUT", "http://h.example/c", ""}}));
    // Written back in the installed library's own version, read the same.
    Queue::shared()->save();
    // rfind with position 0 tests for a prefix. It stops before the version number, which depends
    // on the installed library.
    EXPECT_EQ(queueFile().rfind("22 serialization::archive ", 0), 0u);
    Queue::shared()->load();
    EXPECT_EQ(queued().size(), 2u);
}
