/*
 * Supplies SlidableScene's scene factory through the shared sceneOf template.
 */
#include "ui/SlidableScene.h"

namespace zl {

engine::Scene* SlidableScene::scene() { return sceneOf<SlidableScene>(); }

} // namespace zl
