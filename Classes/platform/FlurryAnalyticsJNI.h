#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace engine {
class BoxedDictionary;
}

// Forwards to the Flurry bridge class "dav/urizaruzuvoza/rarero/DozadoDivire".
// The facade does not call them.  Failures are logged (tag "FlurryJNI") and
// the call gives up.

[[nodiscard]] bool setAppVersionJNI(const std::string& version);
// "" when the method is missing.
[[nodiscard]] std::string getFlurryAgentVersionJNI();
void setShowErrorInLogEnabledJNI(bool enabled);
void setDebugLogEnabledJNI(bool enabled);
void setEventLoggingEnabledJNI(bool enabled);
void setSecureTransportEnabledJNI(bool enabled);
void setCrashReportingEnabledJNI(bool enabled);
void setLogLevelJNI(int level);
void setSessionContinueSecondsJNI(int seconds);
void startSessionJNI(const std::string& apiKey);
void setUserIDJNI(const std::string& userId);
void setAgeJNI(int age);
void setGenderJNI(const std::string& gender);

void logEventJNI(const std::string& event);
void logEventJNI(const std::string& event, bool timed);
// Only string values reach the map.
void logEventJNI(const std::string& event, engine::BoxedDictionary* parameters);
void logEventJNI(const std::string& event, engine::BoxedDictionary* parameters, bool timed);
void endTimedEventJNI(const std::string& event);
void endTimedEventJNI(const std::string& event, engine::BoxedDictionary* parameters);

void setLatitudeJNI(double latitude, double longitude, float horizontalAccuracy, float verticalAccuracy);

void logErrorJNI(const std::string& errorId, const std::string& message, const std::string& detail);
void logErrorJNI(const std::string& errorId, const std::string& message, const std::exception& exception);
void logErrorJNI(const std::string& errorId, const std::string& message, const std::error_code& error);

// No bridge method exists for these.
void setSessionReportsOnCloseEnabledJNI(bool enabled);
void setSessionReportsOnPauseEnabledJNI(bool enabled);
void setBackgroundSessionEnabledJNI(bool enabled);
void setPushTokenJNI(const std::string& token);
