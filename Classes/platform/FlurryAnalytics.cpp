#include "platform/FlurryAnalytics.h"

#include "engine/Boxed.h"
#include "engine/Log.h"

namespace {

engine::BoxedDictionary* oneEntry(const std::string& key, const std::string& value) {
    auto* parameters = engine::BoxedDictionary::create();
    parameters->setObject(engine::BoxedString::create(value), key);
    return parameters;
}

} // namespace

void FlurryAnalytics::logEvent(const std::string&) {}
void FlurryAnalytics::logEvent(const std::string&, bool) {}
void FlurryAnalytics::logEvent(const std::string&, engine::BoxedDictionary*) {}
void FlurryAnalytics::logEvent(const std::string&, engine::BoxedDictionary*, bool) {}

void FlurryAnalytics::logEvent(const std::string& event, const std::string& key, const std::string& value,
                               bool timed) {
    if (timed)
        logEvent(event, oneEntry(key, value), true);
    else
        logEvent(event, oneEntry(key, value));
}

void FlurryAnalytics::endTimedEvent(const std::string&) {}
void FlurryAnalytics::endTimedEvent(const std::string&, engine::BoxedDictionary*) {}

void FlurryAnalytics::endTimedEvent(const std::string& event, const std::string& key, const std::string& value) {
    endTimedEvent(event, oneEntry(key, value));
}

void FlurryAnalytics::startSession(const std::string&) {}
void FlurryAnalytics::startSession(const std::string&, engine::BoxedDictionary*) {}
void FlurryAnalytics::startSession(const std::string&, const std::string&) {}
void FlurryAnalytics::startSession(const std::string&, const std::string&, engine::BoxedDictionary*) {}

void FlurryAnalytics::logError(const std::string&, const std::string&, const std::exception&) {}
void FlurryAnalytics::logError(const std::string&, const std::string&, const std::error_code&) {}

void FlurryAnalytics::setAppVersion(const std::string&) {}
void FlurryAnalytics::setShowErrorInLogEnabled(bool) {}
void FlurryAnalytics::setDebugLogEnabled(bool) {}
void FlurryAnalytics::setLogLevel(int) {}
void FlurryAnalytics::setSessionContinueSeconds(int) {}
void FlurryAnalytics::setSecureTransportEnabled(bool) {}
void FlurryAnalytics::setCrashReportingEnabled(bool) {}
void FlurryAnalytics::pauseBackgroundSession() {}
void FlurryAnalytics::setUserID(const std::string&) {}
void FlurryAnalytics::setAge(int) {}
void FlurryAnalytics::setGender(const std::string&) {}
void FlurryAnalytics::setLatitude(double, double, float, float) {}
void FlurryAnalytics::setSessionReportsOnCloseEnabled(bool) {}
void FlurryAnalytics::setSessionReportsOnPauseEnabled(bool) {}
void FlurryAnalytics::setBackgroundSessionEnabled(bool) {}
void FlurryAnalytics::setEventLoggingEnabled(bool) {}
void FlurryAnalytics::setPushToken(const std::string&) {}

std::string FlurryAnalytics::getFlurryAgentVersion() { return {}; }

void FlurryAnalytics::debugPrintParameters(engine::BoxedDictionary* parameters) {
    if (!parameters) {
        engine::log("Flurry::debugPrintParameters: NULL");
        return;
    }
    for (const auto& [key, value] : parameters->items()) {
        std::string text;
        if (const auto* string = dynamic_cast<const engine::BoxedString*>(value))
            text = string->getString();
        else if (const auto* integer = dynamic_cast<const engine::BoxedInteger*>(value))
            text = std::to_string(integer->getValue());
        engine::log("Flurry::debugPrintParameters: \"%s\" -> \"%s\"", key.c_str(), text.c_str());
    }
}
