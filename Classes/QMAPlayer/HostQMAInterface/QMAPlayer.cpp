/*
 * Shows an animation as an engine sprite: the core renders frames into its texture, a host texture
 * wraps that name, and the sprite's quad is placed on the frame's bounding box. Calls that may
 * render or load run through guarded, which logs a failure and pauses the core. Around the core's
 * rendering the GL state is saved and returned, so that the engine's record of it stays true. A
 * player is awake or asleep; asleep it has no GL resources, and most changing calls wake it first.
 * qmaAnimatedSprite adds play calls whose end frame is exclusive.
 */
#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"

#include <cmath>
#include <exception>

#include "QMAPlayer/HostQMAInterface/QMAHostTexture.h"
#include "QMAPlayer/KRT/KRTException.h"
#include "QMAPlayer/QMAAnimSet.h"
#include "QMAPlayer/QMACallback.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMADao.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/QMALog.h"
#include "QMAPlayer/QMAVisibilitySet.h"
#include "QMAPlayer/Render/GLP/QMAGLPShader.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "QMAPlayer/Render/QMARenderTexture.h"
#include "QMAPlayer/Render/QMARenderer.h"
#include "core/Shared.h"
#include "engine/GLProgram.h"
#include "engine/GLProgramState.h"
#include "engine/GLStateCache.h"
#include "ui/GLPFactory.h"

