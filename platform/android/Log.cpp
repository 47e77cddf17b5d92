/*
 * Formats Android log calls into single entries, writes them to standard error and copies them to
 * the live captures. The printf-style calls end in the plain write, which holds one mutex across
 * both outputs, so entries reach the captures in the order they are printed. The same mutex guards
 * the capture list and each capture's stored lines.
 */
#include "android/log.h"
#include "android/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

namespace android {
namespace {

// Built on first use, so logging works during static initialization too. A capture's constructor
// touches both this and the list, so they outlive even a static capture.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

std::vector<LogCapture*>& captures() {
    static std::vector<LogCapture*> c;
    return c;
}

char priorityLetter(int prio) {
    switch (prio) {
    case ANDROID_LOG_VERBOSE: return 'V';
    case ANDROID_LOG_DEBUG: return 'D';
    case ANDROID_LOG_INFO: return 'I';
    case ANDROID_LOG_WARN: return 'W';
    case ANDROID_LOG_ERROR: return 'E';
    case ANDROID_LOG_FATAL: return 'F';
    case ANDROID_LOG_SILENT: return 'S';
    default: return '?';
    }
}

} // namespace

// Called with the log's lock held.
void captureLine(const std::string& line) {
    for (LogCapture* c : captures()) c->lines_.push_back(line);
}

LogCapture::LogCapture() {
    std::lock_guard lock(logMutex());
    captures().push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex());
    auto& all = captures();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard lock(logMutex());
    return lines_;
}

std::string LogCapture::text() const {
    std::lock_guard lock(logMutex());
    std::string out;
    for (const auto& l : lines_) out += l + '\n';
    return out;
}

// Takes no lock itself: text() locks the mutex, which is not recursive, and returns a copy to
// search.
bool LogCapture::contains(std::string_view needle) const {
    return text().find(needle) != std::string::npos;
}

void LogCapture::clear() {
    std::lock_guard lock(logMutex());
    lines_.clear();
}

} // namespace android

// Debug priority, tag "a" and text "hi" give "D/a: hi" and return 7; the newline is not counted.
extern "C" int __android_log_write(int prio, const char* tag, const char* text) {
    std::string line;
    line += android::priorityLetter(prio);
    line += '/';
    line += tag ? tag : "";
    line += ": ";
    line += text ? text : "";
    std::lock_guard lock(android::logMutex());
    std::fprintf(stderr, "%s\n", line.c_str());
    android::captureLine(line);
    return static_cast<int>(line.size());
}

extern "C" int __android_log_vprint(int prio, const char* tag, const char* fmt, va_list ap) {
    if (!fmt) return __android_log_write(prio, tag, "");
    char small[1024];
    va_list copy;
    // The first formatting pass consumes its argument list, so it works on a copy and leaves ap
    // for a second pass.
    va_copy(copy, ap);
    const int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return __android_log_write(prio, tag, "");
    // A result of 1023 fits with its terminator; 1024 would be cut short and goes to the larger
    // buffer.
    if (static_cast<size_t>(n) < sizeof small) return __android_log_write(prio, tag, small);
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    big.resize(static_cast<size_t>(n));
    return __android_log_write(prio, tag, big.c_str());
}

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    const int n = __android_log_vprint(prio, tag, fmt, ap);
    va_end(ap);
    return n;
}
