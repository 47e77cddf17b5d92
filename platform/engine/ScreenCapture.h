#pragma once

#include <functional>
#include <string>

namespace engine::utils {

// Captures the next frame once it is drawn and writes it as PNG: a name
// without a leading "/" goes to the writable directory.  The callback runs on
// the main thread with whether it worked and the full path.
void captureScreen(std::function<void(bool succeeded, const std::string& outputFile)> afterCaptured,
                   const std::string& filename);

} // namespace engine::utils
