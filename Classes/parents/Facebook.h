#pragma once

#include <string>

#include "parents/SiteConfig.h"

namespace ZeltoSocial {

// Facebook, with the app's Facebook app id (a setting the share menu hands in).
class Facebook : public SiteConfig {
public:
    [[nodiscard]] static Facebook* create();
    [[nodiscard]] int getSiteType() override { return 0; }

    void setAppId(const std::string& appId) { appId_ = appId; }
    [[nodiscard]] const std::string& getAppId() const { return appId_; }

private:
    std::string appId_;
};

} // namespace ZeltoSocial
