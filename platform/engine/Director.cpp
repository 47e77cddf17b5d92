/*
 * Runs frames and owns what they need: the view, the renderer, the scheduler pair, the event
 * dispatcher and the scenes. Scene requests only set nextScene_, and end() only sets a flag; the
 * frame loop acts on both at fixed points, so callbacks can ask for them at any time. Raw pointers
 * held here each stand for one reference, which is retained on set and released on replacement.
 * Apart from the mutex-guarded function queue, the state has no locking and belongs to the main
 * thread.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/Clock.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/TransitionScene.h"

namespace engine {
namespace {
Director* instance = nullptr;
}

Director* Director::getInstance() {
    // Workers may be the first to ask (runOnMainThread).
    static std::once_flag once;
    std::call_once(once, [] {
        // A director installed earlier through setInstance is kept.
        if (!instance) instance = new Director();
    });
    return instance;
}

void Director::setInstance(Director* director) {
    if (!director || director == instance) return;
    Director* old = instance;
    // Switched before the old director is torn down, so getInstance calls made from its exit
    // callbacks already reach the new one.
    instance = director;
    if (old) {
        old->reset();
        delete old;
    }
}

Director::Director() : renderer_(std::make_unique<Renderer>()), eventDispatcher_(new EventDispatcher()) {
    makeSchedulerPair(scheduler_, actionManager_);
    // Each stack starts with one identity matrix and popMatrix never removes the last, so back()
    // is always valid.
    for (auto& stack : stacks_) stack.assign(1, Mat4{});
}

Director::~Director() {
    // Runs while the view and schedulers still exist, because it uses them. It leaves a fresh
    // scheduler pair behind, which is released below.
    reset();
    if (view_) view_->release();
    scheduler_->release();
    actionManager_->release();
    eventDispatcher_->release();
}

// Overwrites both pointers without releasing them, so the caller must first release the old pair
// or store it elsewhere.
void Director::makeSchedulerPair(Scheduler*& scheduler, ActionManager*& actionManager) {
    scheduler = new Scheduler();
    actionManager = new ActionManager();
    scheduler->setActionManager(actionManager);
}

// --- view -----------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
    // Must follow the assignment, since the projection is computed from the new view's design
    // size.
    setProjection2D();
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getWinSizeInPixels() const {
    return getWinSize() * contentScale_;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

Vec2 Director::convertToGL(const Vec2& p) const {
    // The flip is its own inverse, hence the same formula in convertToUI: at height 720, y 100
    // becomes 620 and 620 becomes 100.
    return {p.x, getWinSize().height - p.y};
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return {p.x, getWinSize().height - p.y};
}

// --- timing ------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) animationInterval_ = seconds;
}

void Director::startAnimation() {
    animating_ = true;
    // Makes the next measured frame report 0, so the stopped time is not played as one huge step.
    nextDeltaTimeZero_ = true;
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::pause() {
    paused_ = true;
}

void Director::resume() {
    if (!paused_) return;
    paused_ = false;
    nextDeltaTimeZero_ = true;
}

void Director::mainLoop() {
    const int64_t now = Clock::nowMicroseconds();
    float dt = 0.f;
    // A clock that was set back also gives 0. A gap of 16667 microseconds gives about 0.0167
    // seconds.
    if (!nextDeltaTimeZero_ && now > lastFrameMicros_) dt = static_cast<float>(now - lastFrameMicros_) / 1e6f;
    nextDeltaTimeZero_ = false;
    lastFrameMicros_ = now;
    runFrame(dt);
}

void Director::mainLoop(float dt) {
    if (!(dt > 0.f)) dt = 0.f;  // time never runs backwards (nor as NaN)
    if (Clock::isManual() && dt > 0.f) Clock::advance(dt);
    // Read after the advance, so a later measured mainLoop() counts from the end of this step.
    lastFrameMicros_ = Clock::nowMicroseconds();
    nextDeltaTimeZero_ = false;
    runFrame(dt);
}

void Director::runFrame(float dt) {
    // A purge takes the whole frame: queued functions are not run and wait in the queue.
    if (purgePending_) {
        purge();
        return;
    }
    deltaTime_ = dt;
    ++totalFrames_;
    runMainThreadQueue();
    if (animating_) drawScene(dt);
    AutoreleasePool::current().clear();
}

void Director::drawScene(float dt) {
    if (!paused_) {
        Scheduler* scheduler = scheduler_;
        // The update may swap or release the current scheduler, for instance through
        // resumeMainScheduler; the guard keeps this one alive until its update returns.
        RefGuard keep(scheduler);
        scheduler->update(dt);
    }
    // Comes after the update, so a scene requested during the tick is already shown in this frame.
    if (nextScene_) setNextScene();

    renderer_->clear();
    if (runningScene_) {
        Scene* scene = runningScene_;
        RefGuard keep(scene);
        scene->render(renderer_.get());
    }
    renderer_->render();
    if (view_) view_->swapBuffers();
}

void Director::runMainThreadQueue() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(queueMutex_);
        // Taken under the lock but run without it, so a queued function may call runOnMainThread
        // without deadlock. What it adds runs in the next frame.
        work.swap(queue_);
    }
    for (auto& function : work)
        if (function) function();
}

TextureCache* Director::getTextureCache() const {
    return TextureCache::getInstance();
}

void Director::runOnMainThread(std::function<void()> function) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(function));
}

// --- scenes --------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (runningScene_) {
        log("Director: runWithScene while a scene runs; replacing it");
        replaceScene(scene);
        return;
    }
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    sendCleanupToScene_ = true;
    // Retained before the pending scene is released, so asking twice for the same scene is
    // harmless. Of several requests before the change, the last wins.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
}

void Director::setNextScene() {
    // nextScene_ stays set while the old scene exits, so a transition's exit
    // can tell whether its incoming scene is taking over.
    Scene* next = nextScene_;
    RefGuard keep(next);
    auto* runningTransition = dynamic_cast<TransitionScene*>(runningScene_);
    const bool nextIsTransition = dynamic_cast<TransitionScene*>(next) != nullptr;
    // A finished transition hands over its incoming scene, which has already entered.
    const bool continuing = runningTransition && next == runningTransition->getInScene();

    Scene* old = runningScene_;
    RefGuard keepOld(old);
    // Plain to plain, and a transition to anything, exit the old scene here. A transition starting
    // over a plain scene does not, so that scene gets no exit calls at this point.
    if (old && (!nextIsTransition || runningTransition)) {
        old->onExitTransitionDidStart();
        old->onExit();
    }
    if (old && sendCleanupToScene_) old->cleanup();
    // The exit callbacks above may call replaceScene, which releases nextScene_ and stores
    // another. The local guard keeps this scene alive through that, and the branch below takes a
    // new reference for runningScene_.
    if (nextScene_ == next) {
        nextScene_ = nullptr;  // its reference moves to runningScene_
    } else {
        next->retain();  // a newer request arrived meanwhile; it waits for the next frame
    }
    runningScene_ = next;
    // Not yet the last reference: keepOld holds the scene until this method returns.
    if (old) old->release();
    if (!continuing) {
        runningScene_->onEnter();
        runningScene_->onEnterTransitionDidFinish();
    }
}

void Director::end() {
    purgePending_ = true;
}

void Director::purge() {
    purgePending_ = false;
    if (runningScene_) {
        Scene* old = runningScene_;
        // Cleared before the exit callbacks, so they see no running scene.
        runningScene_ = nullptr;
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        old->release();
    }
    // Checked after the running scene has exited, so a scene requested by its exit callbacks is
    // dropped too.
    if (nextScene_) {
        Scene* next = nextScene_;
        nextScene_ = nullptr;
        next->release();
    }
    animating_ = false;
    ended_ = true;
    if (view_) view_->end();
    AutoreleasePool::current().clear();
}

void Director::reset() {
    purge();
    {
        std::lock_guard lock(queueMutex_);
        queue_.clear();
    }
    // With a pair set aside, two pairs are owned: this one is released here and the current one
    // just below.
    if (setAsideScheduler_) {
        setAsideScheduler_->release();
        setAsideActionManager_->release();
        setAsideScheduler_ = nullptr;
        setAsideActionManager_ = nullptr;
    }
    scheduler_->release();
    actionManager_->release();
    makeSchedulerPair(scheduler_, actionManager_);
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    eventDispatcher_->setTouchDispatchSuspended(false);
    // Undoes the stopped and ended state that purge has just set.
    animating_ = true;
    paused_ = false;
    ended_ = false;
    sendCleanupToScene_ = false;
    nextDeltaTimeZero_ = true;
    totalFrames_ = 0;
    deltaTime_ = 0.f;
    for (auto& stack : stacks_) stack.assign(1, Mat4{});
    // The loop above left identity matrices, so the projection is rebuilt for the view that stays.
    setProjection2D();
    AutoreleasePool::current().clear();
}

// --- schedulers ------------------------------------------------------------------------

void Director::setScheduler(Scheduler* scheduler) {
    if (!scheduler || scheduler == scheduler_) return;
    scheduler->retain();
    scheduler_->release();
    scheduler_ = scheduler;
}

void Director::setActionManager(ActionManager* actionManager) {
    if (!actionManager || actionManager == actionManager_) return;
    actionManager->retain();
    actionManager_->release();
    actionManager_ = actionManager;
}

void Director::pauseMainScheduler() {
    if (setAsideScheduler_) return;  // does not nest: never set the fresh pair aside
    // The references move with the pointers, so no retain or release is needed.
    setAsideScheduler_ = scheduler_;
    setAsideActionManager_ = actionManager_;
    makeSchedulerPair(scheduler_, actionManager_);
}

void Director::resumeMainScheduler() {
    if (!setAsideScheduler_) return;
    // The fresh pair may be mid-tick (a call action of one of its nodes);
    // the tick holds its own reference, so releasing ours here is safe.
    Scheduler* fresh = scheduler_;
    ActionManager* freshActions = actionManager_;
    // The main pair is reinstated before the fresh one is released, so code triggered by that
    // release already finds it current.
    scheduler_ = setAsideScheduler_;
    actionManager_ = setAsideActionManager_;
    setAsideScheduler_ = nullptr;
    setAsideActionManager_ = nullptr;
    fresh->release();
    freshActions->release();
}

// --- matrix stacks ------------------------------------------------------------------------

void Director::pushMatrix(MatrixStack type) {
    auto& stack = stacks_[static_cast<int>(type)];
    // Starts from a copy of the top, so later changes are undone by the matching pop.
    stack.push_back(stack.back());
}

void Director::popMatrix(MatrixStack type) {
    auto& stack = stacks_[static_cast<int>(type)];
    if (stack.size() > 1) stack.pop_back();
}

void Director::loadIdentityMatrix(MatrixStack type) {
    stacks_[static_cast<int>(type)].back() = Mat4{};
}

void Director::loadMatrix(MatrixStack type, const Mat4& m) {
    stacks_[static_cast<int>(type)].back() = m;
}

void Director::multiplyMatrix(MatrixStack type, const Mat4& m) {
    stacks_[static_cast<int>(type)].back() *= m;
}

const Mat4& Director::getMatrix(MatrixStack type) const {
    return stacks_[static_cast<int>(type)].back();
}

void Director::setProjection2D() {
    const Size size = getWinSize();
    // An orthographic matrix divides by width and height, so an empty size, as without a view,
    // falls back to identity.
    if (size.width <= 0.f || size.height <= 0.f) {
        loadIdentityMatrix(MatrixStack::PROJECTION);
        return;
    }
    loadMatrix(MatrixStack::PROJECTION, Mat4::orthographic(0.f, size.width, 0.f, size.height, -1024.f, 1024.f));
}

} // namespace engine
