#pragma once

#include <functional>
#include <string>

namespace engine {
class Ref;
}

namespace zl {

// Sharing a picture with the photo app: not offered on this platform; the
// callback is kept so callers build.  The target is not retained.
class InstagramShareManager {
public:
    static InstagramShareManager* shared();

    bool shareImgFromPathToInstagram(const std::string&) { return false; }
    void setCallback(engine::Ref* target, std::function<void(bool)> callback);
    void callback(bool shared);

private:
    InstagramShareManager() = default;

    engine::Ref* target_ = nullptr;
    std::function<void(bool)> callback_;
};

} // namespace zl
