// Linked into every benchmark program: the engine's log lines (file opened,
// texture cached, ...) would bury the table, so they go nowhere here.
#include "engine/Log.h"

namespace {

const bool quiet = [] {
    engine::setLogSink([](std::string_view) {});
    return true;
}();

} // namespace
