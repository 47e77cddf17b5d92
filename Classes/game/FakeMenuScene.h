#pragma once

#include "engine/Layer.h"

namespace engine {
class Scene;
}

// A transit scene: one background picture, then, half a second after its
// entry transition, the destination its code names.
class FakeMenuScene : public engine::Layer {
public:
    [[nodiscard]] static FakeMenuScene* create();
    [[nodiscard]] static engine::Scene* scene();
    [[nodiscard]] static engine::Scene* scene(int code);

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // The delayed move to the destination.
    void changeScene();

    [[nodiscard]] int getDestination() const { return destination; }
    // The picture a code shows.
    [[nodiscard]] static const char* backgroundFor(int code);

private:
    int destination = 0;
};
