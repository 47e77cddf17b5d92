/*
 * Renders the lights into a texture of the node's own and lays that texture over the scene. On
 * each visit the texture is filled first, directly through GL, and then draw queues one or two
 * quads that show it. The lists in lights_ and each light's registeredWith_ mirror each other and
 * must change together. Bindings made with plain GL calls are put back by hand, while blending,
 * attributes and programs go through the engine's state cache.
 */
#include "Lights/LightNode.h"

#include <algorithm>

#include "Lights/GLErrorCheck.h"
#include "Lights/Light.h"
#include "Lights/ShaderCache.h"
#include "engine/Director.h"
#include "engine/GLProgramCache.h"
#include "engine/GLStateCache.h"
#include "engine/GLView.h"

namespace zl::Lights {

namespace {

constexpr float kDesignWidth = 1366.f;
constexpr GLfloat kFullScreenQuad[8] = {-1.f, -1.f, 1.f, -1.f, -1.f, 1.f, 1.f, 1.f};

} // namespace

LightNode* LightNode::create(int zOrder) {
    auto* node = new LightNode();
    if (!node->init(zOrder)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

LightNode::LightNode() {
    // The texture size is fixed here, before generate allocates the storage; without a view it
    // keeps its default.
    if (engine::GLView* view = engine::Director::getInstance()->getOpenGLView()) textureSize_ = view->getFrameSize();
    generate();
    // Indexing creates an empty list for each kind. The map is ordered by enum value, so spots are
    // rendered before radial lights.
    lights_[LightKind::Spot];
    lights_[LightKind::Radial];
}

LightNode::~LightNode() {
    // Lights outliving the node must not reach back into it.
    for (auto& [kind, lights] : lights_) {
        for (Light* light : lights) {
            // A light may be listed here without having this node as its owner, so the two links
            // are cleared separately.
            std::erase(light->registeredWith_, this);
            if (light->node_ == this) light->node_ = nullptr;
        }
    }
    clear();
}

bool LightNode::init(int zOrder) {
    if (!engine::Sprite::init()) return false;
    darknessColor_ = {0.f, 0.f, 0.f, 1.f};
    setLocalZOrder(zOrder);
    auto* director = engine::Director::getInstance();
    const engine::Size size = director->getWinSize();
    setContentSize(size);
    setBlendFunc(engine::BlendFunc::ADDITIVE);
    quad_ = {};
    const engine::Color4B white(255, 255, 255, 255);
    // The vertex colours must be set before setTextureCoords, which copies the whole quad for the
    // darkness pass.
    quad_.tl.colors = quad_.bl.colors = quad_.tr.colors = quad_.br.colors = white;
    setTextureRect(engine::Rect(0.f, 0.f, size.width, size.height));
    setTextureCoords(getTextureRect());
    engine::GLProgram* program =
        engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgramCache::SHADER_POSITION_TEXTURE_COLOR_NO_MVP);
    if (!program) return false;
    setGLProgram(program);
    setAnchorPoint(engine::Vec2::ZERO);
    setDarkness(0);
    return true;
}

void LightNode::setTextureCoords(const engine::Rect&) {
    // The top edge reads v = 0 and the bottom edge v = 1. This undoes the negated y of
    // Light::lightMatrix, which puts a light at the top of the scene in the lowest row of the
    // texture.
    quad_.tl.texCoords = {0.f, 0.f};
    quad_.bl.texCoords = {0.f, 1.f};
    quad_.tr.texCoords = {1.f, 0.f};
    quad_.br.texCoords = {1.f, 1.f};
    // quad_ has changed, so the darkness quad is copied from it again with the present darkness.
    setDarkness(darkness_);
}

// The darkness quad is quad_ with another vertex alpha. Whatever changes quad_ has to call this
// afterwards, or the two passes would cover different areas.
void LightNode::setDarkness(uint8_t darkness) {
    darkness_ = darkness;
    darknessQuad_ = quad_;
    darknessQuad_.tl.colors.a = darknessQuad_.bl.colors.a = darknessQuad_.tr.colors.a = darknessQuad_.br.colors.a =
        darkness;
}

void LightNode::setDarknessColor(float r, float g, float b, float a) {
    darknessColor_ = {r, g, b, a};
}

void LightNode::registerLight(Light* light) {
    if (!light) return;
    // The list is not checked for duplicates, so a light registered twice is drawn twice; the back
    // link is kept once.
    lights_[light->getKind()].push_back(light);
    if (std::find(light->registeredWith_.begin(), light->registeredWith_.end(), this) == light->registeredWith_.end())
        light->registeredWith_.push_back(this);
}

// Removes all entries of the light, however often it was registered. The destructor of Light
// relies on the back link being erased here to end its loop.
void LightNode::unregisterLight(Light* light) {
    if (!light) return;
    std::erase(light->registeredWith_, this);
    auto found = lights_.find(light->getKind());
    if (found == lights_.end()) return;
    std::erase(found->second, light);
}

// The child is neither added nor retained, and visit walks no children.
void LightNode::addChild(engine::Node*) {}

void LightNode::generate() {
    glGenFramebuffers(1, &framebuffer_);
    ZL_LIGHTS_CHECK_GL();
    GLint texture = 0, arrayBuffer = 0, framebuffer = 0;
    // The texture and framebuffer bound on entry are put back at the end, because the bindings
    // below bypass the engine's state cache. The framebuffer is queried since the screen's is not
    // 0 on every platform.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    ZL_LIGHTS_CHECK_GL();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ZL_LIGHTS_CHECK_GL();

    glGenTextures(1, &lightTexture_);
    ZL_LIGHTS_CHECK_GL();
    glBindTexture(GL_TEXTURE_2D, lightTexture_);
    ZL_LIGHTS_CHECK_GL();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    ZL_LIGHTS_CHECK_GL();
    // No pixels are given, so the contents are undefined until renderLights clears the texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(textureSize_.width),
                 static_cast<GLsizei>(textureSize_.height), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    ZL_LIGHTS_CHECK_GL();
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, lightTexture_, 0);
    ZL_LIGHTS_CHECK_GL();

    glGenBuffers(1, &vertexBuffer_);
    ZL_LIGHTS_CHECK_GL();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    ZL_LIGHTS_CHECK_GL();
    glBufferData(GL_ARRAY_BUFFER, sizeof(kFullScreenQuad), kFullScreenQuad, GL_STATIC_DRAW);
    ZL_LIGHTS_CHECK_GL();
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    ZL_LIGHTS_CHECK_GL();

    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
    ZL_LIGHTS_CHECK_GL();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    ZL_LIGHTS_CHECK_GL();
}

void LightNode::clear() {
    // The texture uses 0 for none, the framebuffer and the buffer use kNoName. Each name is reset
    // once deleted, so a second clear does nothing and generate may follow.
    if (lightTexture_ != 0) {
        engine::GLStateCache::deleteTexture(lightTexture_);
        ZL_LIGHTS_CHECK_GL();
        lightTexture_ = 0;
    }
    if (framebuffer_ != kNoName) {
        glDeleteFramebuffers(1, &framebuffer_);
        ZL_LIGHTS_CHECK_GL();
        framebuffer_ = kNoName;
    }
    if (vertexBuffer_ != kNoName) {
        glDeleteBuffers(1, &vertexBuffer_);
        ZL_LIGHTS_CHECK_GL();
        vertexBuffer_ = kNoName;
    }
}

// Fills the light texture. It must run before the queued overlay quads are drawn, and it uses the
// transforms the lights recorded at their last draw.
void LightNode::renderLights() {
    GLint framebuffer = 0, arrayBuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
    ZL_LIGHTS_CHECK_GL();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ZL_LIGHTS_CHECK_GL();
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    ZL_LIGHTS_CHECK_GL();
    engine::GLStateCache::enableVertexAttribs(engine::GLStateCache::kPosition);
    // With a buffer bound the null pointer means offset 0 in it, so vertexBuffer_ has to be bound
    // first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    ZL_LIGHTS_CHECK_GL();

    // Darkness scales the base colour: 51 gives k = 0.2, so a red of 0.5 is cleared to 0.1. Alpha
    // stays 1.
    const float k = std::min(1.f, darkness_ / 255.f);
    glClearColor(darknessColor_[0] * k, darknessColor_[1] * k, darknessColor_[2] * k, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    ZL_LIGHTS_CHECK_GL();
    engine::GLStateCache::blendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    ZL_LIGHTS_CHECK_GL();

    auto& cache = ShaderCache::instance;
    for (const auto& [kind, registered] : lights_) {
        const std::vector<Light*> lights = registered;  // a light may leave while we draw
        if (lights.empty()) continue;
        // One call serves the whole list, since its lights share a kind. It also fills the shader
        // cache on first use, so getProgram below has an answer only after it.
        lights.front()->setShader();
        // Without its program (a missing file) a kind has nothing to draw with.
        if (cache.getProgram(kind) == 0) continue;
        for (Light* light : lights) {
            if (!light->isVisible()) continue;
            light->applyUniform();
            ZL_LIGHTS_CHECK_GL();
            glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
            ZL_LIGHTS_CHECK_GL();
        }
    }

    // The engine switches programs between frames, so a remembered kind would make the next
    // useShader skip the switch.
    cache.resetCurrentProgram();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    ZL_LIGHTS_CHECK_GL();
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
    ZL_LIGHTS_CHECK_GL();
}

void LightNode::visit(engine::Renderer* renderer, const engine::Mat4&, uint32_t parentFlags) {
    if (!isVisible()) return;
    // The parent's transform is ignored here and below; the overlay has its own.
    renderLights();
    draw(renderer, overlayTransform(), parentFlags | FLAGS_TRANSFORM_DIRTY);
}

engine::Mat4 LightNode::overlayTransform() {
    const float visibleWidth = engine::Director::getInstance()->getVisibleSize().width;
    engine::Mat4 m;
    // For a visible width of 1024 the scale is about 0.75 and the shift 171, so x = 0 goes to 171
    // and x = 1366 to 1195. At 1366 nothing changes.
    m.m[0] = visibleWidth / kDesignWidth;
    m.m[12] = (kDesignWidth - visibleWidth) * 0.5f;
    return m;
}

void LightNode::draw(engine::Renderer* renderer, const engine::Mat4&, uint32_t flags) {
    if (!programState_) return;
    // Not the node's own transform: the overlay always covers the visible area.
    const engine::Mat4 transform = overlayTransform();
    if (darkness_ != 0) {
        // This blend gives scene * (source colour + 1 - source alpha). Opaque black blackens the
        // scene, while a colour equal to its alpha leaves it as it was.
        darknessCommand_.init(getGlobalZOrder(), lightTexture_, programState_, {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA},
                              &darknessQuad_, 1, transform, flags);
        renderer->addCommand(&darknessCommand_);
    }
    // Queued after the darkness quad at the same global order, so light is added to the already
    // darkened scene.
    quadCommand_.init(getGlobalZOrder(), lightTexture_, programState_, engine::BlendFunc::ADDITIVE, &quad_, 1,
                      transform, flags);
    renderer->addCommand(&quadCommand_);
}

} // namespace zl::Lights
