/*
 * Draws the triangles gathered by the engine's draw node with softened edges, using a shader
 * program and vertex buffers of its own. Creation builds the program, then the buffers, and
 * registers a listener that repeats both steps when the renderer is recreated. Each draw only
 * queues a command; the upload and the GL calls happen when the renderer runs it. The textured
 * variant replaces the program step, so its picture is loaded again along with the program.
 */
#include "ui/SmoothDrawNode.h"

#include "engine/Configuration.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListener.h"
#include "engine/FileUtils.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstddef>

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
    // The engine's draw node stores its colours premultiplied already.
    v_color = a_color;
    v_texcoord = a_texCoord;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

// The fade multiplies all four channels, which suits premultiplied colour. It is full up to a
// length of 0.8, where 1 - 0.8 equals 0.8 * 0.25, and reaches 0 at length 1.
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

// The textured variant: the pattern is tied to the clip-space position, one
// repeat every (texture width) units of it.
const char* zlPositionColorLengthTexture_vertex = R"(#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texCoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
varying mediump vec2 v_coord;
#else
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
varying vec2 v_coord;
#endif
uniform float u_texsize;
void main() {
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texCoord;
    v_coord = (CC_MVPMatrix * a_position).xy * u_texsize;
    gl_Position = CC_MVPMatrix * a_position;
}
)";

// Colour and alpha come from the pattern, faded by the same curve as in the untextured shader. The
// coordinate may run outside 0 to 1, which relies on the repeat mode set in loadTexture.
const char* zlPositionColorLengthTexture_fragment = R"(#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
varying mediump vec2 v_coord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
varying vec2 v_coord;
#endif
uniform sampler2D u_texture;
void main() {
    gl_FragColor = texture2D(u_texture, v_coord) * smoothstep(0.0, length(v_texcoord) * 0.25, 1.0 - length(v_texcoord));
}
)";

constexpr GLsizei kStride = sizeof(engine::V2F_C4B_T2F);

// The offsets refer to whichever buffer is bound to GL_ARRAY_BUFFER at the time of the call, so
// callers bind theirs first. With a vertex array object bound, the layout is recorded in it.
// Colour bytes are normalised, so 255 arrives in the shader as 1.0.
void describeVertexLayout() {
    using engine::GLProgram;
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(engine::V2F_C4B_T2F, vertices)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, kStride,
                          reinterpret_cast<const void*>(offsetof(engine::V2F_C4B_T2F, colors)));
    glVertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(offsetof(engine::V2F_C4B_T2F, texCoords)));
}

} // namespace

// Repeats the shaders' fade on the CPU, so a change to the curve must be made in both places. At
// length 0.9 the edge is 0.225 and x is 0.1, giving t of about 0.44 and a coverage of about 0.42.
float SmoothDrawNode::coverage(float length) {
    // GLSL smoothstep, with the degenerate edge (length 0) counted as covered.
    const float edge = length * 0.25f, x = 1.f - length;
    if (edge <= 0.f) return x >= edge ? 1.f : 0.f;
    const float t = std::clamp(x / edge, 0.f, 1.f);
    return t * t * (3.f - 2.f * t);
}

SmoothDrawNode* SmoothDrawNode::create(float) {
    return engine::createAutoreleasedWith<SmoothDrawNode>(
        [](SmoothDrawNode* node) { return node->init() && node->initSmooth(); });
}

SmoothDrawNode::~SmoothDrawNode() {
    // The listener's callback captures this node, so it must not outlive it.
    if (recreated_) getEventDispatcher()->removeEventListener(recreated_);
    deleteBuffers();
}

bool SmoothDrawNode::useProgram(const char* vertex, const char* fragment) {
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(vertex, fragment);
    if (!program) return false;
    // Attribute locations take effect at linking, so they are bound before it. The numbers must
    // agree with the arrays enabled in setUpBuffers and the layout in describeVertexLayout.
    program->bindAttribLocation("a_position", 0);
    program->bindAttribLocation("a_texCoord", 2);
    program->bindAttribLocation("a_color", 1);
    if (!program->link()) return false;
    program->updateUniforms();
    // The old state is let go only after the new program has linked; a failure above leaves the
    // earlier one in place.
    if (programState_) programState_->release();
    programState_ = engine::GLProgramState::create(program);
    programState_->retain();
    return true;
}

bool SmoothDrawNode::setUpProgram() {
    return useProgram(zlPositionColorLengthTexture_vert, zlPositionColorLengthTexture_frag);
}

