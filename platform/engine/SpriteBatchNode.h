#pragma once

#include "engine/Node.h"

#include <string>

namespace engine {

class Texture2D;

// A parent for sprites of one texture.  The renderer already draws
// neighbouring sprites of one texture and blend function in a single call,
// so the node only keeps the texture alive and hands it out.
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    [[nodiscard]] static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);
    // Null when the file cannot be loaded.
    [[nodiscard]] static SpriteBatchNode* create(const std::string& file, size_t capacity = kDefaultCapacity);
    bool initWithTexture(Texture2D* texture, size_t capacity);
    ~SpriteBatchNode() override;

    [[nodiscard]] Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    [[nodiscard]] size_t getCapacity() const { return capacity_; }

private:
    Texture2D* texture_ = nullptr;  // retained
    size_t capacity_ = kDefaultCapacity;
};

} // namespace engine
