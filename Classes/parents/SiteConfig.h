#pragma once

#include "engine/Ref.h"

namespace ZeltoSocial {

// A social site a post goes to; the share flow picks the platform's call by
// its type (0 Facebook, 1 mail, 2 Twitter, 3 WeChat).
class SiteConfig : public engine::Ref {
public:
    ~SiteConfig() override;
    virtual bool init() { return true; }
    [[nodiscard]] virtual int getSiteType() = 0;
};

} // namespace ZeltoSocial
