/*
 * Tests the account request client end to end against a TLS service on loopback, from the bytes on
 * the wire to the files, stored sign-in and queue left behind. Each test scripts the service's
 * answers, starts requests, and then runs frames by hand until they are delivered, because
 * delivery happens in the frame loop. Results are read from a Delivery record, the service's list
 * of received requests, the captured log and the writable folder. The client's base address, the
 * certificates and the sign-in are shared state, so the fixture sets up the connection before each
 * test and settles open requests before taking it down.
 */
#include "parents/AccountRequest.h"

#include "core/Achievements.h"
#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "net/certificates.h"
#include "parents/AchievementsQueue.h"
#include "parents/AchievementsSended.h"
#include "parents/ZeltoAccountController.h"
#include "platform/NativeManager.h"
#include "support/AccountApi.h"
#include "support/AccountService.h"
#include "support/CertificateTest.h"
#include "support/FrameworkState.h"
#include "support/TestCertificates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;
using support::AccountService;
using zl::AccountRequest;

constexpr const char* kUuid = "aafb78c8-191a-4d85-a42e-32dff3c60c8f";
constexpr const char* kSignInId = "sign-in-id";

// A minimal achievements table. Its loginId is the achievement that a successful sign-in uploads,
// so tests can recognise that upload by its id.
class Table : public zl::Achievements {
public:
    void generate() override {
        levelIds = {"L1"};
        points = {{"L1", 8}, {kSignInId, 100}};
        loginId = kSignInId;
    }
};

// What a callback received. The status starts at -1 so that a callback that never ran differs from
// a failed exchange, which reports 0; the counter would expose a second delivery.
struct Delivery {
    int calls = 0;
    std::string body;
    long status = -1;
};

class AccountClient : public support::FrameworkStateTest {
protected:
    void SetUp() override {
        FrameworkStateTest::SetUp();
        previousCertificates_ = support::useTestCertificates(pkiPackage_, pkiCopies_);
        AccountService::Options options;
        options.cert = support::testCertificates().localhost.cert;
        options.key = support::testCertificates().localhost.key;
        service = std::make_unique<AccountService>(options);
        // Set last, as the address is taken from the service just started.
        AccountRequest::api = service->url("/api");
    }
    void TearDown() override {
        // Requests are finished while the service can still answer them, so that none carries over
        // into the next test.
        support::settleAccountRequests();
        service.reset();
        certificates::setLocations(previousCertificates_);
        // A test may have installed a callback that refers to its own locals, as the start-up sync
        // test does with its counter.
        zl::ZeltoAccountController::setGotoMenuCallback({});
        FrameworkStateTest::TearDown();
    }

    // One frame as the director runs it: the scheduler, then the pool.
    static void frame() {
        // The scheduler's update delivers finished requests. Clearing the pool afterwards releases
        // autoreleased objects, so a request pointer that is needed across frames has to be
        // retained.
        engine::Director::getInstance()->getScheduler()->update(1.f / 60.f);
        engine::AutoreleasePool::current().clear();
    }
    // The default limit is well above the six-second stall used further down, so a client time-out
    // can still be seen as a normal delivery.
    static bool framesUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        const auto giveUp = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            frame();
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }
    static bool settle() {
        // Requests started by a delivery count as pending too, so one call also waits for a
        // follow-up such as the upload after a sign-in.
        return framesUntil([] { return AccountRequest::pendingCount() == 0; });
    }
    // Stores the credentials directly, without an exchange, so no request reaches the service and
    // no points are set.
    static void signIn(const std::string& email, const std::string& password) {
        ASSERT_TRUE(zl::NativeManager::shared()->setLoginEmail(email));
        ASSERT_TRUE(zl::NativeManager::shared()->setLoginPassword(password));
    }
    // The callback holds a reference, so the Delivery must outlive the request; tests settle
    // before it goes out of scope.
    static AccountRequest::Callback recordInto(Delivery& delivery) {
        return [&delivery](AccountRequest*, const std::string& body, long status) {
            ++delivery.calls;
            delivery.body = body;
            delivery.status = status;
        };
    }
    [[nodiscard]] std::string read(const std::string& path) const {
        // Binary mode keeps carriage returns and zero bytes as they are. A file that can't be
        // opened reads as an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Lists the queued ids in the order the queue hands them out. Reading takes items off the
    // queue, so they are all collected first and then added back; adding them inside the first
    // loop would keep it from ending.
    static std::vector<std::string> queued() {
        std::vector<std::string> out;
        auto* queue = zl::AchievementsQueue::shared();
        std::vector<zl::AchievementQueueItem> items;
        while (queue->getSize() > 0) items.push_back(*queue->get());
        for (const auto& item : items) {
            out.push_back(item.second);
            queue->add(item);
        }
        return out;
    }

    std::unique_ptr<AccountService> service;
    // A member, not a local, because tests pass its address to Shared and it has to stay valid
    // through TearDown.
    Table table;

private:
    support::TempDir pkiPackage_;
    support::TempDir pkiCopies_;
    certificates::Locations previousCertificates_;
};

