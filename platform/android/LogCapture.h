#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace android {

// Collects every Android log line ("D/tag: text") while it lives; lines
// still reach standard error.  Captures nest: each sees the lines written
// during its own lifetime.  Safe from any thread.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] std::vector<std::string> lines() const;
    [[nodiscard]] std::string text() const;  // every line, each ending with '\n'
    [[nodiscard]] bool contains(std::string_view needle) const;
    void clear();

private:
    friend void captureLine(const std::string& line);
    std::vector<std::string> lines_;
};

} // namespace android
