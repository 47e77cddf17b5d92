/*
 * Loads the testers' switches from Java and writes the log, both governed by the cached
 * environment number. init settles that number first and asks for the switches only in
 * environments 1 and 2. log looks at the cached number without asking Java, so messages sent
 * before init or getEnviroment has run find 0 and are dropped.
 */
#include "core/Debugger.h"

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "engine/FileUtils.h"
#include "platform/DebuggerJni.h"

namespace zl {

int Debugger::_environment = 0;
bool Debugger::flag1 = false, Debugger::flag2 = false, Debugger::flag3 = false, Debugger::flag4 = false,
     Debugger::flag5 = false, Debugger::flag6 = false, Debugger::flag7 = false, Debugger::flag8 = false,
     Debugger::flag9 = false;
std::string Debugger::flagText1, Debugger::flagText2, Debugger::flagText3, Debugger::flagText4, Debugger::flagText5,
    Debugger::flagText6, Debugger::flagText7, Debugger::flagText8, Debugger::flagText9;
bool Debugger::languageOnOff = false;
std::string Debugger::languageText;
bool Debugger::debugerInitialized = false;
std::ofstream Debugger::_ofstream;

namespace {

std::tm localTime(std::time_t t) {
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

} // namespace

// 0 stands for not asked yet. Java's answer gives only 2 or 3, so 1 has to be put into
// _environment directly, and a call with refresh replaces it.
int Debugger::getEnviroment(bool refresh) {
    if (refresh || _environment == 0) _environment = getTestEnvEnabledJNI() ? kTestEnvironment : kReleaseEnvironment;
    return _environment;
}

void Debugger::init() {
    const int environment = getEnviroment(false);
    if (environment == kTestEnvironmentLegacy || environment == kTestEnvironment) {
        bool* flags[] = {&flag1, &flag2, &flag3, &flag4, &flag5, &flag6, &flag7, &flag8, &flag9};
        // The array counts from 0 and the Java side from 1: flags[0] is flag1, asked for as number
        // 1.
        for (int i = 0; i < 9; ++i) *flags[i] = getFlagByNumberJNI(i + 1);
        languageOnOff = isLanguageOnJNI();
        languageText = initLanguageDisplayJNI();
        initVersionNumberDisplayJNI();
        initMemoryDisplayJNI();
        initFlagsDisplayJNI();
    }
    // Set in release too, so it tells that init has run, not that switches were read.
    debugerInitialized = true;
}

std::string Debugger::getValueForKey(const std::string& key, const std::string& group, const std::string& fallback) {
    return getValueForKeyJNI(key, group, fallback);
}

std::string Debugger::formatLogLine(const std::tm& when, int milliseconds, const char* message) {
    char stamp[64];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &when);
    char prefix[96];
    std::snprintf(prefix, sizeof prefix, "%s.%d", stamp, milliseconds);
    return std::string(prefix) + " :: " + message + "\n";
}

void Debugger::log(const char* format, ...) {
    const int environment = _environment;
    if (environment != kTestEnvironmentLegacy && environment != kTestEnvironment) return;

    // The buffer is on the heap because 16 KB is a lot for a small thread stack. vsnprintf keeps
    // room for the closing null, so at most 16383 characters of a message survive.
    std::vector<char> buffer(kMessageBuffer);
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    va_end(args);

    const auto now = std::chrono::system_clock::now();
    // The remainder is the part within the current second: 61250 ms since the epoch gives 250.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const std::string line =
        formatLogLine(localTime(std::chrono::system_clock::to_time_t(now)), static_cast<int>(ms), buffer.data());

    if (environment == kTestEnvironmentLegacy) {
        std::fputs(line.c_str(), stdout);
        return;
    }
    // The first message opens the file and later ones append to the open stream, so its name
    // carries the time of that first message. If opening fails, the message is dropped and the
    // next one tries again under a fresh name.
    if (!_ofstream.is_open()) {
        _ofstream.clear();
        _ofstream.open(_generateLogFilename(), std::ios::out | std::ios::trunc);
    }
    if (!_ofstream.is_open()) return;
    _ofstream << line;
    // Flushed after each line, so that lines logged before a crash have already left the stream's
    // buffer.
    _ofstream.flush();
}

std::string Debugger::_generateLogFilename() {
    char stamp[64];
    const std::tm now = localTime(std::time(nullptr));
    // The time is joined with dashes because some file systems refuse colons in names.
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &now);
    return engine::FileUtils::getInstance()->getWritablePath() + "/log_" + stamp + ".txt";
}

} // namespace zl