namespace QMA {

// Shared by all players and retained once; any player's clearGLResources drops it for all.
engine::GLProgram* Player::m_program = nullptr;

namespace {

constexpr const char* kSpriteProgram = "zlGLP/GLMAA.glp";

bool isRetina() { return zl::Shared::isRetina(); }

void logFailure(const char* what, unsigned code) { Log(LOG_ERROR, "%s (0x%04X)", what, code); }

// Logs what a failed operation raised; true when it was one we know.
template <typename Body>
bool catching(Body&& body) {
    // An exception of another type is not caught and goes on to the caller.
    try {
        body();
        return true;
    } catch (const Exception& e) {
        logFailure(e.what(), e.getCode());
    } catch (const KRT::Exception& e) {
        logFailure(e.what(), e.getCode());
    } catch (const std::exception& e) {
        Log(LOG_ERROR, "%s", e.what());
    }
    return false;
}

} // namespace

Player* Player::create(const std::string& path, float quality) {
    auto* player = new Player();
    if (player->init(path, quality)) {
        player->autorelease();
        return player;
    }
    delete player;
    return nullptr;
}

bool Player::init(const std::string& path, float quality) {
    destroying_ = false;
    awake_ = true;
    // Tells whether there is a saved state to return, as the save itself may throw.
    bool saved = false;
    const bool built = catching([&] {
        saveRenderState();
        saved = true;
        // Quality 1 gives a multiplier of 2, or 4 on a retina screen.
        const float multiplier = static_cast<float>(2.0 * double(quality)) * (isRetina() ? 2.f : 1.f);
        core_ = std::make_unique<Core>(path, multiplier);
        // The core calls these around its own rendering, so later frames are bracketed as this
        // first start is.
        core_->setRenderCallbacks([this] { saveRenderState(); }, [this] { returnRenderState(); });
    });
    // A failed start puts every group back, so the engine's record stays
    // exactly as it was.
    if (saved) {
        if (built)
            returnRenderState();
        else
            GL::get().returnState(GLState::GROUP_ALL);
    }
    if (!built) {
        core_.reset();
        return false;
    }
    // Both callbacks capture this player, so they must not run once it is gone; the destructor
    // ends the core first.
    endFrame_ = new Callback(Callback::CALLBACK_TYPE_ENDFRAME, [this](Callback* c) { endCallbackFunction(c); }, 0);
    core_->addCallback(endFrame_);
    everyFrame_ = new Callback(Callback::CALLBACK_TYPE_EVERYFRAME, [this](Callback* c) { everyFrameCallbackFunction(c); });
    core_->addCallback(everyFrame_);

    const float r = isRetina() ? 2.f : 1.f;
    const auto& header = core_->getFileHeader();
    // This reference belongs to the player and is released in its destructor, also when init fails
    // further down.
    host_ = new QMAHostTexture();
    // header[2] and header[3] are the stage's width and height: 300 x 200 becomes 600 x 400 pixels
    // on retina.
    host_->initWithName(static_cast<GLuint>(core_->getTexture().getTexture().getName()),
                        static_cast<int>(header[2] * r), static_cast<int>(header[3] * r));
    if (!initWithTexture(host_)) return false;
    initializeGLResources();
    setOpacityModifyRGB(true);
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    updateBoundingBox();
    return true;
}

Player::~Player() {
    // From here on updateBoundingBox returns at once and no clip-end function is left, so a
    // callback during the core's teardown does nothing.
    destroying_ = true;
    clipEnd_ = nullptr;
    core_.reset();
    if (host_ != nullptr) host_->release();
}

// Runs the body if there is a core. A failure is logged and pauses the core, so a broken animation
// does not fail again on each frame.
template <typename Body>
void Player::guarded(Body&& body) {
    if (!core_) return;
    if (!catching(body)) core_->pause();
}

// The pattern of the calls below: wake first, since the core needs its GL resources, then act. The
// quad is updated outside the guard, so it also follows the core after a failure.
void Player::play(std::uint32_t a, std::uint32_t b) {
    guarded([&] {
        wakeUpFromSleep();
        core_->play(a, b);
    });
    updateBoundingBox();
}

void Player::stop(std::uint32_t position) {
    guarded([&] {
        wakeUpFromSleep();
        core_->stop(position);
    });
    updateBoundingBox();
}

void Player::seek(std::uint32_t position) {
    guarded([&] {
        wakeUpFromSleep();
        core_->seek(position);
    });
    updateBoundingBox();
}

// Does not wake a sleeping player: update stays idle until another call or the return to the
// foreground does.
void Player::resumeAnimation() {
    if (core_) core_->resume();
}

void Player::setRepeat(bool repeat) { setEndAction(repeat ? Core::END_ACTION_REPEAT : Core::END_ACTION_PAUSE); }
// False without a core and for end actions other than repeat.
bool Player::getRepeat() const { return core_ && core_->getEndAction() == Core::END_ACTION_REPEAT; }
void Player::setEndAction(std::uint8_t action) {
    if (core_) core_->setEndAction(action);
}
void Player::setAB(std::uint32_t a, std::uint32_t b) {
    if (core_) core_->setAB(a, b);
}
void Player::setFps(float fps) {
    if (core_) core_->setFps(fps);
}
float Player::getFps() const { return core_ ? core_->getFps() : 0.f; }
bool Player::isPlaying() const { return core_ && core_->isPlaying(); }
std::uint32_t Player::getCurrentFrame() const { return core_ ? core_->getCurrentFrame() : 0; }
std::uint32_t Player::getFramesCount() const { return core_ ? core_->getFramesCount() : 0; }

void Player::setAnimSet(AnimSet* set) {
    guarded([&] {
        wakeUpFromSleep();
        core_->setAnimSet(set);
    });
    updateBoundingBox();
}

void Player::setAnimSet(const std::string& name) {
    guarded([&] {
        wakeUpFromSleep();
        core_->setAnimSet(name);
    });
    updateBoundingBox();
}

void Player::setColorPalette(const RGBA* colours) {
    guarded([&] {
        wakeUpFromSleep();
        core_->setColorPalette(colours);
    });
    updateBoundingBox();
}

void Player::setColorPalette(const std::string& name) {
    guarded([&] {
        wakeUpFromSleep();
        core_->setColorPalette(name);
    });
    updateBoundingBox();
}

const RGBA* Player::getColorPaletteByName(const std::string& name) const {
    return core_ ? core_->getColorPaletteByName(name) : nullptr;
}

std::uint32_t Player::getColorsCount() const { return core_ ? core_->getColorsCount() : 0; }

std::uint32_t Player::getMainColorsCount() const {
    return core_ ? core_->getDaoHandler()->getMainColorsCount() : 0;
}

void Player::setPseudomaskVisible(const std::string& layer, bool visible) {
    guarded([&] {
        wakeUpFromSleep();
        // Without a visibility set the call changes nothing.
        if (VisibilitySet* set = core_->getVisibilitySet()) set->setVisibility(layer, visible);
    });
    updateBoundingBox();
}

void Player::disableAllPseudomasks() {
    guarded([&] {
        wakeUpFromSleep();
        if (VisibilitySet* set = core_->getVisibilitySet()) set->setAllVisible();
    });
    updateBoundingBox();
}

void Player::addCallback(Callback* callback) {
    if (core_) core_->addCallback(callback);
}
void Player::removeCallback(Callback* callback) {
    if (core_) core_->removeCallback(callback);
}
void Player::removeCallbacks() {
    if (core_) core_->removeCallbacks();
}

AnimSet* Player::getAnimSet() const { return core_ ? core_->getAnimSet() : nullptr; }
const std::string& Player::getAnimSetName() const {
    // A reference is returned, so the fallback has to be a lasting constant and not a temporary.
    return core_ ? core_->getAnimSetName() : Core::ANIMSET_ANONYMOUS;
}

void Player::onEnter() {
    Sprite::onEnter();
    // Time advances only between onEnter and onExit; a player outside the running scene stands
    // still.
    scheduleUpdate();
}

void Player::onExit() {
    Sprite::onExit();
    unscheduleUpdate();
}

void Player::pause() {
    // Pauses the core alone. The sprite's own pause is not called, so update goes on being
    // scheduled.
    if (core_) core_->pause();
}

void Player::update(float dt) {
    // A clip-end function may remove and release this player.
    engine::RefGuard alive(this);
    Sprite::update(dt);
    // Time passed while asleep is dropped, not made up for on waking.
    if (!core_ || !awake_) return;
    guarded([&] { core_->update(dt); });
    QMA_CHECK_GL_ERROR();
}

// The scale setters all refresh the shader, because u_blurSize depends on the drawn size.
void Player::setScale(float scale) {
    Sprite::setScale(scale);
    setupShader();
}
void Player::setScale(float scaleX, float scaleY) {
    Sprite::setScale(scaleX, scaleY);
    setupShader();
}
void Player::setScaleX(float scaleX) {
    Sprite::setScaleX(scaleX);
    setupShader();
}
void Player::setScaleY(float scaleY) {
    Sprite::setScaleY(scaleY);
    setupShader();
}

void Player::setFlippedX(bool flipped) {
    Sprite::setFlippedX(flipped);
    // Setting the same rectangle again rebuilds the quad with the new flip and, through the
    // override below, puts it back on the bounding box.
    setTextureRect(getTextureRect(), isTextureRectRotated(), getContentSize());
}

void Player::setFlippedY(bool flipped) {
    Sprite::setFlippedY(flipped);
    setTextureRect(getTextureRect(), isTextureRectRotated(), getContentSize());
}

void Player::setTextureRect(const engine::Rect& rect, bool rotated, const engine::Size& untrimmedSize) {
    Sprite::setTextureRect(rect, rotated, untrimmedSize);
    // The sprite has just laid out the quad for the whole rectangle, so the frame's bounding box
    // must be applied after it.
    updateBoundingBox();
}

// Drops the shared shaders, the shared renderer resources and this player's own. A player already
// asleep has cleared its core, so that step is skipped for it.
void Player::enteredBackground() {
    GLP::ShaderCache::getInstance().clear();
    Renderer::clearSharedGLResources();
    if (core_ && awake_) core_->clearGLResources();
    clearGLResources();
    awake_ = false;
}

void Player::willEnterForeground() {
    if (!awake_) guarded([&] { wakeUpFromSleep(); });
}

// Leaves awake_ as it is, so wakeUpFromSleep will not rebuild anything after it; reinitGLResource
// has to follow.
void Player::clearGLResource() {
    GLP::ShaderCache::getInstance().clear();
    if (core_ && awake_) core_->clearGLResources();
    clearGLResources();
}

void Player::reinitGLResource() {
    guarded([&] {
        core_->initializeGLResources();
        initializeGLResources();
    });
}

void Player::wakeUpFromSleep() {
    if (awake_ || !core_) return;
    core_->initializeGLResources();
    initializeGLResources();
    // Set last: if a step above throws, the player still counts as asleep and the next guarded
    // call tries again.
    awake_ = true;
}

void Player::initializeGLResources() {
    if (!core_) return;
    // The core may have a new texture name after a rebuild, and the host must not go on showing
    // the old one.
    if (host_ != nullptr) host_->setTextureName(static_cast<GLuint>(core_->getTexture().getTexture().getName()));
    if (m_program == nullptr) {
        engine::GLProgram* program = GLPFactory::createGLPCCProgram(kSpriteProgram);
        if (program != nullptr) {
            // Locations take effect at link time, so they are bound before it.
            program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_POSITION, engine::GLProgram::VERTEX_ATTRIB_POSITION);
            program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_COLOR, engine::GLProgram::VERTEX_ATTRIB_COLOR);
            program->bindAttribLocation(engine::GLProgram::ATTRIBUTE_NAME_TEX_COORD,
                                        engine::GLProgram::VERTEX_ATTRIB_TEX_COORD);
            if (program->link()) {
                program->updateUniforms();
                program->retain();
                // Kept only once linked; otherwise the next player to get here tries again.
                m_program = program;
            }
        }
        if (m_program == nullptr) Log(LOG_ERROR, "%s unusable; the player is shown without smoothing", kSpriteProgram);
    }
    // Without the sprite program the engine's own textured program shows it.
    if (m_program != nullptr) {
        // Each player asks for a program state of its own, since u_blurSize differs with size and
        // scale while the program is shared.
        setGLProgramState(engine::GLProgramState::create(m_program));
        ownProgramState_ = true;
    }
    setupShader();
}