// The answer to an upload, picked by the achievement id in its body.
AccountService::Handler byAchievement(const std::map<std::string, AccountService::Answer>& answers) {
    // The map is copied into the handler, which may be called after the caller's map is gone. The
    // id is searched with its quotes, so "a-2" would not match a body that holds "a-200". Ids that
    // are not listed are accepted with 200.
    return [answers](const AccountService::Request& request) {
        for (const auto& [id, answer] : answers)
            if (request.body.find("\"" + id + "\"") != std::string::npos) return answer;
        return AccountService::reply(200, "{}");
    };
}

// The connection ends before a status line is sent, which the client reports as status 0.
AccountService::Answer closedBeforeHead() {
    AccountService::Answer answer;
    answer.closeBeforeHead = true;
    return answer;
}

TEST_F(AccountClient, UploadStatusesDecideWhatTheQueueKeepsAndTheNextUploadResendsItInKeyOrder) {
    signIn("anna@example.com", "pw");
    std::map<std::string, AccountService::Answer> answers = {
        {"a-200", AccountService::reply(200, "{}")}, {"b-0", closedBeforeHead()},
        {"c-403", AccountService::reply(403, "")},    {"d-404", AccountService::reply(404, "")},
        {"e-500", AccountService::reply(500, "")},    {"f-201", AccountService::reply(201, "{}")},
    };
    service->answer("/api/achievement", byAchievement(answers));
    struct Row {
        const char* id;
        bool kept;
    };
    // Statuses 200, 201 and 404 settle an upload for good, while 0, 403 and 500 keep it for
    // another try.
    const Row rows[] = {{"a-200", false}, {"b-0", true},  {"c-403", true},
                        {"d-404", false}, {"e-500", true}, {"f-201", false}};
    // Queued in reverse so that key order differs from the order of failing.
    for (auto row = std::rbegin(rows); row != std::rend(rows); ++row) {
        SCOPED_TRACE(row->id);
        ASSERT_NE(AccountRequest::achievementRequest(row->id), nullptr);
        // Settling in every round also finishes resends of items kept in earlier rounds; these
        // fail again and must still be in the queue.
        ASSERT_TRUE(settle());
        const auto now = queued();
        EXPECT_EQ(std::find(now.begin(), now.end(), row->id) != now.end(), row->kept);
    }
    // The items failed in the order e, c, b, yet they come out as b, c, e.
    EXPECT_EQ(queued(), (std::vector<std::string>{"b-0", "c-403", "e-500"}));

    // Everything is accepted now; the next finished upload resends the queue.
    service->answer("/api/achievement", AccountService::reply(200, "{}"));
    AccountRequest* upload = AccountRequest::achievementRequest("g-new");
    ASSERT_NE(upload, nullptr);
    // The request is read after frames that may drop the client's own reference to it.
    upload->retain();
    // The status stays at -1 until the exchange has finished.
    ASSERT_TRUE(framesUntil([&] { return upload->getStatus() != -1; }));
    // One more frame gives the poll the chance to start the resends, which are then inspected
    // while still pending.
    frame();
    std::vector<std::string> resent;
    for (AccountRequest* request : AccountRequest::pendingRequests()) {
        EXPECT_EQ(request->getKind(), AccountRequest::ACHIEVEMENT_FROM_QUEUE);
        resent.push_back(request->getAchievementId());
    }
    upload->release();
    EXPECT_EQ(resent, (std::vector<std::string>{"b-0", "c-403", "e-500"}));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(queued().empty());
}

