#pragma once

#include <functional>
#include <string>

#include "engine/Vec2.h"
#include "ui/Interface_SelectLevelLoader.h"

namespace zl {

// Builds the whole screen at once from a property list; its buttons report
// through the scene's button callback, which this loader hands the scene.
class SyncLoader : public Interface_SelectLevelLoader {
public:
    using ButtonCallback = std::function<void(const std::string&, int)>;

    [[nodiscard]] static SyncLoader* create(const std::string& path, const ButtonCallback& callback,
                                            const std::string& extension);

    void loadResources(SelectLevelScene2* target) override;
    [[nodiscard]] bool isLoaded() override { return loaded; }

    [[nodiscard]] static engine::Vec2 strToPoint(const char* text);

private:
    std::string imageExtension;
    std::string configPath;
    ButtonCallback buttonCallback;
    bool loaded = false;
};

} // namespace zl