void Player::clearGLResources() {
    if (m_program != nullptr) {
        m_program->release();
        // Reset so that the next initializeGLResources, of whichever player, builds the program
        // anew.
        m_program = nullptr;
    }
}

engine::Vec2 spriteBlurSize(const Core& core, float scaleX, float scaleY) {
    const auto& header = core.getFileHeader();
    // Half a drawn unit in texture coordinates: a stage width of 200 gives 0.0025 at scale 1 and
    // 0.00125 at scale 2.
    return engine::Vec2(0.5f / (header[2] * scaleX), 0.5f / (header[3] * scaleY));
}

void placeOnBoundingBox(engine::V3F_C4B_T2F_Quad& quad, Core& core, std::uint32_t frame, bool flippedX,
                        bool flippedY) {
    Dao* dao = core.getDaoHandler();
    const vec2 offset = dao->getBoundingOffset(frame);
    const vec2 size = dao->getBoundingSize();
    const float stageH = core.getFileHeader()[3];
    float left = offset.x;
    // The offset counts down from the top of the stage while the quad counts up from the bottom.
    // Stage height 200, offset 30 and size 50 give a bottom of 120 and a top of 170.
    float bottom = stageH - offset.y - size.y;
    // A flip negates the left or bottom edge and the size is still added to it: a left of 20
    // becomes -20, a bottom of 120 becomes -120.
    if (flippedX) left = -offset.x;
    if (flippedY) bottom = -(stageH - offset.y - size.y);
    quad.bl.vertices = engine::Vec3(left, bottom, 0.f);
    quad.br.vertices = engine::Vec3(left + size.x, bottom, 0.f);
    quad.tl.vertices = engine::Vec3(left, bottom + size.y, 0.f);
    quad.tr.vertices = engine::Vec3(left + size.x, bottom + size.y, 0.f);
}

