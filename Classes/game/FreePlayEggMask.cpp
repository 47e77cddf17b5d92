/*
 * Records each AdvSprite child under its tag before adding it to the node tree.
 */
#include "game/FreePlayEggMask.h"

#include "game/AdvSprite.h"

FreePlayEggMask* FreePlayEggMask::create() {
    auto* mask = new FreePlayEggMask();
    mask->autorelease();
    return mask;
}

void FreePlayEggMask::addChild(engine::Node* child, int localZOrder, int tag) {
    if (auto* placed = dynamic_cast<AdvSprite*>(child)) byKind_[tag].emplace_back(placed);
    engine::Node::addChild(child, localZOrder, tag);
}

// Uses find, not operator[], so asking for an unknown kind adds no empty entry.
AdvSprite* FreePlayEggMask::getChildByType(int kind) const {
    const auto it = byKind_.find(kind);
    if (it == byKind_.end() || it->second.empty()) return nullptr;
    return it->second.back().get();
}
