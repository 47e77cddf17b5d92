// The GLP shader-file reader over arbitrary bytes, as a packaged file.
#include "FuzzFile.h"

#include "engine/FileUtils.h"
#include "ui/GLPDo.h"

#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reader opens packaged names as plain files first: with the scratch
    // folder as both package and working folder no Java side is needed.
    engine::FileUtils::getInstance()->setPackageRoot(fuzzing::scratchDir().string());
    std::filesystem::current_path(fuzzing::scratchDir());
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::writeInput("input.glp", data, size);
    GLPDo glp;
    if (glp.open("input.glp")) {
        (void)glp.getUniform("u_mvp");
        (void)glp.getAttribute("a_position");
    }
    return 0;
}