void Player::setupShader() {
    // The uniform goes only to a state made from the sprite program, not to the engine's fallback
    // program.
    if (!core_ || !ownProgramState_ || getGLProgramState() == nullptr) return;
    getGLProgramState()->setUniformVec2("u_blurSize", spriteBlurSize(*core_, getScaleX(), getScaleY()));
}

void Player::updateBoundingBox() {
    // The override of setTextureRect can bring control here at times without a core, so that is
    // checked and not assumed.
    if (destroying_ || !core_) return;
    const std::uint32_t cursor = core_->getRealLastRenderedFrame();
    // The cursor is one past the rendered frame: 5 places frame 4, and 0, before anything was
    // rendered, uses frame 0.
    placeOnBoundingBox(getQuad(), *core_, cursor > 0 ? cursor - 1 : 0, isFlippedX(), isFlippedY());
}

// When reached from update this runs inside guarded, so a known exception from the clip-end
// function is logged and pauses the core.
void Player::endCallbackFunction(Callback*) {
    if (clipEnd_) {
        // The function may replace itself.
        const ClipEnd call = clipEnd_;
        call(this);
    }
}

void Player::everyFrameCallbackFunction(Callback*) { updateBoundingBox(); }

// Takes the values from the engine's own record and not from GL queries, and hands them to the
// player's GL state as the starting point for its changes.
void Player::saveRenderState() {
    using engine::GLStateCache;
    GLState::Values v;
    v.vao = static_cast<GLint>(GLStateCache::boundVAO());
    v.program = static_cast<GLint>(GLStateCache::currentProgram());
    v.attribs = static_cast<GLint>(GLStateCache::enabledVertexAttribs());
    std::array<GLint, GLState::kTextureUnits> textures{};
    for (int u = 0; u < GLState::kTextureUnits; ++u)
        textures[static_cast<std::size_t>(u)] = static_cast<GLint>(GLStateCache::boundTexture2D(u));
    v.textures = textures;
    v.activeTexture = static_cast<GLint>(GLStateCache::activeTextureUnit());
    v.blend = std::array<GLint, 2>{static_cast<GLint>(GLStateCache::blendSrc()),
                                   static_cast<GLint>(GLStateCache::blendDst())};
    v.masks = GLState::ATTACH_COLOR;
    GL::get().setState(v);
}

