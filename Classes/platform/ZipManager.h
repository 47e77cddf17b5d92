#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Node;
}

namespace zl {

// Zip archives: not available on this platform; every operation fails at
// once and never calls the stored callback.  The target is not retained.
class ZipManager : public engine::Ref {
public:
    static ZipManager* shared();

    bool createZipFileAtPathWithFilesAtPaths(const std::string&, const std::vector<std::string>&) { return false; }
    bool createZipFileAtPathWithContentsOfDirectory(const std::string&, const std::string&) { return false; }
    bool unzipFileAtPathToDestination(const std::string&, const std::string&) { return false; }
    bool unzipFileAtPathToDestinationOverwritePassword(const std::string&, const std::string&, bool,
                                                       const std::string&) {
        return false;
    }
    bool unzipFiles(const std::string&) { return false; }
    void setZipEndedEvent(engine::Node* target, std::function<void(int)> callback);
    void callZipEnded(int result);

private:
    ZipManager() = default;

    engine::Node* target_ = nullptr;
    std::function<void(int)> callback_;
};

} // namespace zl
