#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Size.h"

namespace engine {

class Touch;

enum class ResolutionPolicy {
    // Fills the frame and crops the design rectangle on one axis:
    // scale = max(frame.w / design.w, frame.h / design.h).
    NO_BORDER,
    UNKNOWN,
};

struct GLContextAttrs {
    int redBits = 8;
    int greenBits = 8;
    int blueBits = 8;
    int alphaBits = 8;
    int depthBits = 24;
    int stencilBits = 8;
};

// The window or surface the director draws into.  This base class is the
// headless view: it has a frame size but no GL.  GL back-ends derive
// from it and override the virtual calls; GLView::create uses the factory
// they install.
//
// Coordinates: frame (device pixels, y down), view (design points, y down,
// what Touch::getLocationInView returns) and GL (design points, y up).
class GLView : public Ref {
public:
    using Factory = std::function<GLView*(const std::string& title)>;

    // Autoreleased; built by the installed factory, else headless.
    static GLView* create(const std::string& title);
    // An empty factory restores the headless default.
    static void setFactory(Factory factory);
    static GLView* createHeadless(const std::string& title, const Size& frameSize = {1366.f, 768.f});

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    [[nodiscard]] static GLContextAttrs getGLContextAttrs();

    explicit GLView(const std::string& title = "");
    ~GLView() override;

    [[nodiscard]] const std::string& getViewName() const { return title_; }

    virtual void setFrameSize(float width, float height);
    [[nodiscard]] const Size& getFrameSize() const { return frameSize_; }
    // The device's DPI (one value, kept by Device).
    void setDPI(int dpi);
    [[nodiscard]] int getDPI() const;

    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    [[nodiscard]] const Size& getDesignResolutionSize() const { return designSize_; }
    [[nodiscard]] ResolutionPolicy getResolutionPolicy() const { return policy_; }
    [[nodiscard]] float getScaleX() const { return scaleX_; }
    [[nodiscard]] float getScaleY() const { return scaleY_; }
    // The part of the design rectangle that is on screen.
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    [[nodiscard]] Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    // Where the design rectangle lands in the frame, in pixels (y up, GL viewport).
    [[nodiscard]] const Rect& getViewPortRect() const { return viewPort_; }

    // Design points to frame pixels; GL back-ends override to call glScissor.
    virtual void setScissorInPoints(float x, float y, float w, float h);
    [[nodiscard]] const Rect& getScissorInPixels() const { return scissorPixels_; }
    [[nodiscard]] Rect pointsToPixels(const Rect& points) const;

    [[nodiscard]] virtual bool isOpenGLReady() { return false; }
    virtual void swapBuffers() {}
    virtual void pollEvents() {}
    virtual void end();
    [[nodiscard]] bool isEnded() const { return ended_; }

    // --- input from the platform (frame pixels, y down) --------------------
    // `ids` are the platform's pointer ids; each new finger gets the lowest
    // free touch id (first finger 0).  Unknown ids in move/end are ignored.
    void handleTouchesBegin(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesMove(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesEnd(int count, const intptr_t ids[], const float xs[], const float ys[]);
    void handleTouchesCancel(int count, const intptr_t ids[], const float xs[], const float ys[]);
    // One finger at a time (tests and the launcher).
    void touchBegan(intptr_t id, float x, float y) { handleTouchesBegin(1, &id, &x, &y); }
    void touchMoved(intptr_t id, float x, float y) { handleTouchesMove(1, &id, &x, &y); }
    void touchEnded(intptr_t id, float x, float y) { handleTouchesEnd(1, &id, &x, &y); }
    void touchCancelled(intptr_t id, float x, float y) { handleTouchesCancel(1, &id, &x, &y); }
    // Sends a cancel for every finger still down, then for any claim left
    // (the background path calls this).
    void cancelAllTouches();
    void handleKeyReleased(int keyCode);
    void handleKeyPressed(int keyCode);
    [[nodiscard]] size_t getActiveTouchCount() const;

protected:
    void updateDesignResolution();

    std::string title_;
    Size frameSize_{1366.f, 768.f};
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::UNKNOWN;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewPort_;
    Rect scissorPixels_;
    bool ended_ = false;

private:
    enum class Phase { BEGAN, MOVED, ENDED, CANCELLED };
    void handleTouches(Phase phase, int count, const intptr_t ids[], const float xs[], const float ys[]);

    static constexpr int kMaxTouches = 10;
    struct Slot {
        bool used = false;
        intptr_t platformId = 0;
        Touch* touch = nullptr;
    };
    Slot slots_[kMaxTouches];
};

} // namespace engine
