#pragma once

#include <string>

// The debug switches of test builds, read from the app's HelperExt class.
// A method that cannot be reached is logged under "DebuggerBridge" and
// answered with false or "", so such a build runs like a release build.

bool getFlagByNumberJNI(int number);
bool getTestEnvEnabledJNI();
bool isLanguageOnJNI();
std::string initLanguageDisplayJNI();
std::string getValueForKeyJNI(const std::string& key, const std::string& group, const std::string& fallback);
void initVersionNumberDisplayJNI();
void initMemoryDisplayJNI();
void initFlagsDisplayJNI();
