// The desktop launcher: plays the role of the app's activity and the engine's
// platform layer.  It starts the JVM with the bridge jar, loads the game
// library, calls its native entry, asks the application object for its GL
// context attributes, creates the GL view (a window, or offscreen with
// --headless), launches, and runs the main loop at 60 frames a second.
#include <dlfcn.h>
#include <jni.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "JavaSide.h"
#include "Options.h"
#include "Script.h"
#include "android/LogCapture.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HeadlessGLView.h"
#include "engine/JniHelper.h"
#include "engine/Log.h"
#include "engine/PNGCodec.h"
#include "engine/SDLGLView.h"
#include "sound/Types.h"

namespace {

// The symbol the engine calls when the game library starts.
constexpr const char* kNativeEntry = "egg_native_init";
constexpr float kFrame = 1.0f / 60.0f;

// Every log line of the run (engine log and Android log), for the script's
// expectations; the engine's lines still reach standard error.
class LogWatch {
public:
    LogWatch() {
        engine::setLogSink([this](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::lock_guard lock(mutex_);
            engine_.emplace_back(line);
        });
    }
    ~LogWatch() { engine::setLogSink({}); }

    std::vector<std::string> lines() {
        std::vector<std::string> all;
        {
            std::lock_guard lock(mutex_);
            all = engine_;
        }
        for (auto& line : android_.lines()) all.push_back(line);
        return all;
    }

private:
    std::mutex mutex_;
    std::vector<std::string> engine_;
    android::LogCapture android_;
};

int fatal(const std::string& message, int code = 1) {
    std::fprintf(stderr, "launcher: %s\n", message.c_str());
    return code;
}

bool screenshot(engine::GLView* view, const std::string& path, std::string& error) {
    auto* headless = dynamic_cast<engine::HeadlessGLView*>(view);
    if (!headless) {
        error = "screenshots need the headless view";
        return false;
    }
    const auto pixels = headless->readPixels();
    const auto size = view->getFrameSize();
    return engine::png::writeFile(path, pixels.data(), static_cast<int>(size.width), static_cast<int>(size.height), 4,
                                  &error);
}

class Runner {
public:
    Runner(engine::GLView* view, LogWatch& log) : view_(view), log_(log) {}

    // One frame on the fixed clock.
    void frame() {
        engine::Clock::advance(kFrame);
        engine::JniHelper::runJavaTasks();
        engine::Director::getInstance()->mainLoop(kFrame);
    }

    bool ended() const { return view_->isEnded(); }

    // Runs a script; false (with a message naming the line) on the first failure.
    bool run(const host::Script& script, const std::string& out, std::string& error) {
        for (const host::Step& step : script.steps) {
            if (!perform(step, out, error)) {
                error = "script line " + std::to_string(step.line) + ": " + error;
                return false;
            }
            if (!checkFailOn(script, error)) return false;
            if (ended()) return true;
        }
        return true;
    }

    bool checkFailOn(const host::Script& script, std::string& error) {
        if (script.failOn.empty()) return true;
        const auto lines = log_.lines();
        for (; checked_ < lines.size(); ++checked_)
            for (const auto& [text, pattern] : script.failOn)
                if (std::regex_search(lines[checked_], pattern)) {
                    error = "log line matches fail-on '" + text + "': " + lines[checked_];
                    return false;
                }
        return true;
    }

private:
    bool perform(const host::Step& step, const std::string& out, std::string& error) {
        using Kind = host::Step::Kind;
        auto* app = engine::Application::getInstance();
        switch (step.kind) {
        case Kind::Wait:
            for (int i = 0; i < step.frames && !ended(); ++i) frame();
            return true;
        case Kind::Tap:
            view_->touchBegan(1, step.points[0], step.points[1]);
            frame();
            view_->touchEnded(1, step.points[0], step.points[1]);
            frame();
            return true;
        case Kind::Drag:
            view_->touchBegan(1, step.points[0], step.points[1]);
            frame();
            for (size_t i = 2; i < step.points.size(); i += 2) {
                view_->touchMoved(1, step.points[i], step.points[i + 1]);
                frame();
            }
            view_->touchEnded(1, step.points[step.points.size() - 2], step.points.back());
            frame();
            return true;
        case Kind::Down:
            view_->touchBegan(1, step.points[0], step.points[1]);
            frame();
            return true;
        case Kind::Up:
            view_->touchEnded(1, step.points[0], step.points[1]);
            frame();
            return true;
        case Kind::Key:
            view_->handleKeyPressed(step.keyCode);
            view_->handleKeyReleased(step.keyCode);
            frame();
            return true;
        case Kind::Background:
            if (app) app->enterBackground();
            frame();
            return true;
        case Kind::Foreground:
            if (app) app->enterForeground();
            frame();
            return true;
        case Kind::Screenshot: {
            std::filesystem::create_directories(out);
            const std::string path = (std::filesystem::path(out) / (step.text + ".png")).string();
            if (!screenshot(view_, path, error)) return false;
            std::printf("launcher: screenshot %s\n", path.c_str());
            return true;
        }
        case Kind::ExpectLog:
            for (const auto& line : log_.lines())
                if (line.find(step.text) != std::string::npos) return true;
            error = "no log line contains '" + step.text + "'";
            return false;
        }
        return true;
    }

