#include "parents/ZeltoAccountController.h"

#include <rapidjson/document.h>

#include "core/DataStorage.h"
#include "core/Shared.h"
#include "engine/Log.h"
#include "parents/AccountFileName.h"
#include "parents/AccountRequest.h"
#include "platform/NativeManager.h"

namespace zl {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters at..at+1 read as base 16 up to the first non-digit; a pair that
// starts with no digit, or lies past the end, reads 0.
std::uint32_t hexPair(const std::string& text, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 2 && i < text.size(); ++i) {
        const int digit = hexDigit(text[i]);
        if (digit < 0) break;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

std::string stringMember(const rapidjson::Value& object, const char* name) {
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && it->value.IsString()
               ? std::string(it->value.GetString(), it->value.GetStringLength())
               : std::string();
}

// The member, when present and not null.
const rapidjson::Value* present(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    const auto it = object.FindMember(name);
    return it != object.MemberEnd() && !it->value.IsNull() ? &it->value : nullptr;
}

} // namespace

std::string ZeltoAccountController::gtwStoreUrl = "https://play.google.com/store/search?q=Zelto&c=apps";

ZeltoAccountController::Callback& ZeltoAccountController::gotoMenu() {
    static Callback callback;
    return callback;
}

void ZeltoAccountController::setGotoMenuCallback(const Callback& callback) { gotoMenu() = callback; }

ZeltoAccountController::Callback ZeltoAccountController::getGotoMenuCallback() { return gotoMenu(); }

void ZeltoAccountController::reloadIfExistsSomeInstanceOnline() {
    checkIfProfileChanged();
    // A chooser on screen would refresh itself from the service here; the
    // branch comes with the chooser, which this game never shows.
    AccountRequest::create([](AccountRequest*, const std::string&, long) { checkIfProfileChanged(); },
                           AccountRequest::CHILDS_RELOAD);
}

void ZeltoAccountController::reloadIfExistsSomeInstance(bool) {
    // Only a chooser has children to rebuild.
}

void ZeltoAccountController::checkIfProfileChanged() {
    auto* bridge = NativeManager::shared();
    const std::string email = bridge->getLoginEmail();
    const std::string password = bridge->getLoginPassword();
    const std::string seenEmail = DataStorage::get<std::string>("profileLoginEmail", TempData, email);
    const std::string seenPassword = DataStorage::get<std::string>("profileLoginPassword", TempData, password);
    if (email != seenEmail || password != seenPassword) {
        engine::log("state changed");
        if (const Callback callback = getGotoMenuCallback()) callback();
        DataStorage::set<std::string>("profileLoginEmail", email, TempData);
        DataStorage::set<std::string>("profileLoginPassword", password, TempData);
    }
    const Kid selected = getKidStructForUUID(Shared::getSelectedProfileId());
    if (selected.uuid.empty() && AccountRequest::isLoggedIn() && Shared::getProfileNumberOfChilds() > 0) {
        engine::log("no selected child");
        if (const Callback callback = getGotoMenuCallback()) callback();
    }
}

Kid ZeltoAccountController::getKidStructForUUID(const std::string& uuid) {
    const std::string path = AccountFileName::dataFile(Shared::getLoginEmail());
    if (path.empty()) return {};
    const std::string text = AccountRequest::getFromFile(path);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    if (document.HasParseError() || !document.IsObject()) return {};
    const auto children = document.FindMember("children");
    if (children == document.MemberEnd() || !children->value.IsArray()) return {};
    for (const auto& child : children->value.GetArray()) {
        if (!child.IsObject()) continue;
        const auto id = child.FindMember("uuid");
        if (id == child.MemberEnd() || !id->value.IsString()) continue;
        if (std::string(id->value.GetString(), id->value.GetStringLength()) == uuid)
            return getKidStructFromJson(child, false);
    }
    return {};
}

Kid ZeltoAccountController::getKidStructFromJson(const rapidjson::Value& child, bool savePoints) {
    Kid kid;
    if (!child.IsObject()) return kid;
    kid.uuid = stringMember(child, "uuid");
    kid.name = stringMember(child, "name");
    if (savePoints) {
        const auto points = child.FindMember("points");
        if (points != child.MemberEnd() && points->value.IsInt()) Shared::setPointsForUUID(points->value.GetInt(), kid.uuid);
    }
    const auto color = child.FindMember("color");
    kid.color = color != child.MemberEnd() && color->value.IsString()
                    ? stringColorToUint32(std::string(color->value.GetString(), color->value.GetStringLength()))
                    : 0xFF00FFFFu;
    kid.points = Shared::getPointsForUUID(kid.uuid);
    if (const rapidjson::Value* avatar = present(child, "avatar")) {
        const rapidjson::Value* instances = present(*avatar, "instances");
        const rapidjson::Value* size = instances ? present(*instances, "280x280") : nullptr;
        const rapidjson::Value* url = size ? present(*size, "url") : nullptr;
        if (url && url->IsString()) kid.avatarUrl.assign(url->GetString(), url->GetStringLength());
    } else {
        const auto avatarId = child.FindMember("avatarId");
        if (avatarId != child.MemberEnd() && avatarId->value.IsInt()) kid.avatarId = avatarId->value.GetInt();
    }
    kid.birthDay = stringMember(child, "birthDay");
    kid.gender = stringMember(child, "gender");
    return kid;
}

std::uint32_t ZeltoAccountController::stringColorToUint32(const std::string& text) {
    const std::uint32_t red = hexPair(text, 0);
    const std::uint32_t green = hexPair(text, 2);
    const std::uint32_t blue = hexPair(text, 4);
    return 0xFF000000u | blue << 16 | green << 8 | red;
}

void ZeltoAccountController::invalidateData() {
    // Only a chooser keeps a fingerprint to forget.
}

std::string ZeltoAccountController::getDataHash() { return {}; }

bool ZeltoAccountController::hasGtw() { return NativeManager::shared()->canOpenUrl(kGtwScheme); }

void ZeltoAccountController::openGtw(const std::string& path) {
    if (hasGtw()) {
        NativeManager::shared()->openUrl(kGtwScheme + path);
    } else {
        NativeManager::shared()->openUrl(gtwStoreUrl);
    }
}

} // namespace zl
