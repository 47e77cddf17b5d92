// Runs a program against an asset service of its own: support::AssetService
// on an ephemeral loopback port serving a content tree (one folder per set),
// the program started with "--asset-service URL" appended.  The exit status is
// the program's, unless the requests the service saw contradict the
// expectation:
//
//   with_asset_service --content DIR [--expect-download SET | --expect-no-request] -- PROGRAM ARGS...
//
//   --expect-download SET   the manifest of SET was asked for and the files were fetched
//   --expect-no-request     nothing reached the service
//
// The program ends with this process (it gets SIGTERM when we are told to
// stop, SIGKILL when we die).
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/AssetService.h"

namespace {

volatile sig_atomic_t child = 0;

void forward(int number) {
    if (child > 0) kill(child, number);
}

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s --content DIR [--expect-download SET | --expect-no-request] -- PROGRAM ARGS...\n",
                 program);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::filesystem::path content;
    std::optional<std::string> downloadSet;
    bool noRequest = false;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg == "--expect-no-request") {
            noRequest = true;
        } else if (i + 1 < argc && arg == "--content") {
            content = argv[++i];
        } else if (i + 1 < argc && arg == "--expect-download") {
            downloadSet = argv[++i];
        } else {
            return usage(argv[0]);
        }
    }
    if (i >= argc || content.empty() || (noRequest && downloadSet)) return usage(argv[0]);

    std::optional<support::AssetService> service;
    try {
        service.emplace();
        for (const auto& [set, count] : service->serveTree(content))
            std::printf("with_asset_service: set %s, %zu file(s)\n", set.c_str(), count);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "with_asset_service: %s\n", e.what());
        return 2;
    }
    std::printf("with_asset_service: serving %s\n", service->baseUrl().c_str());
    std::fflush(stdout);

    // Everything the child needs is built before the fork: between fork and
    // exec only async-signal-safe calls are allowed.
    std::vector<std::string> args(argv + i, argv + argc);
    args.push_back("--asset-service");
    args.push_back(service->baseUrl());
    std::vector<char*> childArgv;
    for (std::string& a : args) childArgv.push_back(a.data());
    childArgv.push_back(nullptr);

    std::signal(SIGTERM, forward);
    std::signal(SIGINT, forward);
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("with_asset_service: fork");
        return 2;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        execv(childArgv[0], childArgv.data());
        _exit(127);
    }
    child = pid;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    child = 0;
    service->stop();

    const std::vector<support::AssetService::Request> requests = service->requests();
    for (const auto& request : requests) std::printf("with_asset_service: %s\n", request.line.c_str());
    if (!WIFEXITED(status)) {
        std::fprintf(stderr, "with_asset_service: %s ended by signal %d\n", args[0].c_str(),
                     WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        return 1;
    }
    if (WEXITSTATUS(status) != 0) return WEXITSTATUS(status);

    if (noRequest && !requests.empty()) {
        std::fprintf(stderr, "with_asset_service: %zu request(s), none expected\n", requests.size());
        return 1;
    }
    if (downloadSet) {
        bool manifest = false;
        bool files = false;
        for (const auto& request : requests) {
            manifest = manifest || request.line.find("/" + *downloadSet + "/") != std::string::npos;
            files = files || request.line.find("/file/multiget") != std::string::npos;
        }
        if (!manifest || !files) {
            std::fprintf(stderr, "with_asset_service: expected the manifest of %s%s and the files%s\n",
                         downloadSet->c_str(), manifest ? "" : " (not asked for)", files ? "" : " (not fetched)");
            return 1;
        }
    }
    return 0;
}
