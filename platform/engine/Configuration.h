#pragma once

#include <string>

namespace engine {

// What the GL driver offers, read from the current context when asked.
class Configuration {
public:
    static Configuration* getInstance();

    // Non-power-of-two textures with every wrap mode and mipmaps
    // (GL_OES_texture_npot); without it they work only clamped, unmipmapped.
    [[nodiscard]] bool supportsNPOT() const;
    [[nodiscard]] bool supportsShareableVAO() const;
    [[nodiscard]] bool supportsPackedDepthStencil() const;
    [[nodiscard]] int getMaxTextureSize() const;
    [[nodiscard]] int getMaxTextureUnits() const;
    [[nodiscard]] bool checkForGLExtension(const std::string& name) const;

private:
    Configuration() = default;
};

} // namespace engine
