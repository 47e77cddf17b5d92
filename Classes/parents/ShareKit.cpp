/*
 * Keeps one process-wide kit pointer and answers a do-nothing kit while it is null, so callers
 * need no null check.
 */
#include "parents/ShareKit.h"

namespace zl {
namespace {

class NoKit : public ShareKit {
public:
    void open(const std::string&) override {}
    void setPlatformConfig(int, const std::map<std::string, std::string>&) override {}
    // The handler is dropped uncalled: no result ever arrives.
    void share(int, const engine::ValueMap&, ResultHandler) override {}
};

ShareKit*& installed() {
    static ShareKit* kit = nullptr;
    return kit;
}

} // namespace

ShareKit* ShareKit::current() {
    static NoKit none;
    return installed() ? installed() : &none;
}

void ShareKit::setCurrent(ShareKit* kit) { installed() = kit; }

} // namespace zl
