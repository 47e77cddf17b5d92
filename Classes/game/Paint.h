#pragma once

#include "engine/Vec2.h"

// The paint pots and the cloth share which pot is selected and where the
// last stroke was released; the pot class itself grows here.  The egg reads
// a stroke's colour as the tool node's colour (engine::Node::getColor): a pot
// answers its paint, the cloth white.
class Paint {
public:
    // World coordinates of the last stroke's release; (0, 0) at start.
    static engine::Vec2 clickPosition;
    // The selected pot, -1 for none.
    static int id;
};
