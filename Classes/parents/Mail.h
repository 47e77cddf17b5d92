/*
 * Declares the e-mail variant of the site configuration, told apart by site type 1.
 */
#pragma once

#include "parents/SiteConfig.h"

namespace ZeltoSocial {

// E-mail.
class Mail : public SiteConfig {
public:
    [[nodiscard]] static Mail* create();
    [[nodiscard]] int getSiteType() override { return 1; }
};

} // namespace ZeltoSocial
