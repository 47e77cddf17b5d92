#pragma once

#include <string>

namespace fribidixx {

// Arabic presentation forms and mirrored brackets for a renderer that draws
// characters one by one, in logical order (nothing is reordered).  UTF-8 in
// and out; "" when FriBidi cannot compute the embedding levels.
[[nodiscard]] std::string shape(const std::string& utf8);

} // namespace fribidixx
