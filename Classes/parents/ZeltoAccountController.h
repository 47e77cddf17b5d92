#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <rapidjson/fwd.h>

#include "parents/Kid.h"

namespace zl {

// The parents' account controller.  As an object it is the child-profile
// chooser, which this game never shows, so only its static side lives here:
// the go-to-menu callback, the start-up account sync, the cached account
// document ("<writable>/<login e-mail>.dat", the last children list the
// account service gave) and the gateway app.  Main thread only.
class ZeltoAccountController {
public:
    using Callback = std::function<void()>;

    // The gateway app's page in the store, opened when the app is missing.
    static std::string gtwStoreUrl;
    static constexpr const char* kGtwScheme = "radurevavadoz://";

    static void setGotoMenuCallback(const Callback& callback);
    // A copy; empty when none was set.
    [[nodiscard]] static Callback getGotoMenuCallback();

    // Start-up: the profile-change check, then the children list is fetched
    // again (request kind 1007) and checked once more when it has answered.
    static void reloadIfExistsSomeInstanceOnline();
    // Rebuilds a chooser's children; nothing without a chooser.
    static void reloadIfExistsSomeInstance(bool animated);
    // A stored sign-in that changed behind the game's back returns to the
    // menu once and becomes the last seen one.
    static void checkIfProfileChanged();

    // The child with this uuid in the cached account document (the first one
    // when it occurs twice), or an empty record.
    [[nodiscard]] static Kid getKidStructForUUID(const std::string& uuid);
    // One child object of the document; with savePoints its "points" are
    // stored for its uuid first.
    [[nodiscard]] static Kid getKidStructFromJson(const rapidjson::Value& child, bool savePoints);
    // "RRGGBB" to alpha 255, blue, green, red; see the definition for
    // texts that are not six hexadecimal digits.
    [[nodiscard]] static std::uint32_t stringColorToUint32(const std::string& text);

    // A chooser's content fingerprint; without a chooser there is none.
    static void invalidateData();
    [[nodiscard]] static std::string getDataHash();

    // Whether the maker's gateway app is installed.
    [[nodiscard]] static bool hasGtw();
    // Opens the gateway app at `path`, or its store page when it is missing.
    static void openGtw(const std::string& path);

private:
    static Callback& gotoMenu();
};

} // namespace zl
