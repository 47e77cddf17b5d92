#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/Interface_SelectLevelLoader.h"
#include "ui/SelectLevelScene.h"

namespace engine {
class MenuItem;
class Sprite;
} // namespace engine

namespace zl {

// Builds the screen in stages from lists: the backgrounds and four buttons
// around the current level at once, the rest when the texture cache has
// loaded their images.  Loaded once the last button image has arrived.
class AsyncLoader : public Interface_SelectLevelLoader {
public:
    // Null for fewer than five buttons (the first four are always made at
    // once, so there would be nothing left to finish the loading).
    [[nodiscard]] static AsyncLoader* create(std::vector<ButtonInfo>& buttons, std::vector<BackgroundInfo>& backgrounds,
                                             std::vector<engine::MenuItem*>& extraItems,
                                             std::vector<engine::Sprite*>& sprites, FlurryPic& areas,
                                             const std::string& extension);
    ~AsyncLoader() override;

    void loadResources(SelectLevelScene2* target) override;
    [[nodiscard]] bool isLoaded() override { return readyCount > 1; }

    void delayedLoad();
    void generateButtonWithIndex(unsigned index);
    void generateBackgroundWithIndex(unsigned index);
    void asyncLoadBackgrounds(engine::Ref* sender);
    void asyncLoadButtons(engine::Ref* sender);
    void addAsyncButtons();
    void asyncLoadOthers(engine::Ref*) {}

    [[nodiscard]] uint16_t getPendingBackgrounds() const { return pendingBackgrounds; }
    [[nodiscard]] uint16_t getPendingButtonTextures() const { return pendingButtonTextures; }
    [[nodiscard]] int getReadyCount() const { return readyCount; }

protected:
    AsyncLoader();
    // Copies the lists; false for fewer than five buttons.
    bool init(std::vector<ButtonInfo>& buttons, std::vector<BackgroundInfo>& backgrounds,
              std::vector<engine::MenuItem*>& extraItems, std::vector<engine::Sprite*>& sprites, FlurryPic& areas,
              const std::string& extension);
    // The platform's device model; 11 loads everything synchronously.
    [[nodiscard]] virtual int deviceModel() const;

private:
    // Completions reach the loader only while it exists.
    struct Alive {
        AsyncLoader* loader;
    };
    void loadAsync(const std::string& path, bool button);
    [[nodiscard]] engine::Node* buttonTagged(unsigned tag) const;

    std::string imageExtension;
    uint16_t pendingBackgrounds = 0;
    uint16_t pendingButtonTextures = 0;
    FlurryPic areas;
    std::vector<ButtonInfo> buttons;
    std::vector<BackgroundInfo> backgrounds;
    std::vector<engine::MenuItem*> extraItems;  // retained
    std::vector<engine::Sprite*> sprites;       // retained
    int readyCount = 1;
    std::shared_ptr<Alive> alive;
};

} // namespace zl
