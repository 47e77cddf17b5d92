/*
 * Defines the base destructor out of line; it has nothing to free.
 */
#include "parents/SiteConfig.h"

namespace ZeltoSocial {

SiteConfig::~SiteConfig() = default;

} // namespace ZeltoSocial
