/*
 * Runs one HTTP exchange on a worker thread and brings the result to the main thread through a
 * single atomic status. start launches the worker and registers the per-frame poll; the worker
 * fills response_ and only then publishes a status other than -1. update sees that status,
 * delivers a 200 or passes the rest to error, and unhooks the request from the scheduler.
 * Destroying the request earlier stops the poll and joins the worker, so no callback follows.
 */
#include "net/AsyncURLRequest.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "net/HttpClient.h"
#include "net/Queue.h"

namespace zl {
namespace {

constexpr httpclient::Duration kGetTimeout = std::chrono::seconds(5);
constexpr httpclient::Duration kMethodTimeout = std::chrono::seconds(20);
constexpr unsigned kHeaderLineLimit = 65536;

// Reads from the buffer directly, because istream::read would swallow an exception of the exchange
// and merely mark the stream bad. Only a result of 0 or less ends the loop: a body of 20000 bytes
// comes as 16384, then 3616, then 0.
std::string readAll(httpclient::HttpClient& client) {
    std::string body;
    char chunk[16384];
    for (;;) {
        const std::streamsize got = client.rdbuf()->sgetn(chunk, sizeof chunk);
        if (got <= 0) break;
        body.append(chunk, static_cast<std::size_t>(got));
    }
    return body;
}

// A status line may say 0 but never -1, which would read as still running.
int codeOf(const httpclient::HttpClient& client) { return std::max(0, static_cast<int>(client.status())); }

// Runs the given init on a new request. If init says false, the reference held here is released
// and the caller gets nullptr.
template <class F>
AsyncURLRequest* make(F&& initialise) {
    auto* request = new AsyncURLRequest();
    if (initialise(*request)) return request;
    request->release();
    return nullptr;
}

} // namespace

// --- Thread -------------------------------------------------------------------

AsyncURLRequest::Thread::Thread(std::function<void()> body) : thread_(std::move(body)) {
    engine::log("Thread created");
}

AsyncURLRequest::Thread::~Thread() {
    if (!thread_.joinable()) return;
    engine::log("Joining thread");
    // A worker still waiting in the network layer leaves at its next
    // interruption point.
    thread_.interrupt();
    try {
        thread_.join();
    } catch (const std::exception& e) {
        // Joining from the worker itself: Boost refuses, the thread ends on its own.
        engine::log("%s", e.what());
        thread_.detach();
        return;
    }
    engine::log("Thread joined");
}

// --- creation -------------------------------------------------------------------

AsyncURLRequest* AsyncURLRequest::create(Callback callback, const std::string& url, int tag,
                                         const std::string& method, const std::string& body, bool retry) {
    return make([&](AsyncURLRequest& r) { return r.init(std::move(callback), url, tag, method, body, retry); });
}

AsyncURLRequest* AsyncURLRequest::create(engine::Ref* target, Handler handler, const std::string& url, int tag) {
    return make([&](AsyncURLRequest& r) { return r.init(target, handler, url, tag); });
}

bool AsyncURLRequest::init(Callback callback, const std::string& url, int tag, const std::string& method,
                           const std::string& body, bool retry) {
    callback_ = std::move(callback);
    response_.clear();
    tag_ = tag;
    method_ = method;
    requestBody_ = body;
    retry_ = retry;
    url_ = url;
    // Starting comes last: from here on the worker reads url_, method_ and requestBody_ without a
    // lock, so they must be set and must not change.
    start(method_ == "GET");
    return true;
}

bool AsyncURLRequest::init(engine::Ref* target, Handler handler, const std::string& url, int tag) {
    // The pointer is stored without a retain here, so the target has to outlive the delivery or
    // the request.
    target_ = target;
    handler_ = handler;
    tag_ = tag;
    url_ = url;
    method_ = "GET";
    start(true);
    return true;
}

void AsyncURLRequest::start(bool get) {
    // Relaxed is enough, since creating the thread below already orders this store before anything
    // the worker does.
    status_.store(-1, std::memory_order_relaxed);
    // The worker gets a plain this and no reference of its own; the join in the destructor is what
    // keeps the object valid under it.
    worker_ = std::make_unique<Thread>([this, get] { get ? updateThreadGET() : updateThreadMethod(); });
    scheduler_ = engine::Director::getInstance()->getScheduler();
    // The director may set this scheduler aside (a pause) and install
    // another; the request keeps the one it is on.
    scheduler_->retain();
    scheduler_->scheduleUpdate(this, 0, false);
}

AsyncURLRequest::~AsyncURLRequest() {
    // Null once update has delivered, which keeps the retain of start from being released twice.
    // The poll is removed before the worker is joined.
    if (scheduler_) {
        scheduler_->unscheduleUpdate(this);
        scheduler_->release();
    }
    worker_.reset();
}

// --- worker -----------------------------------------------------------------------

void AsyncURLRequest::publish(int status) {
    // The body is complete for whoever sees a status other than -1.
    status_.store(status, std::memory_order_release);
}

void AsyncURLRequest::updateThreadGET() {
    int status = 0;
    try {
        httpclient::HttpClient client(httpclient::Method::GET, url_, kGetTimeout, kGetTimeout, kGetTimeout,
                                      kHeaderLineLimit);
        client.finishRequest();
        status = codeOf(client);
        // If the body breaks off, readAll throws before the assignment: response_ stays empty and
        // a 200 already noted is turned into 0 below.
        response_ = readAll(client);
    } catch (const std::exception&) {
        engine::log("Async url request timeout");
        status = 0;
    } catch (...) {
        // Also the thread library's interruption: nothing leaves the worker.
        engine::log("Async url request timeout");
        status = 0;
    }
    publish(status);
}

void AsyncURLRequest::updateThreadMethod() {
    int status = 0;
    try {
        httpclient::HttpClient client(httpclient::Method(method_), url_, kMethodTimeout, kMethodTimeout,
                                      kMethodTimeout, kHeaderLineLimit);
        // Has to precede the first flush, because headersOut throws once the head is sent.
        client.headersOut().add("Content-Type", "application/json");
        client.write(requestBody_.data(), static_cast<std::streamsize>(requestBody_.size()));
        // Needed before finishRequest, which writes the closing chunk straight to the connection
        // and does not empty the client's buffer first.
        client.flush();
        client.finishRequest();
        status = codeOf(client);
        response_ = readAll(client);
    } catch (const std::exception& e) {
        engine::log("Async url request timeout");
        engine::log("%s", e.what());
        status = 0;
    } catch (...) {
        engine::log("Async url request timeout");
        status = 0;
    }
    publish(status);
}

// --- main thread --------------------------------------------------------------------

void AsyncURLRequest::update(float) {
    // The acquire load pairs with the release in publish, so response_ can be read here without a
    // lock.
    const int status = getStatus();
    if (status == -1) return;
    // A callback may drop the caller's reference.
    engine::RefGuard keep(this);
    // Only 200 reaches the caller. A 204 or a 404 is logged and goes to error, with no callback.
    if (status == 200) {
        if (target_ && handler_)
            (target_->*handler_)(this, response_, tag_, status);
        else if (callback_)
            callback_(this, response_, tag_, status);
    } else {
        engine::log("error code: %d %s", status, response_.c_str());
        error(status, response_);
    }
    // Unhooking makes the delivery happen once, and the null pointer tells the destructor that
    // nothing is left to undo.
    if (scheduler_) {
        scheduler_->unscheduleUpdate(this);
        scheduler_->release();
        scheduler_ = nullptr;
    }
    // Dropping the callback also frees what it captured, which breaks the cycle if it held this
    // request.
    callback_ = nullptr;
    target_ = nullptr;
    handler_ = nullptr;
    if (releaseWhenDelivered_) {
        releaseWhenDelivered_ = false;
        // Gone with this frame's pool, once the scheduler is done with it.
        autorelease();
    }
}

void AsyncURLRequest::error(int status, const std::string&) {
    // A 404 or 503 is not queued even with retry set. Requests made with a target never get past
    // this line, as retry_ stays false for them.
    if (!retry_ || (status != 0 && status != 403 && status != 500)) return;
    Queue::shared()->add({0, method_, url_, requestBody_});
}

} // namespace zl
