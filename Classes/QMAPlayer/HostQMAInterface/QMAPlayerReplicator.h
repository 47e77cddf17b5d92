#pragma once

#include <cstdint>

#include "core/AppLifeListener.h"
#include "engine/Sprite.h"

class QMAHostTexture;

namespace QMA {

class Player;

// A second sprite showing what a player shows, without playing: live (the
// player's own render target) or frozen on one timeline position (a copy of
// the target taken there).  The player is not retained: it must outlive the
// replicator.
class PlayerReplicator : public engine::Sprite, public zl::AppLifeListener {
public:
    static constexpr std::uint32_t LIVE = 0xFFFFFFFF;

    [[nodiscard]] static PlayerReplicator* create(Player* player);
    using engine::Sprite::init;
    virtual bool init(Player* player);
    ~PlayerReplicator() override;

    // LIVE follows the player again.
    void setFrame(std::uint32_t position);
    [[nodiscard]] std::uint32_t getFrame() const { return frame_; }
    [[nodiscard]] QMAHostTexture* getCopy() const { return copy_; }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    using Sprite::setTextureRect;
    void setTextureRect(const engine::Rect& rect, bool rotated, const engine::Size& untrimmedSize) override;

    void enteredBackground() override { clearGLResources(); }
    void willEnterForeground() override { rebuild_ = true; }

    void updateBoundingBox();

protected:
    PlayerReplicator() = default;
    void initializeGLResources();
    void clearGLResources();
    void setupShader();

private:
    void releaseCopy();

    Player* player_ = nullptr;  // not retained
    std::uint32_t frame_ = LIVE;
    QMAHostTexture* copy_ = nullptr;  // retained
    bool rebuild_ = false;
    bool stopped_ = false;
    bool ownProgramState_ = false;
};

} // namespace QMA
