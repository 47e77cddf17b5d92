/*
 * Builds the e-mail entry through the engine's autoreleasing factory helper.
 */
#include "parents/Mail.h"

namespace ZeltoSocial {

Mail* Mail::create() { return engine::createAutoreleased<Mail>(); }

} // namespace ZeltoSocial
