#pragma once

#include "engine/Color.h"
#include "engine/Mat4.h"
#include "engine/Vec2.h"

namespace engine {

struct Tex2F {
    float u = 0.f;
    float v = 0.f;
};

// One vertex of a sprite quad: 24 bytes, position, colour, texture coordinate.
struct V3F_C4B_T2F {
    Vec3 vertices;
    Color4B colors;
    Tex2F texCoords;
};

// A sprite quad.  Texture coordinates follow the picture: v = 0 at the top.
struct V3F_C4B_T2F_Quad {
    V3F_C4B_T2F tl;
    V3F_C4B_T2F bl;
    V3F_C4B_T2F tr;
    V3F_C4B_T2F br;
};

// A draw-node vertex: 20 bytes, two position floats, four colour bytes, two
// texture-coordinate floats.
struct V2F_C4B_T2F {
    Vec2 vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct V2F_C4B_T2F_Triangle {
    V2F_C4B_T2F a;
    V2F_C4B_T2F b;
    V2F_C4B_T2F c;
};

static_assert(sizeof(V3F_C4B_T2F) == 24);
static_assert(sizeof(V2F_C4B_T2F) == 20);

} // namespace engine
