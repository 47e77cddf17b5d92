#pragma once

#include "support/EngineStage.h"
#include "support/TempDir.h"

namespace support {

// A running stage (with a current GL context and the packaged pictures and
// fonts) with an empty persistent store in a temporary writable
// folder, the dialog stack forgotten and the play-time clock inactive with
// a full default limit.
class DialogStageTest : public StageTest {
protected:
    void SetUp() override;
    void TearDown() override;

    TempDir writableDir;
};

// Back key and remote keys as the key dispatchers deliver them.
void pressBack();
void pressKey(int keyCode);

} // namespace support