void SmoothDrawNode::setUpBuffers() {
    capacity_ = {512, 256, 64};
    // Capacities count vertices while the list holds whole triangles, so 512 vertices reserve room
    // for 170 entries.
    triangles_.reserve(static_cast<size_t>(capacity_[kTriangles] / 3));
    // Generated anew each time: after a lost context the old names mean nothing.
    vbo_ = {};
    vao_ = {};
    glGenBuffers(kBufferCount, vbo_.data());
    // Without vertex array objects the names in vao_ stay 0, and onDraw takes that as the sign to
    // describe the layout on each draw.
    if (engine::Configuration::getInstance()->supportsShareableVAO()) {
        engine::gl::genVertexArraysOES(kBufferCount, vao_.data());
        for (int i = 0; i < kBufferCount; ++i) {
            engine::GLStateCache::bindVAO(vao_[i]);
            glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
            // The null pointer allocates storage without filling it; the triangle data arrives in
            // onDraw.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[i]) * kStride, nullptr, GL_STREAM_DRAW);
            for (GLuint attrib : {0u, 1u, 2u}) glEnableVertexAttribArray(attrib);
            describeVertexLayout();
        }
        engine::GLStateCache::bindVAO(0);
    } else {
        for (int i = 0; i < kBufferCount; ++i) {
            glBindBuffer(GL_ARRAY_BUFFER, vbo_[i]);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_[i]) * kStride, nullptr, GL_STREAM_DRAW);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void SmoothDrawNode::deleteBuffers() {
    if (vbo_[0]) glDeleteBuffers(kBufferCount, vbo_.data());
    // Without the extension there are no vertex array objects to delete.
    if (vao_[0] && engine::Configuration::getInstance()->supportsShareableVAO()) {
        // Moves the state cache off an object about to be deleted, so that it does not keep a dead
        // name as its current binding.
        if (engine::GLStateCache::boundVAO() == vao_[0] || engine::GLStateCache::boundVAO() == vao_[1] ||
            engine::GLStateCache::boundVAO() == vao_[2]) {
            engine::GLStateCache::bindVAO(0);
        }
        engine::gl::deleteVertexArraysOES(kBufferCount, vao_.data());
    }
    // Zeroed names make a second call do nothing.
    vbo_ = {};
    vao_ = {};
}

bool SmoothDrawNode::initSmooth() {
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    // This virtual call reaches the textured override because it runs after construction, not from
    // a constructor.
    if (!setUpProgram()) return false;
    setUpBuffers();
    if (!recreated_) {
        recreated_ = engine::EventListenerCustom::create("event_renderer_recreated", [this](engine::EventCustom*) {
            setUpProgram();
            setUpBuffers();
        });
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(recreated_, this);
    }
    return true;
}

void SmoothDrawNode::draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t) {
    if (triangles_.empty() || !programState_ || !vbo_[kTriangles]) return;
    // The command runs after this method has returned, so the transform is copied into the node.
    // The command is a member for the same reason: the renderer is handed its address.
    drawTransform_ = transform;
    drawCommand_.init(globalZOrder_);
    drawCommand_.func = [this] { onDraw(); };
    renderer->addCommand(&drawCommand_);
}

void SmoothDrawNode::onDraw() {
    using engine::GLStateCache;
    programState_->apply(drawTransform_);
    GLStateCache::blendFunc(blend_.src, blend_.dst);
    const bool withVao = vao_[kTriangles] != 0;
    if (withVao) {
        GLStateCache::bindVAO(vao_[kTriangles]);
        // The GL_ARRAY_BUFFER binding is not part of a vertex array object, so glBufferData below
        // needs it bound here as well.
        glBindBuffer(GL_ARRAY_BUFFER, vbo_[kTriangles]);
    } else {
        GLStateCache::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_[kTriangles]);
        GLStateCache::enableVertexAttribs(GLStateCache::kPosColorTex);
        describeVertexLayout();
    }
    // The engine's draw node reports no changes, so its shapes go up each draw;
    // the buffer grows to whatever they need.
    const size_t count = triangles_.size() * 3;
    capacity_[kTriangles] = std::max(capacity_[kTriangles], static_cast<int>(count));
    // The list is uploaded as one packed run of vertices, so each entry must be exactly three of
    // them with no padding. For 200 triangles that is 600 vertices.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count) * kStride, triangles_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(count));
    if (withVao) GLStateCache::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

// --- SmoothDrawNodeWithTexture ---

SmoothDrawNodeWithTexture* SmoothDrawNodeWithTexture::create(const std::string& texturePath, float) {
    return engine::createAutoreleasedWith<SmoothDrawNodeWithTexture>([&](SmoothDrawNodeWithTexture* node) {
        // The path must be set before initSmooth, which loads the picture through setUpProgram.
        node->texturePath_ = texturePath;
        return node->init() && node->initSmooth();
    });
}

SmoothDrawNodeWithTexture::~SmoothDrawNodeWithTexture() {
    if (texture_) texture_->release();
}

// Builds the new texture completely before replacing the old one, so a failed load leaves texture_
// unchanged. The image is needed only for the upload and is released on either outcome.
bool SmoothDrawNodeWithTexture::loadTexture() {
    auto* image = new engine::Image();
    const bool loaded = image->initWithImageFile(texturePath_);
    auto* texture = new engine::Texture2D();
    const bool made = loaded && texture->initWithImage(image);
    image->release();
    if (!made) {
        texture->release();
        engine::log("SmoothDrawNodeWithTexture: cannot load \"%s\"", texturePath_.c_str());
        return false;
    }
    texture->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
    if (texture_) texture_->release();
    texture_ = texture;
    return true;
}

bool SmoothDrawNodeWithTexture::setUpProgram() {
    // The picture comes first because its width is needed below, and the uniforms come last
    // because useProgram replaces the state that holds them. A width of 64 gives a scale of 1/64.
    if (!loadTexture() || !useProgram(zlPositionColorLengthTexture_vertex, zlPositionColorLengthTexture_fragment))
        return false;
    programState_->setUniformTexture("u_texture", texture_);
    programState_->setUniformFloat("u_texsize", 1.f / static_cast<float>(texture_->getPixelsWide()));
    return true;
}

} // namespace zl
