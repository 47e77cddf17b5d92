/*
 * Builds a sprite that mirrors a player's output, either live or frozen on one timeline position.
 * Every change of source goes through setFrame, which picks the texture, restores the blend
 * settings and refits the quad. Going to the background drops a frozen copy but keeps its
 * position, so the first update after the return can take the copy again.
 */
#include "QMAPlayer/HostQMAInterface/QMAPlayerReplicator.h"

#include "QMAPlayer/HostQMAInterface/QMAHostTexture.h"
#include "QMAPlayer/HostQMAInterface/QMAPlayer.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMADao.h"
#include "engine/GLProgramState.h"

namespace QMA {

PlayerReplicator* PlayerReplicator::create(Player* player) {
    auto* replicator = new PlayerReplicator();
    if (replicator->init(player)) {
        replicator->autorelease();
        return replicator;
    }
    delete replicator;
    return nullptr;
}

bool PlayerReplicator::init(Player* player) {
    if (player == nullptr || player->getCore() == nullptr) return false;
    // Stored before the rest because initializeGLResources, setupShader and setFrame dereference
    // the player without a null check.
    player_ = player;
    frame_ = LIVE;
    stopped_ = false;
    if (!initWithTexture(player->getMainTexture())) return false;
    initializeGLResources();
    setOpacityModifyRGB(true);
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    updateBoundingBox();
    return true;
}

PlayerReplicator::~PlayerReplicator() { releaseCopy(); }

void PlayerReplicator::releaseCopy() {
    if (copy_ != nullptr) {
        // Balances the retain in setFrame. Clearing the pointer makes repeated calls harmless, for
        // example onExit followed by the destructor.
        copy_->release();
        copy_ = nullptr;
    }
}

void PlayerReplicator::setFrame(std::uint32_t position) {
    frame_ = position;
    if (position == LIVE) {
        releaseCopy();
        setTexture(player_->getMainTexture());
    } else {
        releaseCopy();
        // Freezing borrows the player: it seeks to the wanted position, its target is copied, then
        // it seeks back to where it was. If no copy results, the sprite keeps its current texture.
        const std::uint32_t was = player_->getCurrentFrame();
        player_->seek(position);
        const auto& header = player_->getCore()->getFileHeader();
        copy_ = player_->getMainTexture()->copy(header[2], header[3]);
        if (copy_ != nullptr) copy_->retain();
        player_->seek(was);
        if (copy_ != nullptr) setTexture(copy_);
    }
    setOpacityModifyRGB(true);
    setBlendFunc(engine::BlendFunc::ALPHA_PREMULTIPLIED);
    updateBoundingBox();
}

void PlayerReplicator::initializeGLResources() {
    if (Player::m_program != nullptr) {
        setGLProgramState(engine::GLProgramState::create(Player::m_program));
        ownProgramState_ = true;
    }
    setupShader();
    player_->wakeUpFromSleep();
    setFrame(frame_);
}

void PlayerReplicator::clearGLResources() {
    if (frame_ != LIVE) releaseCopy();
}

void PlayerReplicator::setupShader() {
    // A frozen copy leaves the blur uniform alone, and ownProgramState_ keeps the write away from
    // a program state not created here.
    if (copy_ != nullptr || !ownProgramState_ || getGLProgramState() == nullptr) return;
    getGLProgramState()->setUniformVec2("u_blurSize", spriteBlurSize(*player_->getCore(), getScaleX(), getScaleY()));
}

void PlayerReplicator::updateBoundingBox() {
    if (stopped_ || player_ == nullptr || player_->getCore() == nullptr) return;
    Core* core = player_->getCore();
    Dao* dao = core->getDaoHandler();
    const std::uint32_t cursor = core->getRealLastRenderedFrame();
    // The cursor is one past the frame last drawn: 5 means frame 4, while 0 stays 0 instead of
    // wrapping.
    std::uint32_t frame = cursor > 0 ? cursor - 1 : 0;
    if (frame_ != LIVE) {
        const auto& timeline = core->getAnimSet()->getTimeline();
        // A frozen position is translated by the timeline: with entries 0, 0, 1, 2, position 3
        // gives frame 2. Positions past its end use the last frame.
        frame = frame_ < timeline.size() ? timeline[frame_] : dao->getFramesCount() - 1;
        if (frame >= dao->getFramesCount()) frame = dao->getFramesCount() - 1;
    }
    placeOnBoundingBox(getQuad(), *core, frame, isFlippedX(), isFlippedY());
}

void PlayerReplicator::onEnter() {
    Sprite::onEnter();
    stopped_ = false;
    scheduleUpdate();
}

void PlayerReplicator::onExit() {
    // Set before the base call so that updateBoundingBox does nothing until onEnter clears it.
    stopped_ = true;
    Sprite::onExit();
    unscheduleUpdate();
    releaseCopy();
}

void PlayerReplicator::update(float dt) {
    if (rebuild_) {
        // The rebuild may set a new texture, so the content size is saved and put back afterwards.
        const engine::Size size = getContentSize();
        initializeGLResources();
        setContentSize(size);
        rebuild_ = false;
    }
    Sprite::update(dt);
    updateBoundingBox();
}

void PlayerReplicator::setScale(float scale) {
    Sprite::setScale(scale);
    setupShader();
}
void PlayerReplicator::setScale(float scaleX, float scaleY) {
    Sprite::setScale(scaleX, scaleY);
    setupShader();
}
void PlayerReplicator::setScaleX(float scaleX) {
    Sprite::setScaleX(scaleX);
    setupShader();
}
void PlayerReplicator::setScaleY(float scaleY) {
    Sprite::setScaleY(scaleY);
    setupShader();
}

void PlayerReplicator::setTextureRect(const engine::Rect& rect, bool rotated, const engine::Size& untrimmedSize) {
    Sprite::setTextureRect(rect, rotated, untrimmedSize);
    updateBoundingBox();
}

} // namespace QMA
