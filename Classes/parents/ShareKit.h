#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/Value.h"

namespace zl {

// The outside social-share kit the share flower talks to: it is opened with
// the app's kit key, given a configuration per platform type and asked to
// share a content dictionary, answering with a response state (1 success,
// 2 failure, 3 cancelled).  No kit ships on this platform: the default one
// answers nothing.
class ShareKit {
public:
    enum State { Success = 1, Fail = 2, Cancel = 3 };
    using ResultHandler = std::function<void(int state, int platformType, const engine::ValueMap& userData,
                                             const engine::ValueMap& error)>;

    virtual ~ShareKit() = default;
    virtual void open(const std::string& key) = 0;
    virtual void setPlatformConfig(int platformType, const std::map<std::string, std::string>& config) = 0;
    virtual void share(int platformType, const engine::ValueMap& content, ResultHandler handler) = 0;

    // The kit in use; never null.  The caller keeps ownership of a kit it sets
    // and sets null (back to the default) before it goes.
    static ShareKit* current();
    static void setCurrent(ShareKit* kit);
};

} // namespace zl
