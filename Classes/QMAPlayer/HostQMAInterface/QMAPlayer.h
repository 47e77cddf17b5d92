#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "QMAPlayer/QMAMath.h"
#include "core/AppLifeListener.h"
#include "engine/Sprite.h"

class QMAHostTexture;

namespace engine {
class GLProgram;
}

namespace QMA {

class AnimSet;
class Callback;
class Core;

// Shared by the player and its replicator: the sprite program's blur size
// (half a stage pixel at the sprite's scale), and the quad laid over the
// bounding box of one frame, mirrored by the sprite's flips.
[[nodiscard]] engine::Vec2 spriteBlurSize(const Core& core, float scaleX, float scaleY);
void placeOnBoundingBox(engine::V3F_C4B_T2F_Quad& quad, Core& core, std::uint32_t frame, bool flippedX,
                        bool flippedY);

// An engine sprite that plays one .qma animation.  Each new frame is drawn
// during the player's per-frame update, with its own renderer, into an
// offscreen target twice the displayed size, and shown through a
// QMAHostTexture with the sprite program "zlGLP/GLMAA.glp".  GL state is saved
// from the engine's cache before every frame and handed back after it.
//
// A missing or broken file makes create return null; a frame that fails to
// draw is logged and pauses the player.  Neither ends the process.
class Player : public engine::Sprite, public zl::AppLifeListener {
public:
    using ClipEnd = std::function<void(engine::Ref*)>;

    [[nodiscard]] static Player* create(const std::string& path, float quality = 1.0f);
    using engine::Sprite::init;
    virtual bool init(const std::string& path, float quality);
    ~Player() override;

    // Timeline positions; b = Core::ANIM_SEEK_END for no bound.  Drawing
    // operations wake a sleeping player first.
    void play(std::uint32_t a, std::uint32_t b);
    void stop(std::uint32_t position);
    void seek(std::uint32_t position);
    void resumeAnimation();
    void setRepeat(bool repeat);
    [[nodiscard]] bool getRepeat() const;
    void setEndAction(std::uint8_t action);
    void setAB(std::uint32_t a, std::uint32_t b);
    void setFps(float fps);
    [[nodiscard]] float getFps() const;
    [[nodiscard]] bool isPlaying() const;
    [[nodiscard]] std::uint32_t getCurrentFrame() const;
    [[nodiscard]] std::uint32_t getFramesCount() const;

    // Called with the player each time a clip reaches its end.
    void setCallback(ClipEnd callback) { clipEnd_ = std::move(callback); }
    void setAnimSet(AnimSet* set);
    void setAnimSet(const std::string& name);
    // Not copied: the array must outlive its use and hold getColorsCount() colours.
    void setColorPalette(const RGBA* colours);
    void setColorPalette(const std::string& name);
    [[nodiscard]] const RGBA* getColorPaletteByName(const std::string& name) const;
    [[nodiscard]] std::uint32_t getColorsCount() const;
    // The main colour table's own size, which frames index; it may differ
    // from getColorsCount when the file carries palettes.  0 without a file.
    [[nodiscard]] std::uint32_t getMainColorsCount() const;
    void setPseudomaskVisible(const std::string& layer, bool visible);
    void disableAllPseudomasks();
    void addCallback(Callback* callback);
    void removeCallback(Callback* callback);
    void removeCallbacks();

    [[nodiscard]] Core* getCore() { return core_.get(); }
    [[nodiscard]] QMAHostTexture* getMainTexture() { return host_; }
    [[nodiscard]] static engine::GLProgram* getProgram() { return m_program; }
    [[nodiscard]] AnimSet* getAnimSet() const;
    [[nodiscard]] const std::string& getAnimSetName() const;
    [[nodiscard]] bool isAwake() const { return awake_; }

    // Engine hooks.
    void onEnter() override;
    void onExit() override;
    void pause() override;
    void update(float dt) override;
    void setScale(float scale) override;
    void setScale(float scaleX, float scaleY) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setFlippedX(bool flipped) override;
    void setFlippedY(bool flipped) override;
    using Sprite::setTextureRect;
    void setTextureRect(const engine::Rect& rect, bool rotated, const engine::Size& untrimmedSize) override;

    // Life cycle.
    void enteredBackground() override;
    void willEnterForeground() override;
    void clearGLResource() override;
    void reinitGLResource() override;

    void wakeUpFromSleep();
    void updateBoundingBox();

    // The sprite program shared by every player.
    static engine::GLProgram* m_program;

protected:
    Player() = default;

    void initializeGLResources();
    void clearGLResources();
    void setupShader();
    void endCallbackFunction(Callback* callback);
    void everyFrameCallbackFunction(Callback* callback);
    void saveRenderState();
    void returnRenderState();
    // Runs a drawing operation; a failure is logged and pauses the player.
    template <typename Body>
    void guarded(Body&& body);

private:
    std::unique_ptr<Core> core_;
    QMAHostTexture* host_ = nullptr;  // retained
    ClipEnd clipEnd_;
    Callback* endFrame_ = nullptr;    // held by the core
    Callback* everyFrame_ = nullptr;  // held by the core
    bool awake_ = true;
    bool destroying_ = false;
    bool ownProgramState_ = false;
};

} // namespace QMA

// The player under an older interface; b is one past the last position.
class qmaAnimatedSprite : public QMA::Player {
public:
    [[nodiscard]] static qmaAnimatedSprite* create(const std::string& path, double unused, float quality, int unusedInt);

    void play();
    void play(std::uint32_t a);
    void play(std::uint32_t a, std::uint32_t b);
    void playLoop(std::uint32_t a, std::uint32_t b);
    void playOnce();
    void stop(std::uint32_t a) { Player::stop(a); }
    [[nodiscard]] bool isPaused() const { return !isPlaying(); }
    void setFrequency(float frequency);
    [[nodiscard]] float getFrequency() const { return getFps(); }

protected:
    qmaAnimatedSprite() = default;

private:
    std::uint32_t last(std::uint32_t b) const;
};
