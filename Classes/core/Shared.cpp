#include "core/Shared.h"

namespace zl {

int Shared::audioType = 0;

} // namespace zl