// The upload enters the queue when its failure is reported. If that same poll resent the queue,
// the service would see a second request for x.
TEST_F(AccountClient, AFailingUploadIsNotResentByThePollThatReportsIt) {
    signIn("anna@example.com", "pw");
    service->answer("/api/achievement", AccountService::reply(500, ""));
    ASSERT_NE(AccountRequest::achievementRequest("x"), nullptr);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(service->waitForRequests(1));
    EXPECT_EQ(service->requests().size(), 1u);
    EXPECT_EQ(queued(), std::vector<std::string>{"x"});
}

TEST_F(AccountClient, AFamilyUploadGoesOnTheWireAsTheServiceExpects) {
    signIn("anna@example.com", "S3cr3t+pw");
    service->answer("/api/achievement", AccountService::reply(200, "{}"));
    // The capture has to exist before the request is made, or the first lines would be missed.
    engine::LogCapture log;
    ASSERT_NE(AccountRequest::achievementRequest(kUuid), nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(service->requests().size(), 1u);
    const auto request = service->requests()[0];
    EXPECT_EQ(request.method, "PUT");
    // The @ becomes %40 and the plus sign %2B; a bare plus in a query would be read as a space.
    EXPECT_EQ(request.target, "/api/achievement?email=anna%40example.com&password=S3cr3t%2Bpw");
    const std::string port = std::to_string(service->port());
    // The whole list is compared, so an added header fails the test as much as a missing one.
    EXPECT_EQ(request.headers, (std::vector<std::pair<std::string, std::string>>{
                                   {"Content-Type", "application/json"},
                                   {"Host", "localhost:" + port},
                                   {"Transfer-Encoding", "chunked"}}));
    // The chunk size is hexadecimal: 36 stands for 54 bytes, made of 16 before the id, 36 for the
    // id and 2 after it. The chunk of size 0 ends the body.
    EXPECT_NE(request.raw.find("\r\n\r\n36\r\n{\"achievement\":\"aafb78c8-191a-4d85-a42e-32dff3c60c8f\"}\r\n0\r\n\r\n"),
              std::string::npos)
        << request.raw;
    EXPECT_TRUE(log.contains("send family achievement"));
    // The newline straight after the path shows that the query, which carries the password, is
    // left out of the log.
    EXPECT_TRUE(log.contains("request: https://localhost:" + port + "/api/achievement\n"));
    EXPECT_TRUE(log.contains("achievement - normal ok - " + std::string(kUuid)));
}

TEST_F(AccountClient, AChildsUploadNamesTheSelectedChild) {
    signIn("anna@example.com", "pw");
    zl::Shared::setProfileNumberOfChilds(2);
    // The quotes in the id check that it is escaped in the JSON body.
    zl::Shared::setSelectedProfileId("kid \"1\"");
    service->answer("/api/achievement", AccountService::reply(200, "{}"));
    AccountRequest* upload = AccountRequest::achievementRequest("id");
    ASSERT_NE(upload, nullptr);
    // The request's own child id is empty, so the child in the body comes from the selected
    // profile.
    EXPECT_EQ(upload->getChildUuid(), "");
    ASSERT_TRUE(settle());
    ASSERT_EQ(service->requests().size(), 1u);
    EXPECT_EQ(service->requests()[0].body, R"({"achievement":"id","child":"kid \"1\""})");
    // An empty achievement id is refused with null and starts no request.
    EXPECT_EQ(AccountRequest::achievementRequest(""), nullptr);
}

