#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/Ref.h"

namespace zl {

class SelectLevelScene2;

// What fills a SelectLevelScene2.  The scene runs loadResources once while
// it initialises and polls isLoaded every frame; it holds a reference to
// its loader and detaches itself when it leaves the stage, so a completion
// arriving later finds no scene.
class Interface_SelectLevelLoader : public engine::Ref {
public:
    ~Interface_SelectLevelLoader() override = default;

    virtual void loadResources(SelectLevelScene2* scene) = 0;
    [[nodiscard]] virtual bool isLoaded() = 0;

    void detachScene(const SelectLevelScene2* leaving) {
        if (scene == leaving) scene = nullptr;
    }
    [[nodiscard]] SelectLevelScene2* getScene() const { return scene; }

protected:
    // A width or limit in whole points, held to what 16 bits can carry.
    [[nodiscard]] static uint16_t wholePoints(float value) {
        return static_cast<uint16_t>(std::clamp(value, 0.f, 65535.f));
    }

    SelectLevelScene2* scene = nullptr;  // not retained: the scene owns the loader
};

} // namespace zl
