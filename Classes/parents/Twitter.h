/*
 * Defines the site configuration that identifies itself by site type 2.
 */
#pragma once

#include "parents/SiteConfig.h"

namespace ZeltoSocial {

// Twitter.
class Twitter : public SiteConfig {
public:
    [[nodiscard]] static Twitter* create();
    [[nodiscard]] int getSiteType() override { return 2; }
};

} // namespace ZeltoSocial
