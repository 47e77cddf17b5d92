#pragma once

#include "engine/Node.h"

namespace engine {

// A node with a second list of children that belong to the widget itself
// (tracks, thumbs, frames): they are drawn, entered, exited, cleaned up and
// tinted like children but are not in getChildren(), so user code that walks
// or clears the children leaves them alone.  In each z band (negative, then
// the rest) protected children draw before the ordinary ones.
class ProtectedNode : public Node {
public:
    static ProtectedNode* create();
    ~ProtectedNode() override;

    void addProtectedChild(Node* child) { addProtectedChild(child, child ? child->getLocalZOrder() : 0); }
    void addProtectedChild(Node* child, int localZOrder) { addProtectedChild(child, localZOrder, child ? child->getTag() : INVALID_TAG); }
    virtual void addProtectedChild(Node* child, int localZOrder, int tag);
    [[nodiscard]] Node* getProtectedChildByTag(int tag) const;
    virtual void removeProtectedChild(Node* child, bool cleanup = true);
    void removeProtectedChildByTag(int tag, bool cleanup = true);
    virtual void removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }
    virtual void removeAllProtectedChildrenWithCleanup(bool cleanup);
    virtual void reorderProtectedChild(Node* child, int localZOrder);
    virtual void sortAllProtectedChildren();
    [[nodiscard]] const Vector<Node*>& getProtectedChildren() const { return protectedChildren_; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void forEachInDrawOrder(const std::function<void(Node*)>& visitor) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setCascadeColorEnabled(bool enabled) override;
    void setCascadeOpacityEnabled(bool enabled) override;

private:
    Vector<Node*> protectedChildren_;
    bool protectedReorderDirty_ = false;
};

} // namespace engine
