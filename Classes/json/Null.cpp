/*
 * Builds the shared null on the first call, once across threads.
 */
#include "json/Null.h"

namespace json {

const Null& Null::instance() {
    static const Null shared;
    return shared;
}

} // namespace json