// The opposite direction: what the player left bound is written into the engine's record, with no
// rebinding here. If the player left program 7 in use, the record says 7 and the engine's next
// draw with another program switches. A value of -1 is unset and leaves the record alone.
void Player::returnRenderState() {
    using engine::GLStateCache;
    GLState& gl = GL::get();
    const GLState::Values v = gl.getState();
    if (v.vao != -1) GLStateCache::setCachedVAO(static_cast<GLuint>(v.vao));
    if (v.program != -1) GLStateCache::setCachedProgram(static_cast<GLuint>(v.program));
    if (v.attribs != -1) GLStateCache::setCachedVertexAttribs(static_cast<std::uint32_t>(v.attribs));
    if (v.textures)
        for (int u = 0; u < GLState::kTextureUnits; ++u)
            if ((*v.textures)[static_cast<std::size_t>(u)] != -1)
                GLStateCache::setCachedTexture2D(u, static_cast<GLuint>((*v.textures)[static_cast<std::size_t>(u)]));
    if (v.activeTexture != -1) GLStateCache::setCachedActiveTexture(static_cast<GLenum>(v.activeTexture));
    if (v.blend) GLStateCache::setCachedBlendFunc(static_cast<GLenum>((*v.blend)[0]), static_cast<GLenum>((*v.blend)[1]));
    // These groups are not written to the engine's record above, so they are really returned to
    // their saved values.
    gl.returnState(GLState::GROUP_FBO | GLState::GROUP_RENDERBUFFER | GLState::GROUP_VBO | GLState::GROUP_MASKS |
                   GLState::GROUP_VIEWPORT | GLState::GROUP_DEPTH_TEST | GLState::GROUP_DEPTH_FUNC |
                   GLState::GROUP_STENCIL_OPERATION);
}

} // namespace QMA

// ------------------------------------------------------------ qmaAnimatedSprite

qmaAnimatedSprite* qmaAnimatedSprite::create(const std::string& path, double, float quality, int) {
    // The unnamed double and int parameters have no effect; path and quality alone decide the
    // result.
    auto* sprite = new qmaAnimatedSprite();
    if (sprite->init(path, quality)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

std::uint32_t qmaAnimatedSprite::last(std::uint32_t b) const {
    // Turns the exclusive end into the last frame to play. With 100 frames, 50 gives 49 and 101
    // gives the end marker. b must be at least 1, as the subtraction is unsigned.
    return b == getFramesCount() + 1 ? QMA::Core::ANIM_SEEK_END : b - 1;
}

void qmaAnimatedSprite::play() {
    setRepeat(true);
    Player::play(QMA::Core::ANIM_SEEK_START, QMA::Core::ANIM_SEEK_END);
}

void qmaAnimatedSprite::play(std::uint32_t a) {
    setRepeat(true);
    Player::play(a, QMA::Core::ANIM_SEEK_END);
}

void qmaAnimatedSprite::play(std::uint32_t a, std::uint32_t b) {
    // An empty range shows frame a and stops there.
    if (a == b) {
        Player::stop(a);
        return;
    }
    // The end action is set before playback starts, here and in the other play calls, so it
    // already holds for this run.
    setRepeat(false);
    Player::play(a, last(b));
}

void qmaAnimatedSprite::playLoop(std::uint32_t a, std::uint32_t b) {
    setRepeat(true);
    Player::play(a, last(b));
}

void qmaAnimatedSprite::playOnce() {
    setRepeat(false);
    Player::play(QMA::Core::ANIM_SEEK_START, QMA::Core::ANIM_SEEK_END);
}

void qmaAnimatedSprite::setFrequency(float frequency) {
    // NaN and infinity are refused and the old rate stays; zero and negative values are passed on.
    if (std::isfinite(frequency))
        setFps(frequency);
    else
        QMA::Log(QMA::LOG_ERROR, "invalid frequency");
}
