/*
 * Empties the level, extra and points tables, leaving loginId and finalId unchanged.
 */
#include "core/Achievements.h"

namespace zl {

void Achievements::generate() {
    levelIds.clear();
    extraIds.clear();
    points.clear();
}

} // namespace zl
