/*
 * Supplies SlidableScene2's scene factory through the shared sceneOf template.
 */
#include "ui/SlidableScene2.h"

namespace zl {

engine::Scene* SlidableScene2::scene() { return sceneOf<SlidableScene2>(); }

} // namespace zl
