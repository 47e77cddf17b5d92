#pragma once

namespace zl {

// The store's in-app pop-up: there is none on this platform.
class AppStorePopUpManager {
public:
    static AppStorePopUpManager* shared();
    void openAppStoreInPopUp(int) {}

private:
    AppStorePopUpManager() = default;
};

} // namespace zl
