/*
 * Runs a scene change as a scene of its own: it holds references to the outgoing and the incoming
 * scene, enters the incoming one itself and draws the two together. A subclass's onEnter() starts
 * actions whose last step calls finish(), which restores both scenes and schedules setNewScene(),
 * which asks the director for the incoming scene. onExit() then completes the hand-over or backs
 * it out, depending on which scene the director has next. The two scenes are not children, so
 * drawing, draw-order walks and cleanup are passed on to them by hand.
 */
#include "engine/TransitionScene.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/InstantActions.h"
#include "engine/Layer.h"

namespace engine {

namespace {
template <class T>
T* makeTransition(float duration, Scene* inScene) {
    auto* t = new T();
    if (t->initWithDuration(duration, inScene)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}
} // namespace

TransitionScene* TransitionScene::create(float duration, Scene* inScene) {
    return makeTransition<TransitionScene>(duration, inScene);
}

bool TransitionScene::initWithDuration(float duration, Scene* inScene) {
    // Both checks come before anything is retained, so after a refusal the destructor finds null
    // pointers and releases nothing.
    if (!inScene || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (inScene == running) return false;  // would exit and enter the same scene
    duration_ = duration;
    inScene_ = inScene;
    inScene_->retain();
    // With no running scene the transition only shows the incoming one.
    outScene_ = running ? running : Scene::create();
    // The reference keeps the outgoing scene usable until the destructor, even if the director
    // lets go of it while the transition runs.
    outScene_->retain();
    return true;
}

TransitionScene::~TransitionScene() {
    if (inScene_) inScene_->release();
    if (outScene_) outScene_->release();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    EventDispatcher* dispatcher = getEventDispatcher();
    // Touches are cancelled before dispatch is suspended, so that the cancels can still reach the
    // scene that is leaving.
    if (GLView* view = Director::getInstance()->getOpenGLView()) view->cancelAllTouches();
    dispatcher->cancelClaimedTouches();
    dispatcher->setTouchDispatchSuspended(true);
    outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    getEventDispatcher()->setTouchDispatchSuspended(false);
    outScene_->onExit();
    // The transition's own replaceScene() has landed: the incoming scene was entered in onEnter(),
    // so it gets just the closing hook here and no second onEnter().
    if (Director::getInstance()->getNextScene() == inScene_) {
        inScene_->onEnterTransitionDidFinish();
    } else if (inScene_->isRunning()) {
        // Replaced before it finished: the incoming scene never takes over.
        // Its actions (the slide among them) would keep it alive for good.
        inScene_->onExitTransitionDidStart();
        inScene_->onExit();
        inScene_->cleanup();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (sendCleanupToScene_) outScene_->cleanup();
}

void TransitionScene::draw(Renderer* renderer, const Mat4& transform, uint32_t flags) {
    Scene::draw(renderer, transform, flags);
    Scene* first = isInSceneOnTop() ? outScene_ : inScene_;
    Scene* second = isInSceneOnTop() ? inScene_ : outScene_;
    first->visit(renderer, transform, flags);
    second->visit(renderer, transform, flags);
}

void TransitionScene::forEachInDrawOrder(const std::function<void(Node*)>& visitor) {
    // The two scenes are drawn in place of the transition's own drawing.
    sortAllChildren();
    // The same i runs through both loops, so children below zero come before the two scenes and
    // the rest after them, the fade layer with its z-order of 2 included.
    size_t i = 0;
    for (; i < children_.size() && children_.at(i)->getLocalZOrder() < 0; ++i)
        children_.at(i)->forEachInDrawOrder(visitor);
    visitor(this);
    (isInSceneOnTop() ? outScene_ : inScene_)->forEachInDrawOrder(visitor);
    (isInSceneOnTop() ? inScene_ : outScene_)->forEachInDrawOrder(visitor);
    for (; i < children_.size(); ++i) children_.at(i)->forEachInDrawOrder(visitor);
}

void TransitionScene::finish() {
    inScene_->setVisible(true);
    inScene_->setPosition(0.f, 0.f);
    inScene_->setScale(1.f);
    inScene_->setRotation(0.f);
    outScene_->setVisible(false);
    outScene_->setPosition(0.f, 0.f);
    outScene_->setScale(1.f);
    outScene_->setRotation(0.f);
    // Left to the scheduler rather than done at once, since finish() is itself called from a
    // running action's callback.
    scheduleOnce([this](float dt) { setNewScene(dt); }, 0.f, "transition.setNewScene");
}

void TransitionScene::setNewScene(float) {
    unschedule("transition.setNewScene");
    Director* director = Director::getInstance();
    // Read before replaceScene(), so that whatever that call does to the director's flag cannot
    // change the value cleanup() uses later.
    sendCleanupToScene_ = director->isSendCleanupToScene();
    director->replaceScene(inScene_);
    // Undoes the hiding in finish(), as the outgoing scene may be held elsewhere and shown again
    // later.
    outScene_->setVisible(true);
}

void TransitionScene::hideOutShowIn() {
    inScene_->setVisible(true);
    outScene_->setVisible(false);
}

// --- slides ---------------------------------------------------------------------------

TransitionSlideInL* TransitionSlideInL::create(float duration, Scene* inScene) {
    return makeTransition<TransitionSlideInL>(duration, inScene);
}

Vec2 TransitionSlideInL::startOffset() const {
    return {-Director::getInstance()->getWinSize().width, 0.f};
}

void TransitionSlideInL::onEnter() {
    TransitionScene::onEnter();
    const Vec2 offset = startOffset();
    inScene_->setPosition(offset);
    // Both scenes move by the same amount: with a window 960 wide and TransitionSlideInL, the
    // incoming scene goes from -960 to 0 while an outgoing one at 0 goes to 960. Only the incoming
    // scene's sequence calls finish(), so it runs once.
    inScene_->runAction(Sequence::create(MoveBy::create(duration_, -offset),
                                         CallFunc::create([this] { finish(); })));
    outScene_->runAction(MoveBy::create(duration_, -offset));
}

TransitionSlideInR* TransitionSlideInR::create(float duration, Scene* inScene) {
    return makeTransition<TransitionSlideInR>(duration, inScene);
}

Vec2 TransitionSlideInR::startOffset() const {
    return {Director::getInstance()->getWinSize().width, 0.f};
}

TransitionSlideInT* TransitionSlideInT::create(float duration, Scene* inScene) {
    return makeTransition<TransitionSlideInT>(duration, inScene);
}

Vec2 TransitionSlideInT::startOffset() const {
    return {0.f, Director::getInstance()->getWinSize().height};
}

TransitionSlideInB* TransitionSlideInB::create(float duration, Scene* inScene) {
    return makeTransition<TransitionSlideInB>(duration, inScene);
}

Vec2 TransitionSlideInB::startOffset() const {
    return {0.f, -Director::getInstance()->getWinSize().height};
}

// --- fade -------------------------------------------------------------------------------

TransitionFade* TransitionFade::create(float duration, Scene* inScene) {
    return create(duration, inScene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* inScene, const Color3B& color) {
    auto* t = new TransitionFade();
    if (t->initWithDuration(duration, inScene, color)) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

bool TransitionFade::initWithDuration(float duration, Scene* inScene, const Color3B& color) {
    color_ = color;
    return TransitionScene::initWithDuration(duration, inScene);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    inScene_->setVisible(false);
    LayerColor* layer = LayerColor::create(Color4B{color_, 0});
    addChild(layer, 2, kSceneFadeTag);
    // With a duration of 1 the layer is opaque at 0.5, where the scenes are swapped unseen, and
    // clear again at 1, where finish() runs.
    layer->runAction(Sequence::create(FadeIn::create(duration_ / 2.f), CallFunc::create([this] { hideOutShowIn(); }),
                                      FadeOut::create(duration_ / 2.f), CallFunc::create([this] { finish(); })));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kSceneFadeTag, false);
}

} // namespace engine
