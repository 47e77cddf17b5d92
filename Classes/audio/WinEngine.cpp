/*
 * Constructs the silent back-end, whose speaker set-up is an empty function.
 */
#include "audio/WinEngine.h"

namespace zl::SoundEngine {

WinEngine::WinEngine() { setUpSpeakers(); }

} // namespace zl::SoundEngine
