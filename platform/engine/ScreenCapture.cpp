/*
 * Saves a drawn frame as PNG in two stages. captureScreen resolves the path and posts a closure to
 * the main thread, which queues a render command; that command reads the framebuffer, writes the
 * file and reports through the callback.
 */
#include "engine/ScreenCapture.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HeadlessGLContext.h"
#include "engine/Log.h"
#include "engine/PNGCodec.h"
#include "engine/Renderer.h"

#include <cfloat>
#include <cmath>
#include <memory>

namespace engine::utils {
namespace {

// Runs after every other command of the frame, then deletes itself.
class CaptureCommand : public CustomCommand {
public:
    CaptureCommand(std::function<void(bool, const std::string&)> callback, std::string path)
        : callback_(std::move(callback)), path_(std::move(path)) {
        init(FLT_MAX);
        func = [this] { capture(); };
    }

private:
    void capture() {
        // Takes ownership first, so the command is freed on every way out, a failed capture
        // included.
        std::unique_ptr<CaptureCommand> self(this);
        GLView* view = Director::getInstance()->getOpenGLView();
        bool ok = false;
        if (view && view->isOpenGLReady()) {
            // Rounded rather than truncated, so a size of 719.99 gives 720 pixels and not 719.
            const int w = static_cast<int>(std::lround(view->getFrameSize().width));
            const int h = static_cast<int>(std::lround(view->getFrameSize().height));
            const auto pixels = readFramebufferTopDown(0, 0, w, h);
            // An empty read counts as a failure, and && keeps the writer from being called without
            // pixels.
            ok = !pixels.empty() && png::writeFile(path_, pixels.data(), w, h, 4);
        }
        if (!ok) log("captureScreen: cannot write \"%s\"", path_.c_str());
        // Failure is reported too, with the path that was tried; an empty callback is skipped.
        if (callback_) callback_(ok, path_);
    }

    std::function<void(bool, const std::string&)> callback_;
    std::string path_;
};

} // namespace

void captureScreen(std::function<void(bool, const std::string&)> afterCaptured, const std::string& filename) {
    std::string path =
        FileUtils::isAbsolutePath(filename) ? filename : FileUtils::getInstance()->getWritablePath() + filename;
    // Queued at the start of the next frame, so it sees that frame whole.
    Director::getInstance()->runOnMainThread([callback = std::move(afterCaptured), path = std::move(path)]() mutable {
        Director::getInstance()->getRenderer()->addCommand(new CaptureCommand(std::move(callback), std::move(path)));
    });
}

} // namespace engine::utils