TEST_F(AccountClient, SignInWithIntegerPointsStoresTheSignInAndSendsTheSignInAchievement) {
    zl::Shared::setAchievements(&table);
    // Setting the table has started a request of its own. Finishing it here makes it the first in
    // the service's list, so the sign-in is at index 1 below.
    ASSERT_TRUE(settle());  // the start-up children list
    service->answer("/api/user/me", AccountService::reply(200, R"({"points":12})"));
    service->answer("/api/achievement", AccountService::reply(200, "{}"));
    Delivery delivery;
    AccountRequest::loginRequest(recordInto(delivery), "anna@example.com", "S3cr3t+pw");
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.status, 200);
    EXPECT_EQ(delivery.body, R"({"points":12})");
    EXPECT_EQ(zl::Shared::getPointsForUUID("anna@example.com"), 12);
    EXPECT_EQ(zl::NativeManager::shared()->getLoginEmail(), "anna@example.com");
    EXPECT_EQ(zl::NativeManager::shared()->getLoginPassword(), "S3cr3t+pw");
    EXPECT_EQ(zl::Shared::getLoginEmail(), "anna@example.com");
    std::vector<AccountService::Request> uploads;
    for (const auto& r : service->requests())
        if (r.path == "/api/achievement") uploads.push_back(r);
    // Exactly one upload, so the sign-in achievement is not sent twice.
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].body, R"({"achievement":"sign-in-id"})");
    EXPECT_EQ(uploads[0].param("email"), "anna@example.com");
    const auto signInRequest = service->requests()[1];
    EXPECT_EQ(signInRequest.target, "/api/user/me?email=anna%40example.com&password=S3cr3t%2Bpw");
}

// Points given as a string are not taken as a number, so they stay 0, but the sign-in is stored. A
// body that is not JSON stores nothing. The callback gets the body and status 200 in both cases.
TEST_F(AccountClient, SignInAnswersThatAreNotAnIntegerOrNotJson) {
    struct Case {
        const char* body;
        bool stored;
    };
    for (const Case c : {Case{R"({"points":"12"})", true}, Case{"xyz", false}}) {
        SCOPED_TRACE(c.body);
        // The first case stores a sign-in, which would make the second one fail its check for an
        // empty email, so both places that hold it are cleared.
        signIn("", "");
        zl::DataStorage::data.erase("profileLoginEmail");
        zl::DataStorage::data.erase("profileLoginPassword");
        service->answer("/api/user/me", AccountService::reply(200, c.body));
        Delivery delivery;
        AccountRequest::loginRequest(recordInto(delivery), "bob@example.com", "pw");
        ASSERT_TRUE(settle());
        EXPECT_EQ(delivery.calls, 1);
        EXPECT_EQ(delivery.body, c.body);
        EXPECT_EQ(delivery.status, 200);
        EXPECT_EQ(zl::Shared::getPointsForUUID("bob@example.com"), 0);
        EXPECT_EQ(zl::NativeManager::shared()->getLoginEmail(), c.stored ? "bob@example.com" : "");
    }
}

// Only 200 counts as a sign-in. Even 201, which is enough for an upload, stores nothing, and the
// bodies "denied" and "{}" are withheld from the callback.
TEST_F(AccountClient, FailedSignInsCallBackWithTheStatusAndNoBody) {
    struct Case {
        AccountService::Answer answer;
        long status;
    };
    for (const Case& c : {Case{AccountService::reply(403, "denied"), 403}, Case{closedBeforeHead(), 0},
                          Case{AccountService::reply(201, "{}"), 201}}) {
        service->answer("/api/user/me", c.answer);
        Delivery delivery;
        AccountRequest::loginRequest(recordInto(delivery), "bob@example.com", "pw");
        ASSERT_TRUE(settle());
        EXPECT_EQ(delivery.calls, 1);
        EXPECT_EQ(delivery.status, c.status);
        EXPECT_EQ(delivery.body, "");
        EXPECT_EQ(zl::NativeManager::shared()->getLoginEmail(), "");
    }
}

TEST_F(AccountClient, ClearedDeliverSkipsTheCallbackButTheChildrenListIsStillSaved) {
    signIn("anna@example.com", "pw");
    const std::string children = R"({"children":[{"uuid":"a","name":"Ann","color":"FF8000"}]})";
    AccountService::Answer slow = AccountService::reply(200, children, AccountService::Answer::Framing::Chunked);
    // The delay keeps the answer back long enough for the status check and setDeliver below to
    // come before it.
    slow.delay = 200ms;
    service->answer("/api/child", slow);
    Delivery delivery;
    AccountRequest* request = AccountRequest::create(recordInto(delivery), AccountRequest::CHILDS);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->getStatus(), -1);
    request->setDeliver(false);
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivery.calls, 0);
    // The document is named after the signed-in email, and it is written although the callback was
    // switched off.
    EXPECT_EQ(read(writable() + "anna@example.com.dat"), children);
    EXPECT_EQ(zl::ZeltoAccountController::getKidStructForUUID("a").name, "Ann");
}

