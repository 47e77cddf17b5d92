#pragma once

#include "ui/SlidingLayer.h"

namespace zl {

// The sliding base of the loader-built level selection: the same drag,
// glide and limits as SlidableScene, as a class of its own.
class SlidableScene2 : public SlidingLayer {
public:
    [[nodiscard]] static engine::Scene* scene();
};

} // namespace zl
