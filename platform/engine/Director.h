#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Mat4.h"
#include "engine/Rect.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class TextureCache;

enum class MatrixStack { MODELVIEW, PROJECTION, TEXTURE };

// The director: one per process, reached through getInstance().  Drives the
// main loop on the main thread.
//
// One frame (mainLoop):
//   1. functions queued with runOnMainThread, in order;
//   2. the current scheduler (its action manager, per-frame updates, timers),
//      unless the director is paused;
//   3. a pending runWithScene/replaceScene takes effect;
//   4. the running scene is visited and drawn, the render queue executed and
//      the view's buffers swapped;
//   5. the autorelease pool is drained.
// While the animation is stopped only steps 1 and 5 run.
//
// Two kinds of pause, independent of each other:
// - pause()/resume(): the director's own flag (background, modal pop-ups).
//   While set, no scheduler is ticked; drawing and touch dispatch go on.
// - pauseMainScheduler()/resumeMainScheduler(): sets the current scheduler
//   and action manager aside and installs a fresh pair, so everything that
//   existed before stands still while nodes created afterwards still update
//   and animate.  The resume reinstates the pair set aside and drops the
//   fresh one (it is no longer ticked; nodes bound to it keep it alive).
//   Neither call nests: a pause while a pair is set aside, or a resume
//   without one, does nothing.  Safe to call from inside the fresh pair's own
//   actions and updates.
// Combined: a paused director ticks neither pair; resume() then ticks
// whichever pair is current, so backgrounding while the main scheduler is
// set aside keeps it set aside after the foreground.
//
// The director is subclassable (start/stopAnimation, mainLoop,
// setAnimationInterval); install a subclass with setInstance before use.
class Director {
public:
    static Director* getInstance();
    // Replaces the process-wide director (takes ownership; the old one is
    // reset and deleted).  For a subclass, call before anything is built.
    static void setInstance(Director* director);

    Director();
    virtual ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- view ---------------------------------------------------------------
    void setOpenGLView(GLView* view);  // retained; sets the 2-D projection
    [[nodiscard]] GLView* getOpenGLView() const { return view_; }
    // The design size (frame size before a design resolution is set).
    [[nodiscard]] Size getWinSize() const;
    [[nodiscard]] Size getWinSizeInPixels() const;
    [[nodiscard]] Size getVisibleSize() const;
    [[nodiscard]] Vec2 getVisibleOrigin() const;
    [[nodiscard]] Rect getVisibleRect() const { return {getVisibleOrigin(), getVisibleSize()}; }
    void setContentScaleFactor(float scale) { contentScale_ = scale; }
    [[nodiscard]] float getContentScaleFactor() const { return contentScale_; }
    // View coordinates (design points, y down) to GL coordinates (y up) and back.
    [[nodiscard]] Vec2 convertToGL(const Vec2& viewPoint) const;
    [[nodiscard]] Vec2 convertToUI(const Vec2& glPoint) const;
    void setDisplayStats(bool show) { displayStats_ = show; }
    [[nodiscard]] bool isDisplayStats() const { return displayStats_; }

    // --- timing -------------------------------------------------------------
    virtual void setAnimationInterval(double seconds);
    [[nodiscard]] double getAnimationInterval() const { return animationInterval_; }
    virtual void startAnimation();
    virtual void stopAnimation();
    [[nodiscard]] bool isAnimating() const { return animating_; }
    void pause();
    void resume();
    [[nodiscard]] bool isPaused() const { return paused_; }
    // The dt of the frame being run.
    [[nodiscard]] float getDeltaTime() const { return deltaTime_; }
    [[nodiscard]] unsigned long getTotalFrames() const { return totalFrames_; }

    // One frame with dt measured on the engine clock (0 right after
    // startAnimation or resume).
    virtual void mainLoop();
    // One frame with the given dt; a manual engine clock is advanced by dt
    // first, so wall time and frame time agree.
    virtual void mainLoop(float dt);

    // --- scenes -------------------------------------------------------------
    // Both take effect at the next frame's scene change step.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    [[nodiscard]] Scene* getRunningScene() const { return runningScene_; }
    [[nodiscard]] Scene* getNextScene() const { return nextScene_; }
    [[nodiscard]] bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    // Ends at the next frame: the running scene exits and is released and the
    // view ends.  reset() makes the director usable again.
    void end();
    [[nodiscard]] bool hasEnded() const { return ended_; }
    // Back to the start state at once (tests, a relaunch): scenes exited and
    // released, both pauses lifted, a fresh scheduler pair, no listeners, no
    // queued functions, the pool drained.  The view stays.
    void reset();

    // --- schedulers ----------------------------------------------------------
    [[nodiscard]] Scheduler* getScheduler() const { return scheduler_; }
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_; }
    void setScheduler(Scheduler* scheduler);
    void setActionManager(ActionManager* actionManager);
    void pauseMainScheduler();
    void resumeMainScheduler();
    [[nodiscard]] bool isMainSchedulerPaused() const { return setAsideScheduler_ != nullptr; }

    [[nodiscard]] EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    [[nodiscard]] Renderer* getRenderer() const { return renderer_.get(); }
    // The process-wide texture cache (TextureCache::getInstance()).
    [[nodiscard]] TextureCache* getTextureCache() const;

    // Thread-safe: queues `function` for the main thread's next frame (run
    // even while paused or with the animation stopped).
    void runOnMainThread(std::function<void()> function);

    // --- matrix stacks -------------------------------------------------------
    void pushMatrix(MatrixStack type);
    void popMatrix(MatrixStack type);
    void loadIdentityMatrix(MatrixStack type);
    void loadMatrix(MatrixStack type, const Mat4& m);
    void multiplyMatrix(MatrixStack type, const Mat4& m);
    [[nodiscard]] const Mat4& getMatrix(MatrixStack type) const;
    // Projection: orthographic over the design size (identity without a view).
    void setProjection2D();

protected:
    // A frame once its dt is known: a pending purge, or the main-thread
    // queue and the drawing.
    void runFrame(float dt);
    // Steps 2 to 4 of a frame.
    virtual void drawScene(float dt);
    void setNextScene();
    void runMainThreadQueue();
    void purge();
    void makeSchedulerPair(Scheduler*& scheduler, ActionManager*& actionManager);

    GLView* view_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    EventDispatcher* eventDispatcher_ = nullptr;
    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    Scheduler* setAsideScheduler_ = nullptr;
    ActionManager* setAsideActionManager_ = nullptr;

    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    bool purgePending_ = false;
    bool ended_ = false;
    bool nextDeltaTimeZero_ = true;
    int64_t lastFrameMicros_ = 0;
    float deltaTime_ = 0.f;
    unsigned long totalFrames_ = 0;
    float contentScale_ = 1.f;
    bool displayStats_ = false;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;

    std::vector<Mat4> stacks_[3];
};

} // namespace engine
