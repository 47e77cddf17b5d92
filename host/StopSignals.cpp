/*
 * While an instance lives, SIGINT and SIGTERM only set a flag, which the main loop polls.
 */
#include "StopSignals.h"

namespace host {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void onStop(int signal) { stopSignal = signal; }

} // namespace

StopSignals::StopSignals() {
    // Cleared before the handlers go in, so a signal arriving during construction is kept.
    stopSignal = 0;
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // Saves the old action for the destructor.
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
}

int StopSignals::requested() { return stopSignal; }

const char* StopSignals::name(int signal) {
    switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "a signal";
    }
}

} // namespace host
