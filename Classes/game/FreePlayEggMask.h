#pragma once

#include <map>
#include <vector>

#include "engine/Node.h"
#include "game/Retained.h"

class AdvSprite;

// The node that holds the stickers placed on the free-painting egg and
// remembers, per kind (the tag a sticker is added under), every sticker ever
// added, so the egg's sticker of a kind can be found again.  The mask keeps
// its own reference to each of them: a sticker that has left the screen
// stays valid for getChildByType.
class FreePlayEggMask : public engine::Node {
public:
    [[nodiscard]] static FreePlayEggMask* create();

    using engine::Node::addChild;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    // The last sticker added under that kind, or null when none ever was.
    [[nodiscard]] AdvSprite* getChildByType(int kind) const;

private:
    FreePlayEggMask() = default;
    std::map<int, std::vector<Retained<AdvSprite>>> byKind_;
};
