/*
 * Runs one account-service call per object, with the network part on a worker thread and the rest
 * on the main thread. A factory fills in the request's data, then init copies the shared settings,
 * starts the worker and schedules update. The worker builds and sends the HTTP request, collects
 * the answer in members and publishes the status as its last step. update polls that status,
 * handles the answer, calls the callback and lets finish drop the scheduler's reference.
 * Achievements that fail with certain statuses go into a queue, which a later normal achievement
 * request sends again.
 */
#include "parents/AccountRequest.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "core/Achievements.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "core/Utils.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "net/HttpClient.h"
#include "parents/AccountFileName.h"
#include "parents/AchievementsQueue.h"
#include "parents/AchievementsSended.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "platform/ZLocalytics.h"

namespace zl {
namespace {

constexpr httpclient::Duration kTimeout = std::chrono::seconds(5);
constexpr unsigned kHeaderLineLimit = 65536;

// Started and not yet delivered; main thread only.
std::vector<AccountRequest*>& pending() {
    // The entries own nothing: finish or the destructor takes a request out, so no pointer here
    // outlives its request.
    static std::vector<AccountRequest*> requests;
    return requests;
}

void forget(AccountRequest* request) { std::erase(pending(), request); }

// The address as far as it may be logged: the query carries the credentials.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find('?')); }

// An error page may echo the request line, query and password included.
std::string loggableBody(const std::string& body) {
    // A missing marker gives npos, the largest value, so min picks the other one and two misses
    // keep the whole body. "GET /user?email=a" is cut at 9 and leaves "GET /user".
    std::size_t cut = body.find("password");
    cut = std::min(cut, body.find('?'));
    return body.substr(0, cut);
}

// The result includes the surrounding quotes, so callers add none. Quotes and backslashes in the
// text are escaped, which keeps a password such as a"b from ending the JSON string early.
std::string jsonString(const std::string& text) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Used for exceptions that do not derive from std::exception and so have no what() text to log.
const char* failureLine(int kind) {
    switch (kind) {
    case AccountRequest::LOGIN: return "Connection error throw 476";
    case AccountRequest::ACHIEVEMENT:
    case AccountRequest::ACHIEVEMENT_FROM_QUEUE: return "Connection error throw 418";
    case AccountRequest::CHILDS:
    case AccountRequest::CHILDS_RELOAD: return "Connection error throw 502";
    case AccountRequest::GETPNG: return "Connection error throw 525";
    case AccountRequest::FORGOT: return "Connection error 453";
    default: return "Connection error";
    }
}

// Copies the bridge's sign-in into TempData; call it again after each change to the bridge, or the
// copy keeps the old values.
void rememberStoredSignIn() {
    auto* bridge = NativeManager::shared();
    DataStorage::set<std::string>("profileLoginEmail", bridge->getLoginEmail(), TempData);
    DataStorage::set<std::string>("profileLoginPassword", bridge->getLoginPassword(), TempData);
}

// The range test relies on the order of the enumerators. A new kind must pass here and also have a
// case in exchange.
bool hasExchange(int kind) {
    return kind >= AccountRequest::LOGIN && kind <= AccountRequest::REGISTRATION &&
           kind != AccountRequest::UNDEFINED_1002 && kind != AccountRequest::UNDEFINED_1003;
}

// Builds, starts and hands back one request; `fill` sets its own data first.
template <class Fill>
AccountRequest* start(AccountRequest::Callback callback, int kind, Fill fill) {
    // fill has to run before init, because init starts the worker and the worker reads the fields
    // that fill sets.
    return engine::createAutoreleasedWith<AccountRequest>([&](AccountRequest* request) {
        fill(*request);
        return request->init(std::move(callback), kind);
    });
}

} // namespace

// prepare copies this into base_, so a change affects only requests started later.
std::string AccountRequest::api = "https://localhost:18443/api";

// --- Thread -------------------------------------------------------------------

AccountRequest::Thread::~Thread() {
    // Nothing to join when no worker was started, as when prepare refused the kind.
    if (!thread_.joinable()) return;
    engine::log("Joining thread");
    try {
        // Blocks until the worker's function returns, so destroying a request during its exchange
        // waits for that exchange.
        thread_.join();
    } catch (const std::exception& e) {
        // Joining from the worker itself: Boost refuses, the thread ends on its own.
        engine::log("%s", e.what());
        thread_.detach();
        return;
    }
    engine::log("Thread joined");
}

void AccountRequest::Thread::start(std::function<void()> body) { thread_ = boost::thread(std::move(body)); }

// --- factories ------------------------------------------------------------------

AccountRequest* AccountRequest::loginRequest(Callback callback, const std::string& email, const std::string& password) {
    return start(std::move(callback), LOGIN, [&](AccountRequest& r) {
        r.email_ = email;
        r.password_ = password;
    });
}

AccountRequest* AccountRequest::achievementRequest(const std::string& id) {
    // Callers must expect a null result for an empty id.
    if (id.empty()) return nullptr;
    return start({}, ACHIEVEMENT, [&](AccountRequest& r) {
        r.achievementId_ = id;
        // With no child profiles the achievement goes to the family. Otherwise childUuid_ stays
        // empty and exchange falls back to the profile selected at the start.
        if (Shared::getProfileNumberOfChilds() == 0) r.childUuid_ = kFamily;
    });
}

AccountRequest* AccountRequest::achievementRequestForUUID(const std::string& uuid, const std::string& id) {
    // This kind does not set resend_, so sending a queued achievement does not set off another
    // pass over the queue.
    return start({}, ACHIEVEMENT_FROM_QUEUE, [&](AccountRequest& r) {
        r.childUuid_ = uuid;
        r.achievementId_ = id;
    });
}

AccountRequest* AccountRequest::getpngRequest(Callback callback, const std::string& url, const std::string& path) {
    return start(std::move(callback), GETPNG, [&](AccountRequest& r) {
        r.pictureUrl_ = url;
        r.picturePath_ = path;
    });
}

AccountRequest* AccountRequest::forgotRequest(Callback callback, const std::string& email) {
    return start(std::move(callback), FORGOT, [&](AccountRequest& r) { r.email_ = email; });
}

AccountRequest* AccountRequest::registrationRequest(Callback callback, const std::string& email,
                                                    const std::string& password) {
    return start(std::move(callback), REGISTRATION, [&](AccountRequest& r) {
        r.email_ = email;
        r.password_ = password;
    });
}

AccountRequest* AccountRequest::create(Callback callback, int kind) {
    // Sets no data of its own, which suits the kinds that need only the stored sign-in, such as
    // CHILDS.
    return start(std::move(callback), kind, [](AccountRequest&) {});
}

// --- life cycle -------------------------------------------------------------------

AccountRequest::~AccountRequest() {
    // scheduler_ is null after finish or when init refused the kind, so this undoes the
    // registration only for a request that was not finished.
    if (scheduler_) {
        scheduler_->unscheduleUpdate(this);
        scheduler_->release();
        forget(this);
    }
}

bool AccountRequest::prepare(Callback callback, int kind) {
    if (!hasExchange(kind)) {
        // Nothing would ever answer such a request, so it would be polled for ever.
        engine::log("AccountRequest: kind %d has no exchange, not started", kind);
        return false;
    }
    callback_ = std::move(callback);
    kind_ = kind;
    resend_ = false;
    base_ = api;
    // These values are copied on the starting thread so the worker reads members instead of Shared
    // or the bridge. A sign-in or profile change made later does not reach a running request.
    selectedProfile_ = Shared::getSelectedProfileId();
    auto* bridge = NativeManager::shared();
    storedEmail_ = bridge->getLoginEmail();
    storedPassword_ = bridge->getLoginPassword();
    return true;
}

bool AccountRequest::init(Callback callback, int kind) {
    // Must come before the worker starts, since exchange reads what prepare stores.
    if (!prepare(std::move(callback), kind)) return false;
    worker_.start([this] { updateThred(); });
    engine::log("Thread created");
    // The scheduler's entry holds a reference until the poll has delivered.
    retain();
    pending().push_back(this);
    scheduler_ = engine::Director::getInstance()->getScheduler();
    scheduler_->retain();
    scheduler_->scheduleUpdate(this, 0, false);
    return true;
}

std::size_t AccountRequest::pendingCount() { return pending().size(); }

// Returns a copy of the list, so a caller can walk it while requests finish. The pointers in it
// are not retained.
std::vector<AccountRequest*> AccountRequest::pendingRequests() { return pending(); }

// --- worker -----------------------------------------------------------------------

void AccountRequest::updateThred() {
    // Stays 0 when exchange throws, even if part of the body has already arrived, and update then
    // treats the request as failed.
    int status = 0;
    try {
        status = exchange();
    } catch (const std::exception& e) {
        engine::log("Connection error: %s", e.what());
    } catch (...) {
        // Also the thread library's interruption: nothing leaves the worker.
        engine::log("%s", failureLine(kind_));
    }
    // Set whether or not the exchange succeeded, and before the status is published, so that
    // update sees it.
    if (kind_ == ACHIEVEMENT) resend_ = true;
    // Must stay the worker's last write: the release store makes response_, owner_ and resend_
    // visible to a thread that reads the status with acquire order.
    status_.store(status, std::memory_order_release);
}

int AccountRequest::exchange() {
    using httpclient::Method;
    std::string url;
    Method method = Method::GET;
    bool sendsBody = false;
    switch (kind_) {
    case LOGIN:
        url = base_ + "/user/me?email=" + urlEscape(email_) + "&password=" + urlEscape(password_);
        break;
    case ACHIEVEMENT:
    case ACHIEVEMENT_FROM_QUEUE: {
        // Kept in a member because update and errors later use it with the achievement id as the
        // queue key.
        owner_ = !childUuid_.empty() ? childUuid_ : selectedProfile_;
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.StartObject();
        writer.Key("achievement");
        writer.String(achievementId_.data(), static_cast<rapidjson::SizeType>(achievementId_.size()));
        // A family achievement is sent as {"achievement":"a1"}, a child's as
        // {"achievement":"a1","child":"u7"}.
        if (owner_ == kFamily) {
            engine::log("send family achievement");
        } else {
            engine::log("send child achievement");
            writer.Key("child");
            writer.String(owner_.data(), static_cast<rapidjson::SizeType>(owner_.size()));
        }
        writer.EndObject();
        requestBody_.assign(buffer.GetString(), buffer.GetSize());
        url = base_ + "/achievement?email=" + urlEscape(storedEmail_) + "&password=" + urlEscape(storedPassword_);
        engine::log("request: %s", withoutQuery(url).c_str());
        method = Method::PUT;
        sendsBody = true;
        break;
    }
    case CHILDS:
    case CHILDS_RELOAD:
        url = base_ + "/child?email=" + urlEscape(storedEmail_) + "&password=" + urlEscape(storedPassword_);
        break;
    case GETPNG:
        // Used exactly as given, without base_ or the stored sign-in.
        url = pictureUrl_;
        break;
    case FORGOT:
        url = base_ + "/user/password/forgot?email=" + urlEscape(email_);
        method = Method::POST;
        requestBody_ = "{}";
        sendsBody = true;
        break;
    case REGISTRATION:
        // One blank after the comma, as the service has always received it.
        requestBody_ = "{\"email\":" + jsonString(email_) + ", \"password\":" + jsonString(password_) + "}";
        url = base_ + "/user";
        method = Method::PUT;
        sendsBody = true;
        break;
    default:
        return 0;
    }

    // A set transport_ supplies the connection; otherwise the client gets kTimeout for each of its
    // three time-outs.
    std::unique_ptr<httpclient::HttpClient> client =
        transport_ ? std::make_unique<httpclient::HttpClient>(method, url, transport_(), kHeaderLineLimit)
                   : std::make_unique<httpclient::HttpClient>(method, url, kTimeout, kTimeout, kTimeout, kHeaderLineLimit);
    if (sendsBody) {
        client->headersOut().set("Content-Type", "application/json");
        client->write(requestBody_.data(), static_cast<std::streamsize>(requestBody_.size()));
        // The whole request has to be out before headersIn waits for the answer.
        client->flush();
    }
    client->headersIn();
    // Only a real code may be published: -1 would read as still running.
    const int status = std::max(0, static_cast<int>(client->status()));
    // The body is read for error statuses too, so update can log part of it. A body of 10000 bytes
    // arrives as 4096, 4096 and 1808, and the next read returns 0.
    char chunk[4096];
    for (;;) {
        const std::streamsize got = client->rdbuf()->sgetn(chunk, sizeof chunk);
        if (got <= 0) break;
        response_.append(chunk, static_cast<std::size_t>(got));
    }
    return status;
}

// --- main thread --------------------------------------------------------------------

void AccountRequest::update(float) {
    const int status = getStatus();
    // The worker is still running; the next scheduled call looks again.
    if (status == -1) return;
    engine::RefGuard keep(this);
    // Runs before the callback, so a callback for a picture or child list finds the file already
    // written if saving succeeded.
    if (status == 200) parseData();
    // The queue is sent again before errors can add this request's own achievement, so a failure
    // here is not retried in the same pass.
    if (resend_) {
        resend_ = false;
        doUnsendedAchievements();
    }
    // With deliver_ off, the answer is still parsed and the queue still resent, but there is no
    // callback and this achievement is neither removed from nor added to the queue.
    if (!deliver_) {
        finish();
        return;
    }
    // The callback is moved to a local first, so clearing callback_ in finish cannot destroy it
    // while it runs. The explicit null is needed because a moved-from std::function has an
    // unspecified state.
    Callback callback = std::move(callback_);
    callback_ = nullptr;
    if (status == 200) {
        if (kind_ == CHILDS) ZeltoAccountController::reloadIfExistsSomeInstance(true);
        if (kind_ == ACHIEVEMENT || kind_ == ACHIEVEMENT_FROM_QUEUE)
            AchievementsQueue::shared()->remove({owner_, achievementId_});
        // A picture's callback gets an empty text, as its bytes went to picturePath_ in parseData.
        if (callback) callback(this, kind_ == GETPNG ? std::string() : response_, 200);
    } else {
        engine::log("error code: %d %s", status, loggableBody(response_).c_str());
        errors(status);
        if (callback) callback(this, std::string(), status);
    }
    finish();
}

void AccountRequest::finish() {
    callback_ = nullptr;
    // A second call stops here, so the scheduler's reference is given up only once.
    if (!scheduler_) return;
    scheduler_->unscheduleUpdate(this);
    scheduler_->release();
    scheduler_ = nullptr;
    forget(this);
    // The scheduler's reference; released once this frame is over.
    autorelease();
}

// Called only for status 200.
void AccountRequest::parseData() {
    rememberStoredSignIn();
    switch (kind_) {
    case LOGIN: {
        answer_.Parse(response_.data(), response_.size());
        // An answer that is not JSON, such as a proxy's page, leaves the stored sign-in unchanged.
        if (answer_.HasParseError()) return;
        if (!email_.empty() && !password_.empty()) {
            NativeManager::shared()->setLoginEmail(email_);
            NativeManager::shared()->setLoginPassword(password_);
            // The copy made at the top of parseData took the bridge's earlier values, so it is
            // renewed here.
            rememberStoredSignIn();
        }
        // The request started below reads its credentials from the bridge in prepare, so the new
        // sign-in must be stored before this point.
        const Achievements* table = Shared::getAchievements();
        if (table && !table->loginId.empty() && !AchievementsSended::shared()->isSended({email_, table->loginId}))
            achievementRequestForUUID(kFamily, table->loginId);
        // FindMember needs an object. If points is missing or is not an int, the stored points
        // stay as they are; {"points":120} sets them to 120.
        if (answer_.IsObject()) {
            const auto points = answer_.FindMember("points");
            if (points != answer_.MemberEnd() && points->value.IsInt()) {
                Shared::setPointsForUUID(points->value.GetInt(), email_);
                engine::log("family points: %d", points->value.GetInt());
            }
        }
        break;
    }
    case CHILDS:
    case CHILDS_RELOAD: {
        engine::log("accounts - childs reloaded");
        // A cut answer or a proxy's page must not replace the last good list.
        rapidjson::Document document;
        document.Parse(response_.data(), response_.size());
        const std::string path = AccountFileName::dataFile(NativeManager::shared()->getLoginEmail());
        // The checks run left to right, so the file is written only for a JSON object and a usable
        // path. The path is empty when nobody is signed in or the e-mail is refused as a file
        // name.
        if (document.HasParseError() || !document.IsObject() || path.empty() || !saveToFile(path, response_))
            engine::log("accounts - childs not saved");
        // Runs even when nothing was saved.
        ZeltoAccountController::invalidateData();
        break;
    }
    case GETPNG:
        if (picturePath_.empty() || !saveToFile(picturePath_, response_)) engine::log("accounts - picture not saved");
        break;
    case ACHIEVEMENT:
        engine::log("achievement - normal ok - %s", achievementId_.c_str());
        break;
    case ACHIEVEMENT_FROM_QUEUE:
        engine::log("achievement - from quoe ok - %s", achievementId_.c_str());
        break;
    default:
        break;
    }
}

void AccountRequest::errors(long status) {
    if (kind_ != ACHIEVEMENT && kind_ != ACHIEVEMENT_FROM_QUEUE) return;
    // Only no answer (0), 403 and 500 put the achievement in the queue; a 404, for example, is
    // logged by update and not queued.
    if (status != 0 && status != 403 && status != 500) return;
    engine::log(kind_ == ACHIEVEMENT ? "error sending normal achievement - uuid: %s"
                                     : "error sending quoe achievement - uuid: %s",
                achievementId_.c_str());
    // The same pair that update removes after a success, so a later successful send clears this
    // entry.
    AchievementsQueue::shared()->add({owner_, achievementId_});
}

// --- statics ------------------------------------------------------------------------

bool AccountRequest::isLoggedIn() {
    // Reads the sign-in through Shared, while isRealLoggedIn asks the bridge. Both also set the
    // analytics dimension on each call.
    const bool loggedIn = !Shared::getLoginEmail().empty() && !Shared::getLoginPassword().empty();
    ZLocalytics::setDimension(loggedIn ? "Registered" : "Unregistered", 3);
    return loggedIn;
}

bool AccountRequest::isRealLoggedIn() {
    auto* bridge = NativeManager::shared();
    const bool loggedIn = !bridge->getLoginEmail().empty() && !bridge->getLoginPassword().empty();
    ZLocalytics::setDimension(loggedIn ? "Registered" : "Unregistered", 3);
    return loggedIn;
}

void AccountRequest::logout() {
    Shared::resetSelectedProfileId();
    NativeManager::shared()->setLoginEmail("");
    NativeManager::shared()->setLoginPassword("");
    // Comes after both setters so TempData receives the empty values, and before the reload so
    // that it runs with the sign-in cleared.
    rememberStoredSignIn();
    ZeltoAccountController::reloadIfExistsSomeInstance(true);
}

// Unlike logout, this does not reload the account controller.
void AccountRequest::cancelLogin() {
    NativeManager::shared()->setLoginEmail("");
    NativeManager::shared()->setLoginPassword("");
    rememberStoredSignIn();
    Shared::setSelectedProfileId("");
}

void AccountRequest::doUnsendedAchievements() {
    auto* queue = AchievementsQueue::shared();
    // The size is taken once, so entries added during the loop cannot prolong it; the second test
    // stops it if the queue runs empty sooner.
    const std::size_t count = queue->getSize();
    for (std::size_t i = 0; i < count && queue->getSize() > 0; ++i) {
        const auto item = queue->get();
        // Returns without waiting: each request runs on its own worker and reports through its own
        // update.
        if (item) achievementRequestForUUID(item->first, item->second);
    }
}

bool AccountRequest::saveToFile(const std::string& path, const std::string& content) {
    return engine::FileUtils::writeFileAtomically(path, content);
}

std::string AccountRequest::getFromFile(const std::string& path) {
    {
        // Opening for both reading and writing does not create a missing file, so a file that is
        // missing or not writable yields an empty string.
        std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
        if (!probe.is_open()) return {};
    }
    const std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getDataFromFile(path);
    std::string text;
    text.reserve(bytes.size());
    // Drops each carriage return (13), wherever it stands, so "a\r\nb" comes back as "a\nb".
    for (const unsigned char byte : bytes)
        if (byte != 13) text += static_cast<char>(byte);
    return text;
}

} // namespace zl
