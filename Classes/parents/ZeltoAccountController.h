#pragma once

#include <functional>

namespace zl {

// The parents' account controller.  So far it holds the go-to-menu callback
// and the start-up account sync that the framework calls; the children list,
// the profile chooser and the cached account document come with the
// parents' area.
class ZeltoAccountController {
public:
    using Callback = std::function<void()>;

    static void setGotoMenuCallback(const Callback& callback);
    // A copy; empty when none was set.
    [[nodiscard]] static Callback getGotoMenuCallback();

    // The profile-change check; the full sync then asks the account service
    // for the children list (request kind 1007), which needs the account client.
    static void reloadIfExistsSomeInstanceOnline();
    // A changed stored sign-in returns to the menu and becomes the last seen one.
    static void checkIfProfileChanged();

private:
    static Callback& gotoMenu();
};

} // namespace zl
