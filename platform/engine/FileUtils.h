#pragma once

#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Value.h"

namespace engine {

// Files as the engine sees them: a read-only package (the app's assets) and a
// writable directory.
//
// Full paths.  A name is resolved through the search paths in order, first
// hit wins; a name that no search path holds is looked up in the package root
// itself.  Absolute search paths (the writable trees) give absolute full
// paths.  Relative search paths are folders of the package, and a packaged
// hit comes back as "assets/" followed by its path under the package root,
// e.g. "assets/SD/images/a.png", the way the app's asset reader names it:
// callers strip those 7 characters to open the file as a packaged asset.
// A name that is found nowhere resolves to "".
//
// Every reader accepts a plain name, a full path of either kind, and any
// absolute path.  Lookups and reads may run on any thread while the main
// thread replaces the search paths.
class FileUtils {
public:
    static constexpr std::string_view kPackagePrefix = "assets/";

    static FileUtils* getInstance();

    // The writable directory always ends with "/" and is created when missing.
    // It defaults to $EGG_WRITABLE_DIR, else ~/.local/share/eggpaint/.
    void setWritablePath(const std::string& path);
    [[nodiscard]] std::string getWritablePath() const;

    // The directory holding the package (the built asset tree).  Defaults to
    // $EGG_ASSET_DIR, else the build's asset tree.
    void setPackageRoot(const std::string& dir);
    [[nodiscard]] std::string getPackageRoot() const;

    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path, bool front = false);
    [[nodiscard]] std::vector<std::string> getSearchPaths() const;

    // Back to the defaults: no search paths, default package root and
    // writable directory.
    void reset();

    [[nodiscard]] std::string fullPathForFilename(const std::string& name) const;
    // Where the file really is on this machine (packaged files under the
    // package root), for libraries that open files themselves; "" when missing.
    [[nodiscard]] std::string systemPathForFilename(const std::string& name) const { return resolve(name, false, nullptr); }
    [[nodiscard]] static bool isAbsolutePath(std::string_view path) { return !path.empty() && path[0] == '/'; }

    // Regular files only; names go through the search paths.
    [[nodiscard]] bool isFileExist(const std::string& name) const;
    // Absolute paths are taken as they are, other names through the search paths.
    [[nodiscard]] bool isDirectoryExist(const std::string& name) const;

    // Whole file; empty when the file is missing or unreadable.
    [[nodiscard]] std::string getStringFromFile(const std::string& name) const;
    [[nodiscard]] std::vector<unsigned char> getDataFromFile(const std::string& name) const;
    // The same, telling a missing or unreadable file from an empty one.
    [[nodiscard]] bool readFile(const std::string& name, std::string& out) const;

    // Writes go to absolute paths only (the package is read-only) and replace
    // the file atomically: a crash leaves the old contents or the new, never a mix.
    [[nodiscard]] bool writeStringToFile(std::string_view data, const std::string& fullPath) const;
    [[nodiscard]] bool writeDataToFile(const std::vector<unsigned char>& data, const std::string& fullPath) const;

    // Absolute paths; parents are created (mode 0755).
    bool createDirectory(const std::string& path) const;
    // The directory and everything in it.
    bool removeDirectory(const std::string& path) const;
    bool removeFile(const std::string& path) const;
    // Replaces an existing target.
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    bool renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const;

    // XML property lists (Apple's dialect: dict, array, string, integer, real,
    // true, false; date reads as its text, data as the bytes it encodes).  A
    // missing or malformed file, or a root of the other kind, gives an empty
    // container and a log line.
    [[nodiscard]] ValueMap getValueMapFromFile(const std::string& name) const;
    [[nodiscard]] ValueVector getValueVectorFromFile(const std::string& name) const;
    [[nodiscard]] static ValueMap getValueMapFromData(std::string_view xml);
    [[nodiscard]] static ValueVector getValueVectorFromData(std::string_view xml);
    // Quiet form that tells a broken document from an empty dictionary.
    [[nodiscard]] static bool parseValueMap(std::string_view xml, ValueMap& out, std::string* error = nullptr);

    // Null values are left out; map keys are written sorted.  Strings XML
    // cannot carry exactly (control characters, carriage returns, bytes that
    // are not UTF-8) are written as <data>, so every string reads back as written.
    [[nodiscard]] bool writeValueMapToFile(const ValueMap& map, const std::string& fullPath) const;
    [[nodiscard]] bool writeValueVectorToFile(const ValueVector& vector, const std::string& fullPath) const;
    [[nodiscard]] static std::string valueMapToXml(const ValueMap& map);
    [[nodiscard]] static std::string valueVectorToXml(const ValueVector& vector);

    // Replaces `path` with `data` through a temporary file in the same
    // directory, synced before the rename (the user-defaults store uses it).
    [[nodiscard]] static bool writeFileAtomically(const std::string& path, std::string_view data);

private:
    FileUtils();

    // The file system path behind a name or full path, "" when there is none.
    [[nodiscard]] std::string resolve(const std::string& name, bool wantDirectory, std::string* fullPath) const;

    mutable std::shared_mutex mutex_;
    std::vector<std::string> searchPaths_;
    std::string packageRoot_;
    std::string writablePath_;
};

} // namespace engine