    engine::GLView* view_;
    LogWatch& log_;
    size_t checked_ = 0;
};

// A fresh writable folder is the run's own and goes with it.
struct FreshFolder {
    std::string path;
    ~FreshFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

std::string freshWritableFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "eggpaint-fresh-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern + "/";
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto parsed = host::Options::parse(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "%s%s", error.c_str(), error.back() == '\n' ? "" : "\n");
        return 2;
    }
    const host::Options& options = *parsed;
    std::optional<host::Script> script;
    if (!options.script.empty()) {
        script = host::Script::load(options.script, error);
        if (!script) return fatal(error, 2);
    }

    const std::string assets = options.assets.empty() ? EGG_DEFAULT_ASSET_DIR : options.assets;
    const std::string library = options.library.empty() ? EGG_NATIVE_LIBRARY : options.library;
    std::string writable = options.writable;
    FreshFolder fresh;
    if (options.fresh) {
        writable = freshWritableFolder();
        if (writable.empty()) return fatal("cannot create a fresh writable folder");
        fresh.path = writable;
        std::printf("launcher: fresh writable folder %s (removed at exit)\n", writable.c_str());
    }

    LogWatch log;
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(assets);
    if (!writable.empty()) files->setWritablePath(writable);
    engine::Device::setDPI(options.dpi);
    engine::Device::setLanguageCode(options.language.empty() ? "en" : options.language);
    if (options.headless) engine::Clock::setManual(engine::Clock::nowMicroseconds());
    sound::settings().assetRoot = assets;
    sound::settings().nullOutput = options.headless;
    sound::settings().clock = [] { return engine::Clock::nowSeconds(); };

    JNIEnv* env = host::JavaSide::start(EGG_JAVA_JAR, assets, library, error);
    if (!env) return fatal(error);
    host::JavaSide::setDeviceFact(env, "frameWidth", std::to_string(options.frameWidth));
    host::JavaSide::setDeviceFact(env, "frameHeight", std::to_string(options.frameHeight));
    host::JavaSide::setDeviceFact(env, "dpi", std::to_string(options.dpi));
    host::JavaSide::setDeviceFact(env, "language", options.language.empty() ? "en" : options.language);
    host::JavaSide::setDeviceFact(env, "testEnv", options.testEnvironment ? "true" : "false");
    for (int flag : options.debugFlags) host::JavaSide::setDeviceFact(env, "flag" + std::to_string(flag), "true");
    if (!options.debugLanguage.empty()) {
        host::JavaSide::setDeviceFact(env, "languageOn", "true");
        host::JavaSide::setDeviceFact(env, "languageDisplay", options.debugLanguage);
    }

    // The game library is loaded already (by the Java side); find its entry.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    auto* entry = handle ? reinterpret_cast<void (*)(JNIEnv*)>(dlsym(handle, kNativeEntry)) : nullptr;
    if (!entry) return fatal(std::string("the game library has no native entry ") + kNativeEntry);
    entry(env);
    engine::Application* app = engine::Application::getInstance();
    if (!app) return fatal("the native entry made no application object");
    app->initGLContextAttrs();

    const engine::Size frame(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    engine::GLView* view = nullptr;
    if (options.headless) {
        view = engine::HeadlessGLView::create("My Game", frame);
        if (!view) return fatal("no headless GL context (is Mesa's EGL installed?)");
    } else {
        // A window of the device's shape that fits the screen.
        engine::Size window = frame;
        if (options.windowWidth > 0) {
            window = engine::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
        } else {
            const float scale = std::min(1.0f, std::min(1280.0f / frame.width, 800.0f / frame.height));
            window = engine::Size(frame.width * scale, frame.height * scale);
        }
        view = engine::SDLGLView::create("My Game", window);
        if (!view) return fatal("no display for a window; run with --headless", 3);
    }
    view->setDPI(options.dpi);
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    app->applicationDidFinishLaunching();

    Runner runner(view, log);
    if (options.headless) {
        if (script) {
            if (!runner.run(*script, options.out, error)) return fatal(error);
            if (!runner.checkFailOn(*script, error)) return fatal(error);
        } else {
            const auto frames = static_cast<long>(options.seconds * 60.0);
            for (long i = 0; i < frames && !runner.ended(); ++i) runner.frame();
        }
        std::printf("launcher: done\n");
        return 0;
    }

    // Windowed: real time, one frame every 1/60 s.
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    auto last = next;
    while (!view->isEnded()) {
        view->pollEvents();
        const auto now = clock::now();
        const float dt = std::min(0.25f, std::chrono::duration<float>(now - last).count());
        last = now;
        engine::JniHelper::runJavaTasks();
        director->mainLoop(dt);
        next += std::chrono::microseconds(16667);
        if (next > clock::now()) std::this_thread::sleep_until(next);
        else next = clock::now();
    }
    return 0;
}
