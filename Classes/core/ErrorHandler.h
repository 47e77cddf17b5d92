#pragma once

#include <csignal>

namespace zl {

// A crash report: the stack trace is written to a file named after the local
// time in the writable folder, then the process exits with the signal's
// number.  A developer tool: the game does not install it (the handler is
// not async-signal-safe).
void registerErrorHandler();
void errorHandler_signalHandler(int signal, siginfo_t* info, void* context);

} // namespace zl
