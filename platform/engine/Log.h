#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The engine's log: printf-style, one line per call, safe from any thread.
// Lines go to standard error unless a sink is installed.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(std::string_view line)>;

// Replaces the sink and returns the previous one; an empty sink restores
// standard error.  The sink is called under the log's lock, one line at a time.
LogSink setLogSink(LogSink sink);

// Collects every log line while it lives (tests); restores the previous sink.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::string text() const;  // all lines, each ending with '\n'
    [[nodiscard]] bool contains(std::string_view needle) const;
    void clear();

private:
    struct State;
    State* state_;
    LogSink previous_;
};

} // namespace engine
