#pragma once

#include "ui/SlidingLayer.h"

namespace zl {

// The sliding base of the list- and plist-built level selection.
class SlidableScene : public SlidingLayer {
public:
    [[nodiscard]] static engine::Scene* scene();
};

} // namespace zl
