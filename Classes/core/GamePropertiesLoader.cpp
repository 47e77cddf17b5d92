#include "core/GamePropertiesLoader.h"

#include "core/Shared.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"

namespace zl {
namespace {

constexpr const char* kInfoPlist = "ZeltoInfo.plist";

bool stop(const char* what) {
    engine::log("start-up error: %s %s; the application ends", kInfoPlist, what);
    engine::Director::getInstance()->end();
    return false;
}

} // namespace

bool GamePropertiesLoader::loadProperties() {
    auto* defaults = engine::UserDefault::getInstance();
    defaults->setIntegerForKey("numberOfRuns", defaults->getIntegerForKey("numberOfRuns", 0) + 1);
    defaults->flush();

    auto* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kInfoPlist)) return stop("is missing");
    const engine::ValueMap info = files->getValueMapFromFile(kInfoPlist);
    for (const char* key : {"GameName", "LevelsCount", "GameId"})
        if (!info.count(key)) return stop((std::string("lacks the key \"") + key + "\"").c_str());

    (void)info.at("GameName").asString();  // read at start-up, not kept
    const int levels = info.at("LevelsCount").asInt();
    const auto extra = info.find("ExtraLevelsCount");
    Shared::setNumberOfLevelsCount(levels, extra != info.end() ? extra->second.asInt() : 0);
    Shared::setGameId(info.at("GameId").asString());
    Shared::setAllowRetina(false);
    Shared::initDirector("SD", "");
    if (const auto key = info.find("AutoUpdaterKey"); key != info.end()) Shared::autoUpdaterKey = key->second.asString();
    return true;
}

} // namespace zl