TEST_F(AccountClient, AChildrenListThatDoesNotParseKeepsTheLastGoodDocument) {
    signIn("anna@example.com", "pw");
    const std::string good = R"({"children":[]})";
    // The temporary stream closes at the end of this statement, so the document is complete on
    // disk before a request runs.
    std::ofstream(writable() + "anna@example.com.dat") << good;
    // An HTML page, a truncated object, and an array, which is valid JSON but not the object a
    // children list needs. The callback still gets each body unchanged.
    for (const char* bad : {"<html>proxy</html>", "{\"children\":[", "[1,2]"}) {
        service->answer("/api/child", AccountService::reply(200, bad));
        Delivery delivery;
        engine::LogCapture log;
        AccountRequest::create(recordInto(delivery), AccountRequest::CHILDS_RELOAD);
        ASSERT_TRUE(settle());
        EXPECT_EQ(delivery.body, bad);
        EXPECT_EQ(delivery.status, 200);
        EXPECT_TRUE(log.contains("accounts - childs not saved"));
        EXPECT_EQ(read(writable() + "anna@example.com.dat"), good);
    }
}

TEST_F(AccountClient, AnEmailThatLeavesTheFolderSavesNoDocument) {
    // The email becomes part of a file name, and this one would lead two folders above the
    // writable one.
    signIn("../../x@y", "pw");
    service->answer("/api/child", AccountService::reply(200, R"({"children":[]})"));
    engine::LogCapture log;
    AccountRequest::create({}, AccountRequest::CHILDS_RELOAD);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(log.contains("accounts - childs not saved"));
    EXPECT_FALSE(log.contains("x@y.dat"));
    // Both folders above are checked, so a partly shortened path would be noticed too.
    EXPECT_FALSE(std::filesystem::exists(writableDir.path().parent_path().parent_path() / "x@y.dat"));
    EXPECT_FALSE(std::filesystem::exists(writableDir.path().parent_path() / "x@y.dat"));
}

TEST_F(AccountClient, APictureGoesToItsFileAndTheCallbackGetsNoBody) {
    // The length is given because the data holds zero bytes; without it the string would end after
    // the first 8 of its 15 bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0bytes", 15);
    service->answer("/avatars/a.png", AccountService::reply(200, png));
    Delivery delivery;
    const std::string path = writable() + "a.dat";
    AccountRequest::getpngRequest(recordInto(delivery), service->url("/avatars/a.png"), path);
    ASSERT_TRUE(settle());
    EXPECT_EQ(delivery.calls, 1);
    EXPECT_EQ(delivery.status, 200);
    EXPECT_EQ(delivery.body, "");
    EXPECT_EQ(read(path), png);

    Delivery missing;
    // No answer is set for this path, so the service replies 404, and a failed download must not
    // leave a file.
    AccountRequest::getpngRequest(recordInto(missing), service->url("/avatars/none.png"), writable() + "b.dat");
    ASSERT_TRUE(settle());
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(std::filesystem::exists(writable() + "b.dat"));
}

TEST_F(AccountClient, ResetMailAndRegistrationSendTheirBodies) {
    service->answer("/api/user/password/forgot", AccountService::reply(200, "{}"));
    service->answer("/api/user", AccountService::reply(200, ""));
    Delivery forgot, registered;
    AccountRequest::forgotRequest(recordInto(forgot), "a b@example.com");
    AccountRequest::registrationRequest(recordInto(registered), "new\"@example.com", "p\\w");
    ASSERT_TRUE(settle());
    EXPECT_EQ(forgot.body, "{}");
    EXPECT_EQ(registered.status, 200);
    // Both requests are in flight together, so they are told apart by path and not by their order
    // of arrival.
    for (const auto& request : service->requests()) {
        if (request.path == "/api/user/password/forgot") {
            EXPECT_EQ(request.method, "POST");
            // The space in the address is sent as a plus sign.
            EXPECT_EQ(request.target, "/api/user/password/forgot?email=a+b%40example.com");
            EXPECT_EQ(request.body, "{}");
        } else {
            EXPECT_EQ(request.method, "PUT");
            EXPECT_EQ(request.target, "/api/user");
            // The body is compared byte for byte, including the space after the comma and the
            // escaped quote and backslash.
            EXPECT_EQ(request.body, R"({"email":"new\"@example.com", "password":"p\\w"})");
        }
    }
    EXPECT_EQ(service->requests().size(), 2u);
}

