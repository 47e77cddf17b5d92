/*
 * Looks textures up by bitmap index and builds a missing one on demand; the map owns them, so
 * returned pointers last until clear.
 */
#include "QMAPlayer/Render/QMATextureCache.h"

#include "QMAPlayer/QMADao.h"

namespace QMA {

Texture* TextureCache::getTextureFromDao(std::uint16_t index) {
    const auto it = textures_.find(index);
    return it != textures_.end() ? it->second.get() : generateTexture(index);
}

Texture* TextureCache::generateTexture(std::uint16_t index) {
    const Bitmap& bitmap = file_.getTextureByIndex(index);
    // An empty pixel buffer becomes null, which allocates storage without uploading.
    auto texture = std::make_unique<Texture>(bitmap.width, bitmap.height,
                                             bitmap.pixels.empty() ? nullptr : bitmap.pixels.data());
    Texture* made = texture.get();
    textures_[index] = std::move(texture);
    return made;
}

} // namespace QMA
