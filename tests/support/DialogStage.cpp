#include "support/DialogStage.h"

#include "core/BackKeyController.h"
#include "core/DataStorage.h"
#include "core/KeyController.h"
#include "engine/FileUtils.h"
#include "engine/Ref.h"
#include "engine/UserDefault.h"
#include "support/GLContext.h"
#include "support/Paths.h"
#include "ui/DialogManager.h"
#include "ui/GameplayTimer.h"

namespace support {

namespace {
void resetClock() {
    zl::GameplayTimer* timer = zl::GameplayTimer::getInstance();
    // The store is fresh, so today would count as a new day at the clock's
    // first look and reset the limit a test has set; in a fresh process the
    // clock's construction takes that look.
    (void)timer->newDay();
    timer->setTimer(true, zl::GameplayTimer::kDefaultTime);
    timer->stop();
    timer->setTimer(false, zl::GameplayTimer::kDefaultTime);
    timer->setDialogOpened(false);
}
} // namespace

void DialogStageTest::SetUp() {
    (void)glContext();  // pictures and labels need textures
    StageTest::SetUp();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setWritablePath(writableDir.withSlash());
    files->setSearchPaths({(assetDir() / "zlSD").string() + "/", (assetDir() / "SD").string() + "/"});
    engine::UserDefault::reload();
    zl::DataStorage::data.clear();
    resetClock();
    zl::DialogManager::getInstance()->closeAllDialogs();
}

void DialogStageTest::TearDown() {
    zl::DialogManager::getInstance()->closeAllDialogs();
    engine::AutoreleasePool::current().clear();
    StageTest::TearDown();
    resetClock();
    engine::UserDefault::reload();
    engine::FileUtils::getInstance()->reset();
    zl::DataStorage::data.clear();
}

void pressBack() { zl::BackKeyController::shared()->gotoBack(); }

void pressKey(int keyCode) { zl::KeyController::shared()->onClick(static_cast<engine::KeyCode>(keyCode)); }

} // namespace support
