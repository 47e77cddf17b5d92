#pragma once

#include <string>

namespace engine {

// Facts about the device the app runs on.  The launcher and tests set them
// (phone 1280x720 at 320 dpi, tablet 2048x1536 at 264 dpi); safe from any thread.
class Device {
public:
    static constexpr int kDefaultDPI = 320;
    static constexpr const char* kDefaultLanguage = "en";

    [[nodiscard]] static int getDPI();
    static void setDPI(int dpi);  // values below 1 are ignored

    // Recorded only: there is no screen saver to hold off here.
    static void setKeepScreenOn(bool on);
    [[nodiscard]] static bool isKeepScreenOn();

    // The language the device is set to: two letters, or five such as "pt_BR".
    [[nodiscard]] static std::string getLanguageCode();
    static void setLanguageCode(const std::string& code);

    // Back to the defaults above, the screen not kept on.
    static void reset();
};

} // namespace engine
