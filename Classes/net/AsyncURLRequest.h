#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include <boost/thread/thread.hpp>

#include "engine/Ref.h"

namespace engine {
class Scheduler;
}

namespace zl {

// One HTTP request performed on a worker thread of its own; the answer is
// handed to a callback by a per-frame poll on the main thread.  A request
// made with retry that fails with 0, 403 or 500 goes to zl::Queue for a later
// resend.
//
// A request comes back with one reference that belongs to the caller (it is
// not autoreleased); releasing it before the answer stops and joins the
// worker, and nothing is called back.
class AsyncURLRequest : public engine::Ref {
public:
    // (request, body, tag, status)
    using Callback = std::function<void(AsyncURLRequest*, std::string, int, long)>;
    using Handler = void (engine::Ref::*)(AsyncURLRequest*, std::string, int, long);

    // Owns the worker; destroying it interrupts the worker and waits for it.
    class Thread {
    public:
        explicit Thread(std::function<void()> body);
        ~Thread();
        Thread(const Thread&) = delete;
        Thread& operator=(const Thread&) = delete;

    private:
        boost::thread thread_;
    };

    // Any method; the body goes out as JSON for every method but "GET".
    static AsyncURLRequest* create(Callback callback, const std::string& url, int tag,
                                   const std::string& method = "GET", const std::string& body = std::string(),
                                   bool retry = false);
    // A "GET" answered to target->*handler, without retry.
    static AsyncURLRequest* create(engine::Ref* target, Handler handler, const std::string& url, int tag);

    AsyncURLRequest() = default;
    ~AsyncURLRequest() override;
    AsyncURLRequest(const AsyncURLRequest&) = delete;
    AsyncURLRequest& operator=(const AsyncURLRequest&) = delete;

    bool init(Callback callback, const std::string& url, int tag, const std::string& method, const std::string& body,
              bool retry);
    bool init(engine::Ref* target, Handler handler, const std::string& url, int tag);

    // The per-frame poll (main thread): delivers a 200 to the callback, logs
    // anything else and hands it to error.
    void update(float dt);
    // Queues the request for a resend when retry is set and the status is 0,
    // 403 or 500.
    void error(int status, const std::string& body);

    // The worker bodies: the exchange, then the status is published.
    void updateThreadGET();
    void updateThreadMethod();

    // The caller's reference goes once the answer has been delivered (for a
    // request nobody else holds, like the queue's resends).
    void releaseWhenDelivered() { releaseWhenDelivered_ = true; }

    // -1 while the worker runs, then the HTTP status, 0 when it failed.
    [[nodiscard]] int getStatus() const { return status_.load(std::memory_order_acquire); }
    [[nodiscard]] int getTag() const { return tag_; }
    [[nodiscard]] const std::string& getURL() const { return url_; }
    [[nodiscard]] const std::string& getMethod() const { return method_; }

private:
    void start(bool get);
    void publish(int status);

    engine::Ref* target_ = nullptr;
    Handler handler_ = nullptr;
    int tag_ = 0;
    std::string response_;
    bool retry_ = false;
    std::atomic<int> status_{-1};
    Callback callback_;
    std::string url_;
    std::string method_;
    std::string requestBody_;
    bool releaseWhenDelivered_ = false;
    engine::Scheduler* scheduler_ = nullptr;
    // Declared last: destroyed first, so the worker has ended before any
    // field it uses goes.
    std::unique_ptr<Thread> worker_;
};

} // namespace zl
