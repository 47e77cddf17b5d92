/*
 * Keeps network requests and stored achievements from carrying over between tests. It offers an
 * address where connections are refused, drives pending requests to their end without the
 * scheduler, and empties the stores through files in the writable folder.
 */
#include "support/AccountApi.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "engine/Ref.h"
#include "core/DataStorage.h"
#include "engine/FileUtils.h"
#include "parents/AccountRequest.h"
#include "parents/AchievementsQueue.h"
#include "parents/AchievementsSended.h"

namespace support {

const std::string& unreachableAccountApi() {
    // Runs once, so every caller gets the same port. If it throws, the next call tries again.
    static const std::string api = [] {
        // Held for the whole run: the port stays taken, and without listen()
        // every connection to it is refused.
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left at zero, so the system picks a free one and getsockname reads it back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("cannot reserve a loopback port");
        return "https://localhost:" + std::to_string(ntohs(address.sin_port)) + "/api";
    }();
    return api;
}

void settleAccountRequests(std::chrono::milliseconds limit) {
    // With nothing pending, the autorelease pool is left untouched as well.
    if (zl::AccountRequest::pendingCount() == 0) return;
    // Polled directly: a test may have reset the director, and with it the
    // scheduler a request was registered with.
    const auto giveUp = std::chrono::steady_clock::now() + limit;
    while (zl::AccountRequest::pendingCount() > 0 && std::chrono::steady_clock::now() < giveUp) {
        // Requests whose status is still -1 are passed over until a later round; the others get
        // the update the scheduler would have given.
        for (zl::AccountRequest* request : zl::AccountRequest::pendingRequests())
            if (request->getStatus() != -1) request->update(0.f);
        if (zl::AccountRequest::pendingCount() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Also reached when the limit runs out, possibly with requests still pending.
    engine::AutoreleasePool::current().clear();
}

void resetAchievementStores() {
    const std::string empty = "22 serialization::archive 18 0 0 0 0\n";
    const std::string dir = zl::DataStorage::getWritablePath();
    (void)engine::FileUtils::writeFileAtomically(dir + zl::AchievementsQueue::kFileName, empty);
    (void)engine::FileUtils::writeFileAtomically(dir + zl::AchievementsSended::kFileName, empty);
    // Must follow the writes, because the stores take their content from those files.
    zl::AchievementsQueue::shared()->syncIn();
    zl::AchievementsSended::shared()->syncIn();
}

} // namespace support
