#pragma once

#include <string>

#include "engine/Ref.h"
#include "engine/Vec2.h"

class AdvanceSprite;

// Process-wide navigation values: the current object, scene and page and a
// list of tags. Scene and page are never negative.
class MApplication : public engine::Ref {
public:
    static MApplication* shared();

    static AdvanceSprite* getCurrObject();
    static void setCurrObject(AdvanceSprite* object);
    static void clearCurrObject();
    static int getCurrScene();
    static void setCurrScene(int n);
    static int getCurrPage();
    static void setCurrPage(int n);
    // Appends n in decimal and a ",".
    static void appendTag(int n);
    static const std::string& getTags();
    static void clearTags();
    // A point given relative to the centre of the visible area, in screen coordinates.
    static engine::Vec2 convertFromCenterToUI(engine::Vec2 point);

private:
    MApplication() = default;

    static AdvanceSprite* currObject;
    static int currScene;
    static int currPage;
    static std::string tags;
};
