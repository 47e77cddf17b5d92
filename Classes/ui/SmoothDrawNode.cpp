#include "ui/SmoothDrawNode.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"

#include <algorithm>

namespace zl {

namespace {

const char* zlPositionColorLengthTexture_vert = R"(#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texCoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main() {
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texCoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

const char* zlPositionColorLengthTexture_frag = R"(#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main() {
    gl_FragColor = v_color * smoothstep(0.0, length(v_texcoord) * 0.25, 1.0 - length(v_texcoord));
}
)";

} // namespace

float SmoothDrawNode::coverage(float length) {
    // GLSL smoothstep, with the degenerate edge (length 0) counted as covered.
    const float edge = length * 0.25f, x = 1.f - length;
    if (edge <= 0.f) return x >= edge ? 1.f : 0.f;
    const float t = std::clamp(x / edge, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

SmoothDrawNode* SmoothDrawNode::create(float) {
    auto* node = new SmoothDrawNode();
    if (!node->init() || !node->initSmooth()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SmoothDrawNode::~SmoothDrawNode() {
    if (recreated_) getEventDispatcher()->removeEventListener(recreated_);
}

bool SmoothDrawNode::useProgram(const char* vertex, const char* fragment) {
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(vertex, fragment);
    if (!program) return false;
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_texCoord", 2);
    program->bindAttribLocation("a_color", 1);
    if (!program->link()) return false;
    program->updateUniforms();
    if (programState_) programState_->release();
    programState_ = engine::GLProgramState::create(program);
    programState_->retain();
    return true;
}

bool SmoothDrawNode::initSmooth() {
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    if (!useProgram(zlPositionColorLengthTexture_vert, zlPositionColorLengthTexture_frag)) return false;
    if (!recreated_) {
        recreated_ = engine::EventListenerCustom::create("event_renderer_recreated", [this](engine::EventCustom*) {
            useProgram(zlPositionColorLengthTexture_vert, zlPositionColorLengthTexture_frag);
        });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(recreated_, this);
    }
    return true;
}

} // namespace zl
