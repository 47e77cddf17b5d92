// The account client's worker with arbitrary bytes as the service's answer,
// through the HTTP client over an in-memory connection.  The first byte picks
// the request kind.  The worker never lets an exception out; the published
// status is 0 or a status code the answer carries, and a failed exchange
// keeps no more body than was sent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "AccountFuzz.h"
#include "parents/AccountRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    (void)fuzzing::accountWritable();
    static constexpr int kKinds[] = {1001, 1004, 1005, 1006, 1007, 1008, 1009, 1010};
    const int kind = kKinds[data[0] % 8];
    const std::string answer(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string written;
    zl::AccountRequest* request = engine::createAutoreleasedWith<zl::AccountRequest>([&](zl::AccountRequest* r) {
        if (!r->prepare({}, kind)) return false;
        r->setTyped("a@b.c", "p w");
        r->setTransport([&answer, &written] { return std::make_unique<fuzzing::MemoryConnection>(answer, &written); });
        return true;
    });
    if (!request) std::abort();
    request->updateThred();
    const int status = request->getStatus();
    // Any decimal status the answer names is taken as it stands (5020 too).
    if (status < 0 || (status != 0 && answer.find(std::to_string(status)) == std::string::npos)) std::abort();
    if (request->getResponse().size() > answer.size()) std::abort();
    // One request line, whatever came back (a picture request has no address
    // here, so it never gets as far as writing).
    if (!written.empty() && written.compare(0, 4, "GET ") != 0 && written.compare(0, 4, "PUT ") != 0 && written.compare(0, 5, "POST ") != 0)
        std::abort();
    engine::AutoreleasePool::current().clear();
    return 0;
}
