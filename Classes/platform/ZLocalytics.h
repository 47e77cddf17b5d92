#pragma once

#include "engine/Ref.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class BoxedDictionary;
}

// The Java bridge class every analytics forward reaches.
extern const char* LocalyticsPakageName;

namespace zl {

// Scope of the profile-value calls, which do nothing on this platform.
enum Localytics_Scope {
    Localytics_Scope_Application = 0,
    Localytics_Scope_Organization = 1,
};

// Usage analytics: each call goes at once, on the calling thread, to the Java
// bridge.  A missing bridge class or method makes a call do nothing.
class ZLocalytics : public engine::Ref {
public:
    ~ZLocalytics() override;

    static ZLocalytics* shared();

    static void screenFlow(const std::string& screen);

    static void tagEvent(const std::string& event);
    // String values go as their text, integers as decimal text; other values
    // are left out.  A null dictionary sends an empty map.
    static void tagEvent(const std::string& event, engine::BoxedDictionary* attributes);
    static void tagEvent(const std::string& event, const std::string& key, const std::string& value);
    static void tagEvent(const std::string& event, const std::string& key, int value);
    static void tagEvent(const std::string& event, const std::string& key);
    static void tagEvent(const std::string& event, const std::map<std::string, std::string>& attributes);
    static void splashScreenStarted();

    static void setDimension(const std::string& value, int index);
    static void rmDimension(int index);

    static void incrementValue(const std::string& name, int amount, Localytics_Scope scope);
    static void setValues(const std::string& name, const std::vector<std::string>& values, Localytics_Scope scope);

    // The timed event counts 10-second ticks natively.
    static void runTimeEvent();
    // Stops the counter; sends (event, key, ticks) when any tick was counted.
    static void NonendTimeEvent(const std::string& event, const std::string& key);
    // Stops the counter and returns the ticks as decimal text.
    static std::string endTimeEvent();
};

// Bridge methods that no native operation reaches.
namespace localyticsJni {
void tagEvent(const std::string& event, const std::string& key);
void tagEvent(const std::string& event, const std::string& key, const std::string& value);
void runTimeEvent();
void endTimeEvent();
} // namespace localyticsJni

} // namespace zl
