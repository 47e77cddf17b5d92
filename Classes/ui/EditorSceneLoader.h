#pragma once

#include <string>
#include <vector>

#include "engine/Vec2.h"
#include "ui/Interface_SelectLevelLoader.h"
#include "ui/SelectLevelScene.h"

namespace engine {
class Node;
}

namespace zl {

// Builds the screen from scenes saved by the scene editor, a fixed set of
// triangle-mesh shapes and a list of buttons whose pressed and locked looks
// are blend modes of their picture.  Its bounds give the scene's left limit
// (x) and content width (y).
class EditorSceneLoader : public Interface_SelectLevelLoader {
public:
    [[nodiscard]] static EditorSceneLoader* create(const std::vector<std::string>& editorScenes,
                                                   const std::vector<ButtonInfo>& buttons, const engine::Vec2& bounds);

    void loadResources(SelectLevelScene2* target) override;
    [[nodiscard]] bool isLoaded() override { return loaded; }
    void loadTriSprites();

    // The node tree of a saved editor scene: its sprites and its plain nodes;
    // null (and a log line) when the file cannot be read.
    [[nodiscard]] static engine::Node* createEditorNode(const std::string& path);

private:
    bool loaded = false;
    engine::Vec2 bounds;
    std::vector<std::string> editorScenes;
    std::vector<ButtonInfo> buttons;
};

} // namespace zl
