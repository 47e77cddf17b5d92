// The frame interpreter and renderer over arbitrary bytes: a playback core
// on headless GL opens the input and draws every frame it names.
#include "FuzzFile.h"

#include "QMAPlayer/KRT/KRTException.h"
#include "QMAPlayer/QMACore.h"
#include "QMAPlayer/QMAException.h"
#include "QMAPlayer/Render/QMAGLState.h"
#include "engine/HeadlessGLView.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The seek warning and GL error lines would flood the output.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    setenv("LP_NUM_THREADS", "0", 0);
    static engine::HeadlessGLView* view = engine::HeadlessGLView::create("fuzz", engine::Size(64, 64));
    if (view == nullptr) std::abort();
    view->retain();
    // Without the packaged shaders (no asset manager here) every draw still
    // runs through the interpreter, the draw buffer and the state cache.
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzzing::writeInput("frames.qma", data, size);
    QMA::GLState& gl = QMA::GL::get();
    gl.forgot();
    try {
        QMA::Core core(path, 1.f);
        core.setRenderCallbacks([&] { gl.forgot(); }, [&] { gl.returnState(QMA::GLState::GROUP_ALL); });
        const std::uint32_t last = core.getFramesCount();
        for (std::uint32_t p = 0; p <= last + 1 && p < 32; ++p) {
            try {
                core.seek(p);
            } catch (const QMA::Exception&) {
            } catch (const KRT::Exception&) {
            }
        }
    } catch (const QMA::Exception&) {
    } catch (const KRT::Exception&) {
    }
    gl.returnState(QMA::GLState::GROUP_ALL);
    return 0;
}
