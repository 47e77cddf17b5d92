// Arbitrary bytes as "queue.dat": the reader gives a list or refuses the
// text, never crashes or asks for unbounded memory, and a list it read
// writes back to text that reads as the same list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <list>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "net/Queue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](std::string_view) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::list<zl::QueueItem> items;
    if (!zl::Queue::parse(text, items)) {
        if (!items.empty()) std::abort();
        return 0;
    }
    std::list<zl::QueueItem> again;
    if (!zl::Queue::parse(zl::Queue::text(items), again) || again != items) std::abort();
    return 0;
}