// A kind with no exchange yields null and must not enter the pending list, where settle would wait
// for it.
TEST_F(AccountClient, KindsWithoutAnExchangeAreRefusedAtCreation) {
    engine::LogCapture log;
    EXPECT_EQ(AccountRequest::create({}, AccountRequest::UNDEFINED_1002), nullptr);
    EXPECT_EQ(AccountRequest::create({}, AccountRequest::UNDEFINED_1003), nullptr);
    EXPECT_EQ(AccountRequest::create({}, 42), nullptr);
    EXPECT_EQ(AccountRequest::pendingCount(), 0u);
    EXPECT_TRUE(log.contains("kind 1002 has no exchange"));
}

TEST_F(AccountClient, StartUpSyncFetchesTheChildrenListWithTheStoredSignIn) {
    signIn("anna@example.com", "pw");
    const std::string children = R"({"children":[{"uuid":"a"}]})";
    service->answer("/api/child", AccountService::reply(200, children));
    int menus = 0;
    // Counts calls to show that a successful sync at start-up does not send the user to the menu.
    zl::ZeltoAccountController::setGotoMenuCallback([&] { ++menus; });
    zl::Shared::setAchievements(&table);
    ASSERT_TRUE(settle());
    ASSERT_EQ(service->requests().size(), 1u);
    EXPECT_EQ(service->requests()[0].method, "GET");
    EXPECT_EQ(service->requests()[0].target, "/api/child?email=anna%40example.com&password=pw");
    EXPECT_EQ(read(writable() + "anna@example.com.dat"), children);
    EXPECT_EQ(menus, 0);
}

TEST_F(AccountClient, StartUpSyncWithoutASignInAsksWithEmptyValuesAndSavesNothing) {
    service->answer("/api/child", AccountService::reply(403, ""));
    zl::Shared::setAchievements(&table);
    ASSERT_TRUE(settle());
    ASSERT_EQ(service->requests().size(), 1u);
    // With no sign-in the request is still made, and both parameters are present but empty.
    EXPECT_EQ(service->requests()[0].target, "/api/child?email=&password=");
    for (const auto& entry : std::filesystem::directory_iterator(writableDir.path())) {
        const std::string name = entry.path().filename().string();
        // The queue and the sent achievements keep files of their own here, which have nothing to
        // do with the children list.
        if (name != zl::AchievementsQueue::kFileName && name != zl::AchievementsSended::kFileName) {
            EXPECT_NE(entry.path().extension(), ".dat") << name;
        }
    }
}

