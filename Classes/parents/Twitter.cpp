/*
 * Creates the Twitter site entry through the engine's autorelease helper.
 */
#include "parents/Twitter.h"

namespace ZeltoSocial {

Twitter* Twitter::create() { return engine::createAutoreleased<Twitter>(); }

} // namespace ZeltoSocial
