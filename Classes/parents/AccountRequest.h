#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <boost/thread/thread.hpp>
#include <rapidjson/document.h>

#include "engine/Ref.h"

namespace engine {
class Scheduler;
}
namespace httpclient {
class Connection;
}

namespace zl {

// One exchange with the parents' account service.  The HTTP exchange runs on
// a worker thread of its own; the main thread polls the request once per
// frame, interprets a successful answer (stored sign-in, cached account
// document, the sign-in achievement), keeps failed achievement uploads in
// AchievementsQueue, starts follow-up requests and finally hands the result
// to the callback.
//
// Requests are fire-and-forget: a factory returns the request autoreleased,
// the scheduler keeps it alive until it has been delivered, and a caller that
// keeps the handle retains it (and clears deliver when it goes away first).
class AccountRequest : public engine::Ref {
public:
    enum RequestType : int {
        LOGIN = 1001,               // sign in with a typed e-mail and password
        UNDEFINED_1002 = 1002,      // no exchange: refused at creation
        UNDEFINED_1003 = 1003,      // no exchange: refused at creation
        ACHIEVEMENT = 1004,         // upload one earned achievement
        CHILDS = 1005,              // the children list after a sign-in
        GETPNG = 1006,              // download a child's picture to a file
        CHILDS_RELOAD = 1007,       // the children list, refreshed
        ACHIEVEMENT_FROM_QUEUE = 1008,  // upload a queued (or the sign-in) achievement
        FORGOT = 1009,              // ask for a password-reset mail
        REGISTRATION = 1010,        // register a new account
    };

    // (request, body, status): the body only for status 200 (empty for a
    // picture, which went to its file); status 0 means the exchange failed.
    using Callback = std::function<void(AccountRequest*, const std::string&, long)>;
    // Makes the connection an exchange runs over (tests and fuzzing); by
    // default the HTTP client opens its own TCP or TLS connection.
    using Transport = std::function<std::unique_ptr<httpclient::Connection>()>;

    // Owns the worker thread; destroying it joins the worker.
    class Thread {
    public:
        Thread() = default;
        ~Thread();
        Thread(const Thread&) = delete;
        Thread& operator=(const Thread&) = delete;
        void start(std::function<void()> body);

    private:
        boost::thread thread_;
    };

    // The service's base URL, an HTTPS address ending in "/api".  A setting;
    // by default the dev account service on this machine.
    static std::string api;

    static constexpr const char* kFamily = "UUID_FAMILY";

    // --- factories: each starts the request and returns it autoreleased ------
    static AccountRequest* loginRequest(Callback callback, const std::string& email, const std::string& password);
    // Uploads for the family when the account has no children, else for the
    // selected profile.  No request for an empty id.
    static AccountRequest* achievementRequest(const std::string& id);
    static AccountRequest* achievementRequestForUUID(const std::string& uuid, const std::string& id);
    static AccountRequest* getpngRequest(Callback callback, const std::string& url, const std::string& path);
    static AccountRequest* forgotRequest(Callback callback, const std::string& email);
    static AccountRequest* registrationRequest(Callback callback, const std::string& email, const std::string& password);
    // Any kind without further data (the children lists); null for the kinds
    // without an exchange (1002, 1003).
    static AccountRequest* create(Callback callback, int kind);

    AccountRequest() = default;
    ~AccountRequest() override;
    AccountRequest(const AccountRequest&) = delete;
    AccountRequest& operator=(const AccountRequest&) = delete;

    // Captures the sign-in and selected profile for the worker, starts it and
    // registers the per-frame poll.  False for a kind without an exchange.
    bool init(Callback callback, int kind);
    // init without starting anything: the caller runs updateThred itself.
    bool prepare(Callback callback, int kind);
    void setTransport(Transport transport) { transport_ = std::move(transport); }
    // The values a parent typed (sign-in, reset mail, registration); for a
    // request made with prepare.
    void setTyped(const std::string& email, const std::string& password) {
        email_ = email;
        password_ = password;
    }

    // The worker: the HTTP exchange, then the status is published.
    void updateThred();
    // The poll (main thread).
    void update(float dt);
    // Interprets a 200 answer (main thread).
    void parseData();
    // Keeps a failed upload worth retrying in the queue (main thread).
    void errors(long status);

    // -1 while the exchange runs, then the HTTP status, 0 when it failed.
    [[nodiscard]] int getStatus() const { return status_.load(std::memory_order_acquire); }
    [[nodiscard]] int getKind() const { return kind_; }
    [[nodiscard]] bool getDeliver() const { return deliver_; }
    // Clear it when nobody should be called back any more.
    void setDeliver(bool deliver) { deliver_ = deliver; }
    // Only once the status is published.
    [[nodiscard]] const std::string& getResponse() const { return response_; }
    [[nodiscard]] const std::string& getRequestBody() const { return requestBody_; }
    [[nodiscard]] const std::string& getOwner() const { return owner_; }
    [[nodiscard]] const std::string& getAchievementId() const { return achievementId_; }
    [[nodiscard]] const std::string& getChildUuid() const { return childUuid_; }
    [[nodiscard]] const rapidjson::Document& getAnswer() const { return answer_; }

    // Both the in-memory sign-in (falling back to the stored one) are
    // non-empty; sets analytics dimension 3 to "Registered" or "Unregistered".
    [[nodiscard]] static bool isLoggedIn();
    // The same for the stored sign-in.
    [[nodiscard]] static bool isRealLoggedIn();
    // Forgets the parent's sign-in and the family's profile.
    static void logout();
    // Forgets the sign-in only.
    static void cancelLogin();
    // Sends every queued upload once, in key order.
    static void doUnsendedAchievements();
    // Replaces the file through a temporary one; false when it could not.
    static bool saveToFile(const std::string& path, const std::string& content);
    // The file's bytes without carriage returns; "" when it cannot be opened
    // for reading and writing.
    [[nodiscard]] static std::string getFromFile(const std::string& path);

    // Requests started and not yet delivered (main thread).
    [[nodiscard]] static std::size_t pendingCount();
    [[nodiscard]] static std::vector<AccountRequest*> pendingRequests();

private:
    // The HTTP exchange of the kind; its status code.
    int exchange();
    void finish();

    int kind_ = 0;
    std::string response_;
    bool deliver_ = true;
    std::string requestBody_;
    rapidjson::Document answer_;
    std::atomic<int> status_{-1};
    bool resend_ = false;
    std::string pictureUrl_;
    std::string picturePath_;
    std::string achievementId_;
    std::string childUuid_;
    std::string email_;
    std::string password_;
    Callback callback_;
    std::string owner_;

    // Captured at init for the worker, which reads nothing shared.
    std::string base_;
    std::string storedEmail_;
    std::string storedPassword_;
    std::string selectedProfile_;
    Transport transport_;

    engine::Scheduler* scheduler_ = nullptr;
    // Declared last: destroyed first, so the worker has ended before any
    // field it uses goes.
    Thread worker_;
};

} // namespace zl
