/*
 * Hands out one static instance, built on first use; callers must not delete it.
 */
#include "platform/AppStorePopUpManager.h"

namespace zl {

AppStorePopUpManager* AppStorePopUpManager::shared() {
    static AppStorePopUpManager instance;
    return &instance;
}

} // namespace zl
