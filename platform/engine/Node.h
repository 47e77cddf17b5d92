#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/AffineTransform.h"
#include "engine/Color.h"
#include "engine/Mat4.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// The scene-graph node.
//
// A node binds to the director's scheduler and action manager current when it
// is constructed and keeps a reference to both (the director's main-scheduler
// pause swaps the current pair; nodes made before keep the old one).
//
// Life cycle: the engine calls resume() in onEnter and pause() in onExit, so
// updates, timers, actions and scene-graph listeners added while a node is
// not running start paused and run once it enters.  onExit may be called by
// the node itself before the engine does; the engine then skips it.
//
// Transforms are recomputed on every call; visit() always passes
// FLAGS_TRANSFORM_DIRTY so drawing code may rebuild its geometry.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static constexpr uint32_t FLAGS_TRANSFORM_DIRTY = 1u << 0;
    static constexpr uint32_t FLAGS_CONTENT_SIZE_DIRTY = 1u << 1;

    static Node* create();
    Node();
    ~Node() override;
    virtual bool init();

    // --- children -----------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    [[nodiscard]] Node* getChildByTag(int tag) const;
    [[nodiscard]] Node* getChildByName(const std::string& name) const;
    [[nodiscard]] Vector<Node*>& getChildren() { return children_; }
    [[nodiscard]] const Vector<Node*>& getChildren() const { return children_; }
    [[nodiscard]] size_t getChildrenCount() const { return children_.size(); }
    [[nodiscard]] Node* getParent() const { return parent_; }
    virtual void setParent(Node* parent) { parent_ = parent; }
    // The scene this node is in, or null.
    [[nodiscard]] Scene* getScene() const;

    // --- ordering -------------------------------------------------------------
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void setLocalZOrder(int z);
    [[nodiscard]] int getLocalZOrder() const { return localZOrder_; }
    virtual void setGlobalZOrder(float z) { globalZOrder_ = z; }
    [[nodiscard]] float getGlobalZOrder() const { return globalZOrder_; }
    // Children by local z, equal z in order of arrival.
    virtual void sortAllChildren();

    // --- identity ------------------------------------------------------------
    virtual void setTag(int tag) { tag_ = tag; }
    [[nodiscard]] virtual int getTag() const { return tag_; }
    virtual void setName(const std::string& name) { name_ = name; }
    [[nodiscard]] virtual const std::string& getName() const { return name_; }

    // --- geometry ------------------------------------------------------------
    virtual void setPosition(const Vec2& position) { position_ = position; }
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    [[nodiscard]] virtual const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2{x, position_.y}); }
    void setPositionY(float y) { setPosition(Vec2{position_.x, y}); }
    [[nodiscard]] float getPositionX() const { return position_.x; }
    [[nodiscard]] float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
    [[nodiscard]] virtual const Vec2& getAnchorPoint() const { return anchorPoint_; }
    [[nodiscard]] Vec2 getAnchorPointInPoints() const {
        return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
    }
    // When set, the position places the node's origin rather than its anchor
    // (the anchor still centres rotation and scale).
    virtual void setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
    [[nodiscard]] bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }
    virtual void setContentSize(const Size& size) { contentSize_ = size; }
    [[nodiscard]] virtual const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale) { scaleX_ = scaleY_ = scale; }
    virtual void setScale(float scaleX, float scaleY) { scaleX_ = scaleX; scaleY_ = scaleY; }
    virtual void setScaleX(float scaleX) { scaleX_ = scaleX; }
    virtual void setScaleY(float scaleY) { scaleY_ = scaleY; }
    // The x scale (the uniform scale when both agree).
    [[nodiscard]] virtual float getScale() const { return scaleX_; }
    [[nodiscard]] virtual float getScaleX() const { return scaleX_; }
    [[nodiscard]] virtual float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees) { rotation_ = degrees; }
    [[nodiscard]] virtual float getRotation() const { return rotation_; }
    virtual void setVisible(bool visible) { visible_ = visible; }
    [[nodiscard]] virtual bool isVisible() const { return visible_; }

    // --- colour and opacity --------------------------------------------------
    // The displayed values multiply in the parent's when cascading is on.
    virtual void setColor(const Color3B& color);
    [[nodiscard]] virtual const Color3B& getColor() const { return realColor_; }
    [[nodiscard]] const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setOpacity(uint8_t opacity);
    [[nodiscard]] virtual uint8_t getOpacity() const { return realOpacity_; }
    [[nodiscard]] uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    [[nodiscard]] bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    [[nodiscard]] bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);

    // --- transforms ----------------------------------------------------------
    [[nodiscard]] virtual AffineTransform getNodeToParentAffineTransform() const;
    [[nodiscard]] Mat4 getNodeToParentTransform() const { return Mat4::fromAffine(getNodeToParentAffineTransform()); }
    [[nodiscard]] AffineTransform getNodeToWorldAffineTransform() const;
    [[nodiscard]] Mat4 getNodeToWorldTransform() const { return Mat4::fromAffine(getNodeToWorldAffineTransform()); }
    [[nodiscard]] AffineTransform getWorldToNodeAffineTransform() const {
        return getNodeToWorldAffineTransform().inverse();
    }
    [[nodiscard]] Mat4 getWorldToNodeTransform() const { return Mat4::fromAffine(getWorldToNodeAffineTransform()); }
    [[nodiscard]] Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point instead of the origin.
    [[nodiscard]] Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    [[nodiscard]] Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    [[nodiscard]] Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle mapped into the parent's space (axis-aligned).
    [[nodiscard]] virtual Rect getBoundingBox() const;

    // --- life cycle ----------------------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and callbacks of this node and its children.
    virtual void cleanup();
    [[nodiscard]] virtual bool isRunning() const { return running_; }

    // --- drawing -------------------------------------------------------------
    // Skips invisible nodes; otherwise computes parentTransform x node-to-parent,
    // loads it on the director's model-view stack, and draws children with
    // negative z, then this node (draw), then the other children.
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    // Queues this node's render commands; `transform` maps node space to
    // the scene's (camera) space.  The base draws nothing.
    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    // Legacy hook the renderer never calls.
    virtual void draw() {}
    // Calls `visitor` for this node and every node below it in the order
    // visit() draws them (scene-graph listeners are asked in reverse).
    virtual void forEachInDrawOrder(const std::function<void(Node*)>& visitor);

    // --- scheduling ----------------------------------------------------------
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();  // also the per-frame update
    [[nodiscard]] bool isScheduled(const std::string& key) const;

    // --- actions -------------------------------------------------------------
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    [[nodiscard]] Action* getActionByTag(int tag) const;
    [[nodiscard]] size_t getNumberOfRunningActions() const;

    // Pause or resume this node's updates, timers, actions and scene-graph
    // listeners (not its children's).
    virtual void pause();
    virtual void resume();

    [[nodiscard]] Scheduler* getScheduler() const { return scheduler_; }
    [[nodiscard]] ActionManager* getActionManager() const { return actionManager_; }
    virtual void setScheduler(Scheduler* scheduler);
    virtual void setActionManager(ActionManager* actionManager);
    [[nodiscard]] EventDispatcher* getEventDispatcher() const;

    [[nodiscard]] bool isTransitionFinished() const { return transitionFinished_; }

protected:
    friend class ProtectedNode;
    static unsigned takeOrderOfArrival();
    // Adds to or takes from one of this node's child lists (the plain one, or
    // a protected node's own), with the enter and exit calls that go with it.
    void insertChild(Node* child, int z, Vector<Node*>& into, bool& reorderDirty);
    void detachChild(Node* child, bool cleanup, Vector<Node*>& from);
    // Sorts a child list into drawing order (z, then arrival) when it is dirty.
    static void sortChildList(Vector<Node*>& list, bool& reorderDirty);

    Node* parent_ = nullptr;
    Vector<Node*> children_;
    bool reorderDirty_ = false;
    int localZOrder_ = 0;
    float globalZOrder_ = 0.f;
    unsigned orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;

    Vec2 position_;
    Vec2 anchorPoint_;
    bool ignoreAnchorPointForPosition_ = false;
    Size contentSize_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;
    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    bool cascadeColor_ = false;
    bool cascadeOpacity_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
};

} // namespace engine
