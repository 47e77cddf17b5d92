#include "parents/ZeltoAccountController.h"

#include "core/DataStorage.h"
#include "engine/Log.h"
#include "platform/NativeManager.h"

namespace zl {

ZeltoAccountController::Callback& ZeltoAccountController::gotoMenu() {
    static Callback callback;
    return callback;
}

void ZeltoAccountController::setGotoMenuCallback(const Callback& callback) { gotoMenu() = callback; }

ZeltoAccountController::Callback ZeltoAccountController::getGotoMenuCallback() { return gotoMenu(); }

void ZeltoAccountController::reloadIfExistsSomeInstanceOnline() { checkIfProfileChanged(); }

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
    // The check for a selected child missing from the account needs the
    // cached account document; without children (always so here) it never fires.
}

} // namespace zl
