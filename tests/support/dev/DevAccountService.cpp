// The parents' account service for development: the loopback test service on
// its own, on 127.0.0.1 at a fixed port, with one parent account and its
// children list.  It accepts uploads and prints each one; it never prints a
// password.  Stops on Ctrl-C or SIGTERM.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "support/AccountService.h"

namespace {

using support::AccountService;

// Written by the signal handler and polled by main. volatile makes the loop read it afresh, and
// sig_atomic_t makes one access indivisible.
volatile std::sig_atomic_t stopRequested = 0;

// Sets the flag and nothing more: printf and stopping the service are not allowed inside a signal
// handler, so main does both after its loop.
void onSignal(int) { stopRequested = 1; }

// The dev account: documented dev-only defaults, never a real account.
struct Account {
    // Option parsing may replace either value. The request handlers refer to the same object, and
    // they are registered after parsing has ended.
    std::string email = "parent@example.com";
    std::string password = "dev-password";
};

// The adjacent raw strings join into one JSON text. It is constant: --email does not alter it, nor
// does an upload change the points.
constexpr const char* kChildren =
    R"({"children":[{"uuid":"6f1f3a52-0c1e-4f3b-9a51-0d5a8e6b7c11","name":"Anna","points":0,"color":"FF8000",)"
    R"("avatar":null,"avatarId":2,"birthDay":"2019-04-12","gender":"female"},)"
    R"({"uuid":"b3c9e0d4-7a2f-4e1b-8c6d-5f4a3b2c1d0e","name":"Ben","points":0,"color":"0080FF",)"
    R"("avatar":null,"avatarId":5,"birthDay":"2021-09-30","gender":"male"}]})";

// Help that was asked for (code 0) goes to stdout, a complaint to stderr. The code is handed back
// as main's exit status.
int usage(const char* self, int code) {
    std::fprintf(code == 0 ? stdout : stderr,
                 "usage: %s --cert FILE --key FILE [--port N] [--email E] [--password-env NAME]\n"
                 "  --port N            default 18443 (the app's default account service)\n"
                 "  --email E           the dev account's e-mail (default parent@example.com)\n"
                 "  --password-env NAME read the dev account's password from the environment\n"
                 "                      variable NAME (default: the dev-only \"dev-password\")\n",
                 self);
    return code;
}

// There is no session: a request carries e-mail and password itself. param gives an optional, and
// an empty optional never equals a string, so a request that lacks either parameter is not signed
// in.
bool signedIn(const Account& account, const AccountService::Request& request) {
    return request.param("email") == account.email && request.param("password") == account.password;
}

} // namespace

int main(int argc, char** argv) {
    // Line buffering makes a request's line show up at once even when the output goes to a pipe or
    // a log file. It has to be set before the first output.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    AccountService::Options options;
    options.port = 18443;
    Account account;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Tested before the check for a value, because help takes none.
        if (arg == "--help" || arg == "-h") return usage(argv[0], 0);
        if (i + 1 >= argc) return usage(argv[0], 2);
        const std::string value = argv[++i];
        if (arg == "--cert") options.cert = value;
        else if (arg == "--key") options.key = value;
        else if (arg == "--email") account.email = value;
        else if (arg == "--password-env") {
            // The argument is the variable's name, so the password itself stays off the command
            // line. An unset or empty variable ends the program rather than falling back to the
            // default password.
            const char* password = std::getenv(value.c_str());
            if (!password || !*password) {
                std::fprintf(stderr, "dev-account-service: %s is not set\n", value.c_str());
                return 2;
            }
            account.password = password;
        } else if (arg == "--port") {
            // atoi gives 0 for text that does not start with a number, so "abc" fails the range
            // test just as 0 does.
            const int port = std::atoi(value.c_str());
            if (port <= 0 || port > 65535) return usage(argv[0], 2);
            options.port = static_cast<std::uint16_t>(port);
        } else {
            return usage(argv[0], 2);
        }
    }
    if (options.cert.empty() || options.key.empty() || !std::filesystem::exists(options.cert) ||
        !std::filesystem::exists(options.key)) {
        std::fprintf(stderr, "dev-account-service: the certificate and key (build/<preset>/dev/) are missing\n");
        return 2;
    }
    // A development session may run for hours: no practical bound.
    options.maxConnections = 1 << 30;
    options.timeout = std::chrono::seconds(10);

    // One line is put together from up to three printf calls; the lock keeps it whole if two
    // handlers run at once. The mutex is not recursive, so print must not be called by code that
    // already holds it.
    std::mutex printing;
    auto print = [&printing](const char* what, const AccountService::Request& request) {
        std::lock_guard lock(printing);
        std::printf("%s %s %s", what, request.method.c_str(), request.path.c_str());
        // The e-mail is the one parameter shown, and the path is printed without the query, which
        // may hold the password.
        if (const auto email = request.param("email")) std::printf(" email=%s", email->c_str());
        std::printf("\n");
    };

    std::optional<AccountService> service;
    try {
        service.emplace(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dev-account-service: %s\n", e.what());
        return 1;
    }
    // Built once and returned by three handlers, which hold it by reference.
    const auto forbidden = AccountService::reply(403, R"({"error":"wrong e-mail or password"})");
    service->answer("/api/user/me", [&](const AccountService::Request& r) {
        print("sign-in", r);
        return signedIn(account, r) ? AccountService::reply(200, R"({"points":0})") : forbidden;
    });
    service->answer("/api/child", [&](const AccountService::Request& r) {
        print("children", r);
        return signedIn(account, r) ? AccountService::reply(200, kChildren) : forbidden;
    });
    service->answer("/api/achievement", [&](const AccountService::Request& r) {
        // The check comes first, so the body of a refused upload is not printed. print takes the
        // lock itself, hence its call stands before the lock_guard below.
        if (!signedIn(account, r)) {
            print("upload refused", r);
            return forbidden;
        }
        std::lock_guard lock(printing);
        std::printf("upload for %s: %s\n", account.email.c_str(), r.body.c_str());
        return AccountService::reply(200, "{}");
    });
    // Needs the e-mail alone, as someone who forgot the password cannot send it. No mail goes out
    // from here; an unknown address gets 404.
    service->answer("/api/user/password/forgot", [&](const AccountService::Request& r) {
        print("reset mail", r);
        return r.param("email") == account.email ? AccountService::reply(200, "{}") : AccountService::reply(404);
    });
    // Says yes to any registration but stores nothing: signing in still takes the one dev account.
    service->answer("/api/user", [&](const AccountService::Request& r) {
        print("registration", r);
        return AccountService::reply(200, "{}");
    });

    // Until this point a Ctrl-C ends the process by the default action. From here it sets the
    // flag, which the loop below looks at about ten times a second.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("dev-account-service: %s (account %s)\n", service->url("/api").c_str(), account.email.c_str());
    while (!stopRequested) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::printf("dev-account-service: stopped\n");
    // The handlers refer to locals of main, and forbidden, declared after the service, would be
    // destroyed before it. Stopping here happens while they all still exist.
    service->stop();
    return 0;
}
