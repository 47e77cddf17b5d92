#pragma once

namespace zl {

// Reads the app info plist "ZeltoInfo.plist" and configures the GL view.
class GamePropertiesLoader {
public:
    GamePropertiesLoader() = delete;
    // False when the plist is missing or lacks "GameName", "LevelsCount" or
    // "GameId": start-up cannot go on, so one error names the file and the
    // key and the director is ended.
    static bool loadProperties();
};

} // namespace zl
