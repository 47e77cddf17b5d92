/*
 * Holds one retained texture and a stored capacity; both factories end in initWithTexture, which
 * fails on a null texture.
 */
#include "engine/SpriteBatchNode.h"

#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* node = new SpriteBatchNode();
    if (!node->initWithTexture(texture, capacity)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!texture || !Node::init()) return false;
    setTexture(texture);
    // A capacity of 0 becomes kDefaultCapacity; the number is only stored here and nothing is
    // allocated from it.
    capacity_ = capacity == 0 ? kDefaultCapacity : capacity;
    return true;
}

SpriteBatchNode::~SpriteBatchNode() {
    if (texture_) texture_->release();
}

void SpriteBatchNode::setTexture(Texture2D* texture) {
    if (texture == texture_) return;
    // Taking the new reference before dropping the old one means the new texture cannot be freed
    // in between.
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

} // namespace engine
