#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace engine {
class BoxedDictionary;
}

// Shaped after the Flurry client; on this platform no event leaves the
// process, so every operation accepts its arguments and does nothing.
class FlurryAnalytics {
public:
    static void logEvent(const std::string& event);
    static void logEvent(const std::string& event, bool timed);
    static void logEvent(const std::string& event, engine::BoxedDictionary* parameters);
    static void logEvent(const std::string& event, engine::BoxedDictionary* parameters, bool timed);
    // One-entry dictionary; the flag picks the timed or the plain form.
    static void logEvent(const std::string& event, const std::string& key, const std::string& value, bool timed);

    static void endTimedEvent(const std::string& event);
    static void endTimedEvent(const std::string& event, engine::BoxedDictionary* parameters);
    static void endTimedEvent(const std::string& event, const std::string& key, const std::string& value);

    static void startSession(const std::string& apiKey);
    static void startSession(const std::string& apiKey, engine::BoxedDictionary* options);
    static void startSession(const std::string& apiKey, const std::string& second);
    static void startSession(const std::string& apiKey, const std::string& second, engine::BoxedDictionary* options);

    static void logError(const std::string& errorId, const std::string& message, const std::exception& exception);
    static void logError(const std::string& errorId, const std::string& message, const std::error_code& error);

    static void setAppVersion(const std::string& version);
    static void setShowErrorInLogEnabled(bool enabled);
    static void setDebugLogEnabled(bool enabled);
    static void setLogLevel(int level);
    static void setSessionContinueSeconds(int seconds);
    static void setSecureTransportEnabled(bool enabled);
    static void setCrashReportingEnabled(bool enabled);
    static void pauseBackgroundSession();
    static void setUserID(const std::string& userId);
    static void setAge(int age);
    static void setGender(const std::string& gender);
    static void setLatitude(double latitude, double longitude, float horizontalAccuracy, float verticalAccuracy);
    static void setSessionReportsOnCloseEnabled(bool enabled);
    static void setSessionReportsOnPauseEnabled(bool enabled);
    static void setBackgroundSessionEnabled(bool enabled);
    static void setEventLoggingEnabled(bool enabled);
    static void setPushToken(const std::string& token);

    [[nodiscard]] static std::string getFlurryAgentVersion();

    // One engine log line per entry, for debugging callers.
    static void debugPrintParameters(engine::BoxedDictionary* parameters);
};