TEST_F(AccountClient, AStallPastTheTimeOutCountsAsAFailedExchange) {
    signIn("anna@example.com", "pw");
    AccountService::Answer stall = AccountService::reply(200, "{}");
    // Longer than the client waits, yet within the limit of settle. The answer would be 200, so
    // only the time-out can put the upload in the queue.
    stall.delay = 6s;
    service->answer("/api/achievement", stall);
    ASSERT_NE(AccountRequest::achievementRequest("slow"), nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(queued(), std::vector<std::string>{"slow"});
}

TEST_F(AccountClient, NoPasswordReachesAFileTheStoreOrTheLog) {
    zl::Shared::setAchievements(&table);
    ASSERT_TRUE(settle());
    engine::LogCapture log;
    service->answer("/api/user/me", AccountService::reply(200, R"({"points":3})"));
    // An error page that echoes the request line, query and all.
    service->answer("/api/achievement", [](const AccountService::Request& request) {
        // The target carries the password percent-encoded and param returns it decoded, so the
        // error page brings both forms back to the client.
        return AccountService::reply(500, "<h1>Error</h1> PUT " + request.target + " failed; password=" +
                                              request.param("password").value_or(""));
    });
    service->answer("/api/child", [](const AccountService::Request& request) {
        return AccountService::reply(403, "no access for " + request.param("email").value_or("") + "?" +
                                              request.param("password").value_or(""));
    });
    AccountRequest::loginRequest({}, "anna@example.com", "S3cr3t+pw");
    ASSERT_TRUE(settle());
    AccountRequest::achievementRequest("L1");
    AccountRequest::create({}, AccountRequest::CHILDS_RELOAD);
    ASSERT_TRUE(settle());
    AccountRequest::achievementRequest("L2");  // resends the queue too
    ASSERT_TRUE(settle());
    // The start-up list, the sign-in, L1, the reload and L2 make five. Resends add to that, so
    // only a lower bound is checked.
    EXPECT_GE(service->requests().size(), 5u);
    // Shows that the error page did reach the log, so the search below covers text that once held
    // the password.
    EXPECT_TRUE(log.contains("error code: 500 <h1>Error</h1> PUT /api/achievement"));

    const std::string logged = log.text();
    // The plain and the percent-encoded form are searched for in the log and in every file under
    // the writable folder.
    for (const char* secret : {"S3cr3t+pw", "S3cr3t%2Bpw"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(writableDir.path())) {
            if (!entry.is_regular_file()) continue;
            EXPECT_EQ(read(entry.path().string()).find(secret), std::string::npos) << entry.path() << " holds " << secret;
        }
    }
    // The store must have been written, or the scan would have proved nothing about it.
    EXPECT_TRUE(std::filesystem::exists(writableDir.path() / "UserDefault.plist"));
}

TEST_F(AccountClient, ManyRequestsInFlightWhileThePollRuns) {
    signIn("anna@example.com", "pw");
    service->answer("/api/achievement", [](const AccountService::Request& request) {
        return request.body.find("fail") != std::string::npos ? AccountService::reply(500, "")
                                                             : AccountService::reply(200, "{}");
    });
    service->answer("/api/child", AccountService::reply(200, R"({"children":[]})", AccountService::Answer::Framing::Chunked));
    for (int i = 0; i < 6; ++i) {
        // Even numbers fail and odd ones succeed. The frame in each round lets deliveries and
        // resends overlap with new requests.
        AccountRequest::achievementRequest((i % 2 ? "ok-" : "fail-") + std::to_string(i));
        AccountRequest::create({}, AccountRequest::CHILDS_RELOAD);
        frame();
    }
    ASSERT_TRUE(settle());
    // Failed items may be resent and fail several times, but each is in the queue only once.
    EXPECT_EQ(queued(), (std::vector<std::string>{"fail-0", "fail-2", "fail-4"}));
}

TEST_F(AccountClient, SignInStateHelpers) {
    EXPECT_FALSE(AccountRequest::isLoggedIn());
    // An email without a password does not count as a sign-in.
    signIn("anna@example.com", "");
    EXPECT_FALSE(AccountRequest::isLoggedIn());
    EXPECT_FALSE(AccountRequest::isRealLoggedIn());
    signIn("anna@example.com", "pw");
    EXPECT_TRUE(AccountRequest::isRealLoggedIn());
    EXPECT_TRUE(AccountRequest::isLoggedIn());
    AccountRequest::logout();
    EXPECT_FALSE(AccountRequest::isRealLoggedIn());
    EXPECT_FALSE(AccountRequest::isLoggedIn());
    // The default "x" is not returned, so logging out leaves an empty value stored instead of
    // removing the key.
    EXPECT_EQ(zl::DataStorage::get<std::string>("profileLoginEmail", zl::TempData, "x"), "");
    signIn("bob@example.com", "pw");
    // The email is put in the temporary data as well, so cancelLogin has both places to deal with.
    zl::DataStorage::set<std::string>("profileLoginEmail", "bob@example.com", zl::TempData);
    AccountRequest::cancelLogin();
    EXPECT_FALSE(AccountRequest::isLoggedIn());
}

TEST_F(AccountClient, FilesReadWithoutCarriageReturnsAndMissingOnesReadEmpty) {
    const std::string path = writable() + "doc.dat";
    EXPECT_EQ(AccountRequest::getFromFile(path), "");
    EXPECT_TRUE(AccountRequest::saveToFile(path, "a\r\nb\r"));
    // Every carriage return is gone after the round trip, also the one at the end with no newline
    // behind it: five characters become three.
    EXPECT_EQ(AccountRequest::getFromFile(path), "a\nb");
    // Missing folders are not created; the save reports false.
    EXPECT_FALSE(AccountRequest::saveToFile(writable() + "missing/dir/doc.dat", "x"));
}

} // namespace
