/*
 * Returns an empty string directly, with no Java call or stored state.
 */
#include "platform/Analytics.h"

namespace zl {

std::string Analytics::getIDFA() { return {}; }

} // namespace zl
