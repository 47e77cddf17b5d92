/*
 * Creates the Facebook site entry as an autoreleased object.
 */
#include "parents/Facebook.h"

namespace ZeltoSocial {

Facebook* Facebook::create() { return engine::createAutoreleased<Facebook>(); }

} // namespace ZeltoSocial
