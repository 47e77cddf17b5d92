#pragma once

#include <map>
#include <string>
#include <utility>

namespace zl {

// The two achievement stores' files: Boost text archives of their whole map
// (this build writes the installed library's archive version and reads the
// older version-15 files already on devices).
class AchievementArchive {
public:
    AchievementArchive() = delete;

    using QueueMap = std::map<std::string, std::pair<std::string, std::string>>;
    using SendedMap = std::map<std::string, std::string>;

    enum class Read { Missing, Loaded, Damaged };

    // Missing (no file, or an empty one) leaves the map untouched; Damaged
    // (anything the reader refuses, however it fails) empties it.
    [[nodiscard]] static Read read(const std::string& path, QueueMap& map);
    [[nodiscard]] static Read read(const std::string& path, SendedMap& map);

    // Replaces the file through a temporary one; false when it could not.
    [[nodiscard]] static bool write(const std::string& path, const QueueMap& map);
    [[nodiscard]] static bool write(const std::string& path, const SendedMap& map);

    // The archive text itself (the files' bytes).
    [[nodiscard]] static std::string text(const QueueMap& map);
    [[nodiscard]] static std::string text(const SendedMap& map);
};

} // namespace zl
