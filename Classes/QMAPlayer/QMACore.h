#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QMAPlayer/QMAMath.h"

namespace QMA {

class AnimSet;
class Callback;
class Dao;
class Processor;
class Renderer;
class RenderTexture;
class VisibilitySet;

// The engine-independent heart of a player: one open animation file, its
// renderer and interpreter, and the play state.  Every play, stop, seek and
// update argument is a timeline position (position p shows file frame
// timeline[p]).  At most one frame is drawn per update.
class Core {
public:
    static constexpr std::uint8_t END_ACTION_STOP = 0;
    static constexpr std::uint8_t END_ACTION_PAUSE = 1;
    static constexpr std::uint8_t END_ACTION_REPEAT = 2;
    static constexpr std::uint32_t ANIM_SEEK_START = 0;
    static constexpr std::uint32_t ANIM_SEEK_END = 0xFFFFFFFF;
    static constexpr std::uint32_t UPDATE_IMMEDIATELY = 0xFFFFFFFF;
    static constexpr float DEFAULT_MULTIPLICATOR = 1.0f;
    static const std::string ANIMSET_DEFAULT;
    static const std::string ANIMSET_ANONYMOUS;
    static const std::string VISIBILITY_SET_DEFAULT;

    using Hook = std::function<void()>;

    // Opens the file and draws timeline position 0, paused.  QMA::Exception
    // 0x5002 for a file that cannot be opened, 0x4100 (or KRT::Exception) for
    // a malformed one.
    Core(const std::string& path, float multiplier);
    ~Core();
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // True when a frame was drawn.
    bool update(float dt);
    void play(std::uint32_t a, std::uint32_t b);
    void stop(std::uint32_t position);
    void seek(std::uint32_t position);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    [[nodiscard]] bool isPlaying() const { return playing_; }
    void setAB(std::uint32_t a, std::uint32_t b) {
        a_ = a;
        b_ = b;
    }

    void setFps(float fps);
    [[nodiscard]] float getFps() const { return 1.f / period_; }
    void setEndAction(std::uint8_t action);
    [[nodiscard]] std::uint8_t getEndAction() const { return endAction_; }

    // The timeline is not owned; null selects the default.
    void setAnimSet(AnimSet* set);
    void setAnimSet(const std::string& name);
    [[nodiscard]] AnimSet* getAnimSet() const { return animSet_; }
    [[nodiscard]] const std::string& getAnimSetName() const { return animSetName_; }

    // The array is not copied: it must stay alive while set and hold the
    // file's colour count (getColorsCount) of colours; indices past that raise 0x4100.
    void setColorPalette(const RGBA* colours);
    void setColorPalette(const std::string& name);
    [[nodiscard]] const RGBA* getColorPaletteByName(const std::string& name) const;
    [[nodiscard]] std::uint32_t getColorsCount() const;
    [[nodiscard]] const RGBA& getColorByIndex(std::uint32_t index) const;

    void setVisibilitySet(VisibilitySet* set);
    void setVisibilitySet(const std::string& name);
    [[nodiscard]] VisibilitySet* getVisibilitySet() const { return visibilitySet_; }

    void addCallback(Callback* callback);
    void removeCallback(Callback* callback);
    void removeCallbacks();

    void setRenderCallbacks(Hook before, Hook after);

    [[nodiscard]] std::uint32_t getCurrentFrame() const;
    [[nodiscard]] std::uint32_t getFramesCount() const;
    [[nodiscard]] const std::array<std::uint16_t, 6>& getFileHeader() const;
    [[nodiscard]] RenderTexture& getTexture();
    [[nodiscard]] Renderer& getRenderer() { return *renderer_; }
    [[nodiscard]] Dao* getDaoHandler() { return file_.get(); }
    [[nodiscard]] std::uint32_t getRealLastRenderedFrame() const { return cursor_; }
    [[nodiscard]] float getMultisamplesCount() const { return scale_; }
    [[nodiscard]] std::uint32_t getA() const { return a_; }
    [[nodiscard]] std::uint32_t getB() const { return b_; }

    void clearGLResources();
    void initializeGLResources();

private:
    void internalSeek(std::uint32_t position);
    void executeFrame();
    void setProjection(std::uint32_t frame);

    float elapsed_ = 0.f;
    float period_ = 1.f;
    bool playing_ = false;
    bool endPauses_ = true;
    std::function<void()> endFunction_;
    Hook before_, after_;
    std::vector<Callback*> callbacks_;
    std::unique_ptr<Dao> file_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Processor> processor_;
    std::unique_ptr<AnimSet> defaultAnimSet_;
    AnimSet* animSet_ = nullptr;
    std::string animSetName_;
    std::unique_ptr<VisibilitySet> defaultVisibilitySet_;
    VisibilitySet* visibilitySet_ = nullptr;
    const RGBA* palette_ = nullptr;
    std::uint32_t paletteSize_ = 0;
    std::uint32_t cursor_ = 0;
    std::uint32_t a_ = 0;
    std::uint32_t b_ = ANIM_SEEK_END;
    std::uint8_t endAction_ = END_ACTION_PAUSE;
    float scale_ = DEFAULT_MULTIPLICATOR;
    bool readerLost_ = false;  // a failed frame left the reader inside it
};

} // namespace QMA
