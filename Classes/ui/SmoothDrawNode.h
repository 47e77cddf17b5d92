#pragma once

#include "engine/DrawNode.h"

namespace engine {
class EventListenerCustom;
}

namespace zl {

// A draw node whose edges are smoothed from the vertices' distance to the
// shape's centre line (the texture coordinate, 1 at the edge), with no
// derivative functions in the shader.  Rebuilt when the renderer is recreated.
class SmoothDrawNode : public engine::DrawNode {
public:
    [[nodiscard]] static SmoothDrawNode* create(float lineWidth = 1.f);
    ~SmoothDrawNode() override;

    // What the fragment shader multiplies the colour by, for a texture
    // coordinate of the given length.
    [[nodiscard]] static float coverage(float length);

protected:
    bool initSmooth();
    // Builds the program from the sources; false when it does not link.
    bool useProgram(const char* vertex, const char* fragment);

    engine::EventListenerCustom* recreated_ = nullptr;
};

} // namespace zl
