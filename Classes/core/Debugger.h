#pragma once

#include <ctime>
#include <fstream>
#include <string>

namespace zl {

// The switches testers set on the Java side of test builds, read once at
// start-up.  In the release environment every one of them stays off.
class Debugger {
public:
    Debugger() = delete;

    static constexpr int kTestEnvironmentLegacy = 1;
    static constexpr int kTestEnvironment = 2;
    static constexpr int kReleaseEnvironment = 3;

    // Asks Java when refresh is set or nothing was asked yet: 2 test, 3 release.
    static int getEnviroment(bool refresh = false);
    static void init();
    [[nodiscard]] static bool isInitialized() { return debugerInitialized; }
    [[nodiscard]] static std::string getValueForKey(const std::string& key, const std::string& group,
                                                    const std::string& fallback);

    // A time-stamped line: to standard output in environment 1, to the log
    // file in environment 2, nowhere in release.  Longer messages are cut.
    static void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
    [[nodiscard]] static std::string _generateLogFilename();

    // One log line for the local time `when` and its milliseconds.
    [[nodiscard]] static std::string formatLogLine(const std::tm& when, int milliseconds, const char* message);
    static constexpr std::size_t kMessageBuffer = 16384;

    static int _environment;
    static bool flag1, flag2, flag3, flag4, flag5, flag6, flag7, flag8, flag9;
    static std::string flagText1, flagText2, flagText3, flagText4, flagText5, flagText6, flagText7, flagText8,
        flagText9;
    static bool languageOnOff;
    static std::string languageText;
    static bool debugerInitialized;
    static std::ofstream _ofstream;
};

} // namespace zl
