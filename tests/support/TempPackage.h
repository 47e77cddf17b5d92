#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "support/Jvm.h"
#include "support/TempDir.h"

namespace support {

// A temporary package: the engine's file utilities and the Java side's asset
// manager both read it as the app's packaged assets while the fixture lives;
// the built asset tree is restored afterwards.
class TempPackageTest : public JavaTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a packaged file (path relative to the package root).
    std::filesystem::path writeAsset(std::string_view relative, std::string_view contents) const {
        return package.write(relative, contents);
    }

    TempDir package;
};

// Points the Java side's asset manager at `root`.
void setJavaAssetRoot(JNIEnv* env, const std::string& root);

} // namespace support
