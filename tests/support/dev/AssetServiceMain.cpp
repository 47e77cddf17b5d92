// The dev asset service: support::AssetService on 127.0.0.1 at a fixed port,
// serving a content tree (one folder per asset set) to any game, until
// Ctrl-C.  Sets the tree lacks answer with an empty list.
//
//   dev_asset_service [--port N] [--content DIR] [--current-build N]
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <pthread.h>

#include "support/AssetService.h"

#ifndef EGG_DEV_ASSET_PORT
// Both macros can be defined by the build; these values apply when it sets nothing, and the
// options override either one at run time.
#define EGG_DEV_ASSET_PORT 18642
#endif
#ifndef EGG_DEV_CONTENT_DIR
#define EGG_DEV_CONTENT_DIR "dev-content"
#endif

namespace fs = std::filesystem;

namespace {

// Returns the exit status 2 so that main can write "return usage(...)"; failures at start-up
// return 1 instead.
int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--port N] [--content DIR] [--current-build N]\n", program);
    return 2;
}

// strtol leaves end at the first character it could not use, so "80x" fails on *end. Empty text
// needs its own test, since there strtol gives 0 with *end already at the NUL. A huge number
// saturates at LONG_MAX, which the port's range turns away.
std::optional<long> number(const char* text, long low, long high) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (!*text || *end || value < low || value > high) return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    long port = EGG_DEV_ASSET_PORT;
    fs::path content = EGG_DEV_CONTENT_DIR;
    std::optional<int> currentBuild;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The options all take a value, so a last argument standing alone is an error whatever it
        // is.
        if (i + 1 >= argc) return usage(argv[0]);
        const char* value = argv[++i];
        if (arg == "--port") {
            const auto n = number(value, 1, 65535);
            if (!n) return usage(argv[0]);
            port = *n;
        } else if (arg == "--content") {
            content = value;
        } else if (arg == "--current-build") {
            const auto n = number(value, 0, 2147483647);
            if (!n) return usage(argv[0]);
            currentBuild = static_cast<int>(*n);
        } else {
            return usage(argv[0]);
        }
    }
    if (!fs::is_directory(content)) {
        std::fprintf(stderr, "dev asset service: no content folder %s (build the egg_dev_content target)\n",
                     content.string().c_str());
        return 1;
    }

    // Ctrl-C ends the wait below; every other thread leaves the signals alone.
    sigset_t signals;
    // A new thread inherits the mask of its creator, so the signals must be blocked before the
    // service is built. sigwait needs them blocked too; otherwise the default action would end the
    // process.
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    support::AssetService::Options options;
    options.port = static_cast<std::uint16_t>(port);
    options.maxConnections = 100000;
    options.timeout = std::chrono::seconds(30);
    std::optional<support::AssetService> service;
    try {
        service.emplace(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dev asset service: %s\n", e.what());
        return 1;
    }
    try {
        for (const auto& [set, count] : service->serveTree(content, currentBuild))
            std::printf("set %s: %zu file(s)\n", set.c_str(), count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dev asset service: %s\n", e.what());
        return 1;
    }
    std::printf("dev asset service on %s (Ctrl-C stops it)\n", service->baseUrl().c_str());
    // Into a pipe or a file stdout is fully buffered, and the lines above would stay unseen during
    // the wait.
    std::fflush(stdout);

    int received = 0;
    // Takes the pending signal, so control goes on to the lines below. A Ctrl-C pressed since the
    // mask was set is still pending and ends the wait at once.
    sigwait(&signals, &received);
    std::printf("\ndev asset service: %zu request(s) served, stopping\n", service->requests().size());
    service->stop();
    return 0;
}
