#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "QMAPlayer/Render/QMATexture.h"

namespace QMA {

class Dao;

// GL textures of one file's bitmaps, made on first use from the pixels the
// file keeps in memory.
class TextureCache {
public:
    explicit TextureCache(Dao& file) : file_(file) {}
    ~TextureCache() { clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    Texture* getTextureFromDao(std::uint16_t index);
    void clear() { textures_.clear(); }
    [[nodiscard]] std::size_t size() const { return textures_.size(); }

private:
    Texture* generateTexture(std::uint16_t index);

    Dao& file_;
    std::map<std::uint16_t, std::unique_ptr<Texture>> textures_;
};

} // namespace QMA
