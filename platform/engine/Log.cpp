/*
 * Formats each message into a string and passes it, under one global lock, to the installed sink
 * or to standard error. LogCapture installs its own sink while it lives and puts the old one back,
 * so nested captures must end in reverse order.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    // The first pass only measures, on a copy because it uses up the argument list. "n=%d" with 42
    // needs 4, so 5 bytes are reserved for the terminator and then trimmed.
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line;
    if (needed > 0) {
        line.resize(static_cast<size_t>(needed) + 1);
        std::vsnprintf(line.data(), line.size(), format, args);
        line.resize(static_cast<size_t>(needed));
    }
    va_end(args);

    std::lock_guard lock(logMutex());
    if (currentSink()) {
        // The lock is not recursive, so a sink must not call log() or setLogSink().
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard lock(logMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

struct LogCapture::State {
    mutable std::mutex mutex;
    std::string text;
};

LogCapture::LogCapture() : state_(new State) {
    State* state = state_;
    previous_ = setLogSink([state](std::string_view line) {
        std::lock_guard lock(state->mutex);
        state->text.append(line).push_back('\n');
    });
}

LogCapture::~LogCapture() {
    // Taking the log lock here waits for a line in progress, so state_ is no longer used when it
    // is deleted.
    setLogSink(std::move(previous_));
    delete state_;
}

std::string LogCapture::text() const {
    std::lock_guard lock(state_->mutex);
    return state_->text;
}

bool LogCapture::contains(std::string_view needle) const {
    return text().find(needle) != std::string::npos;
}

void LogCapture::clear() {
    std::lock_guard lock(state_->mutex);
    state_->text.clear();
}

} // namespace engine
