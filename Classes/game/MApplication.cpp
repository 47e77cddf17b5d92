/*
 * Holds process-wide navigation state in static members, reached through static accessors; the
 * shared instance carries no state of its own. The values last across scene changes until a setter
 * or a clear call replaces them.
 */
#include "game/MApplication.h"

#include <algorithm>

#include "engine/Director.h"

AdvanceSprite* MApplication::currObject = nullptr;
int MApplication::currScene = 0;
int MApplication::currPage = 0;
std::string MApplication::tags;

MApplication* MApplication::shared() {
    static MApplication* instance = new MApplication();  // lives as long as the process
    return instance;
}

AdvanceSprite* MApplication::getCurrObject() { return currObject; }
// The bare pointer is not retained, so it must be cleared before the object dies.
void MApplication::setCurrObject(AdvanceSprite* object) { currObject = object; }
void MApplication::clearCurrObject() { currObject = nullptr; }
int MApplication::getCurrScene() { return currScene; }
void MApplication::setCurrScene(int n) { currScene = std::max(0, n); }
int MApplication::getCurrPage() { return currPage; }
void MApplication::setCurrPage(int n) { currPage = std::max(0, n); }
// Tags 3 and 12 give "3,12,".
void MApplication::appendTag(int n) { tags += std::to_string(n) + ","; }
const std::string& MApplication::getTags() { return tags; }
void MApplication::clearTags() { tags.clear(); }

engine::Vec2 MApplication::convertFromCenterToUI(engine::Vec2 point) {
    const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
    return {visible.origin.x + visible.size.width / 2.f + point.x, visible.origin.y + visible.size.height / 2.f + point.y};
}
