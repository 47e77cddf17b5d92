#pragma once

#include <chrono>
#include <string>

namespace support {

// "https://localhost:<port>/api" on a loopback port that is bound but never
// listens, so an account request sent there fails at once.  The fixtures set
// zl::AccountRequest::api to it, so no test reaches a running dev service.
[[nodiscard]] const std::string& unreachableAccountApi();

// Polls every account request still in flight until all are delivered (each
// worker is bounded by its own time-outs), then frees them; a fixture calls
// it before tearing down what the requests' answers touch.
void settleAccountRequests(std::chrono::milliseconds limit = std::chrono::seconds(20));

// Empties both achievement stores (they live for the whole process) by
// reading an empty archive from the current writable folder.
void resetAchievementStores();

} // namespace support
