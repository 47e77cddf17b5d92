// The desktop launcher: plays the role of the app's activity and the engine's
// platform layer.  It starts the JVM with the bridge jar, loads the game
// library, calls its native entry, asks the application object for its GL
// context attributes, creates the GL view (a window, or offscreen with
// --headless), launches, and runs the main loop at 60 frames a second.
#include <dlfcn.h>
#include <jni.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "FolderCheck.h"
#include "FreshFolder.h"
#include "JavaSide.h"
#include "Options.h"
#include "Script.h"
#include "StopSignals.h"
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
#include "engine/SDLWindow.h"
#include "engine/UserDefault.h"
#include "parents/AccountRequest.h"
#include "platform/NativeManager.h"
#include "net/Updater.h"
#include "sound/Types.h"
#include "ui/ParentalLock.h"

namespace {

// Wall time moved by the script's clock steps. No frame runs across such a
// jump, so no sound plays through it either: the mixer's clock leaves it out
// (it would otherwise mix a whole day of audio at the next frame).
double& clockSkipped() {
    static double seconds = 0;
    return seconds;
}

// The symbol the engine calls when the game library starts.
constexpr const char* kNativeEntry = "egg_native_init";
constexpr float kFrame = 1.0f / 60.0f;

// Every log line of the run (engine log and Android log), for the script's
// expectations; the engine's lines still reach standard error.
class LogWatch {
public:
    // A place in the two logs: the lines written before it.
    struct Mark {
        size_t engine = 0;
        size_t android = 0;
    };

    LogWatch() {
        engine::setLogSink([this](std::string_view line) {
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            std::lock_guard lock(mutex_);
            engine_.emplace_back(line);
        });
    }
    ~LogWatch() { engine::setLogSink({}); }

    [[nodiscard]] Mark end() {
        std::lock_guard lock(mutex_);
        return {engine_.size(), android_.lines().size()};
    }

    // The first line after `from` for which `match` holds, or null; `from`
    // moves past every line looked at.  Only new lines are visited, so a long
    // run's checks stay cheap.
    template <class Match>
    std::optional<std::string> find(Mark& from, Match match) {
        {
            std::lock_guard lock(mutex_);
            for (; from.engine < engine_.size(); ++from.engine)
                if (match(engine_[from.engine])) return engine_[from.engine++];
        }
        const auto android = android_.lines();
        for (; from.android < android.size(); ++from.android)
            if (match(android[from.android])) return android[from.android++];
        return std::nullopt;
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

    // One frame on the fixed clock: the director's mainLoop moves the manual
    // clock by the frame, then the Java answers due by the new time arrive.
    void frame() {
        engine::Director::getInstance()->mainLoop(kFrame);
        engine::JniHelper::runJavaTasks();
    }

    bool ended() const { return view_->isEnded() || host::StopSignals::requested() != 0; }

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
        std::string which;
        const auto line = log_.find(checked_, [&](const std::string& text) {
            for (const auto& [source, pattern] : script.failOn)
                if (std::regex_search(text, pattern)) {
                    which = source;
                    return true;
                }
            return false;
        });
        if (!line) return true;
        error = "log line matches fail-on '" + which + "': " + *line;
        return false;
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
            // The release's consequences (an egg check runs on the next tick)
            // fall into the next step's frames, where a wait-log sees them.
            view_->touchEnded(1, step.points[step.points.size() - 2], step.points.back());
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
            if (!host::FolderCheck::canCreate(out, error)) {
                error = "cannot create the screenshot folder " + out + ": " + error;
                return false;
            }
            const std::string path = (std::filesystem::path(out) / (step.text + ".png")).string();
            if (!screenshot(view_, path, error)) return false;
            std::printf("launcher: screenshot %s\n", path.c_str());
            return true;
        }
        case Kind::ExpectLog: {
            LogWatch::Mark from;
            if (log_.find(from, [&](const std::string& line) { return line.find(step.text) != std::string::npos; }))
                return true;
            error = "no log line contains '" + step.text + "'";
            return false;
        }
        case Kind::WaitLog: {
            LogWatch::Mark from = log_.end();
            auto seen = [&] {
                return log_.find(from, [&](const std::string& line) { return line.find(step.text) != std::string::npos; })
                    .has_value();
            };
            for (int i = 0; i < step.frames && !ended(); ++i) {
                frame();
                if (seen()) return true;
            }
            if (ended()) return true;
            error = "no log line containing '" + step.text + "' within " + std::to_string(step.frames) + " frames";
            return false;
        }
        case Kind::ExpectStore:
        case Kind::ExpectStoreAtMost:
        case Kind::ExpectStoreAtLeast:
            return checkStore(step, error);
        case Kind::Clock:
            engine::Clock::advance(step.seconds);
            clockSkipped() += step.seconds;
            return true;
        case Kind::ExpectRunning: {
            auto* director = engine::Director::getInstance();
            if (director->isPaused()) {
                error = "the director is paused";
                return false;
            }
            if (director->isMainSchedulerPaused()) {
                error = "the main scheduler is set aside (paused)";
                return false;
            }
            return true;
        }
        }
        return true;
    }

    static bool checkStore(const host::Step& step, std::string& error) {
        auto* store = engine::UserDefault::getInstance();
        // Two different defaults tell a missing key from any stored text.
        const std::string value = store->getStringForKey(step.key, "\x01missing");
        const bool absent = value == "\x01missing" && store->getStringForKey(step.key, "\x02missing") == "\x02missing";
        if (step.kind == host::Step::Kind::ExpectStore) {
            if (step.absent) {
                if (absent) return true;
                error = "the store holds " + step.key + " = '" + value + "', expected none";
                return false;
            }
            if (absent) {
                error = "the store holds no " + step.key + ", expected '" + step.text + "'";
                return false;
            }
            if (value == step.text) return true;
            error = "the store holds " + step.key + " = '" + value + "', expected '" + step.text + "'";
            return false;
        }
        const bool atMost = step.kind == host::Step::Kind::ExpectStoreAtMost;
        const std::string wanted = std::string(atMost ? "at most " : "at least ") + std::to_string(step.bound);
        long long number = 0;
        size_t used = 0;
        bool parsed = false;
        if (!absent) {
            try {
                number = std::stoll(value, &used, 10);
                parsed = used == value.size();
            } catch (...) {
                parsed = false;
            }
        }
        if (!parsed) {
            error = absent ? "the store holds no " + step.key + ", expected " + wanted
                           : "the store's " + step.key + " = '" + value + "' is not a whole number";
            return false;
        }
        if (atMost ? number <= step.bound : number >= step.bound) return true;
        error = "the store holds " + step.key + " = " + value + ", expected " + wanted;
        return false;
    }

    engine::GLView* view_;
    LogWatch& log_;
    LogWatch::Mark checked_;
};

bool hasScreenshots(const host::Script& script) {
    for (const host::Step& step : script.steps)
        if (step.kind == host::Step::Kind::Screenshot) return true;
    return false;
}

// The window's size: the device's frame scaled down, keeping its shape, to
// fit the usable part of the screen (or --window as given).
engine::Size windowSize(const host::Options& options, const engine::Size& frame, int screenWidth, int screenHeight) {
    if (options.windowWidth > 0)
        return {static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight)};
    const float scale = std::min({1.0f, static_cast<float>(screenWidth) / frame.width,
                                  static_cast<float>(screenHeight) / frame.height});
    return {std::floor(frame.width * scale), std::floor(frame.height * scale)};
}

// The game's name from its info file, for the window's title.
std::string gameName() {
    const engine::ValueMap info = engine::FileUtils::getInstance()->getValueMapFromFile("ZeltoInfo.plist");
    const auto it = info.find("GameName");
    const std::string name = it == info.end() ? std::string() : it->second.asString();
    return name.empty() ? "eggpaint" : name;
}

int stopped(int signal) {
    std::printf("launcher: stopped by %s\n", host::StopSignals::name(signal));
    return 128 + signal;
}

} // namespace

int main(int argc, char** argv) {
    // The launcher's lines keep their place among the game's log lines when
    // both go to one file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::string error;
    const auto parsed = host::Options::parse(argc, argv, error);
    if (!parsed) return fatal(error, 2);
    const host::Options& options = *parsed;
    if (options.help) {
        std::fputs(host::Options::usage(), stdout);
        return 0;
    }
    std::optional<host::Script> script;
    if (!options.script.empty()) {
        script = host::Script::load(options.script, error);
        if (!script) return fatal(error, 2);
        if (hasScreenshots(*script) && !host::FolderCheck::canCreate(options.out, error))
            return fatal("cannot create the screenshot folder " + options.out + ": " + error, 2);
    }

    const std::string assets = options.assets.empty() ? EGG_DEFAULT_ASSET_DIR : options.assets;
    // The Java side loads the library by an absolute path.
    std::error_code ec;
    const std::string library =
        options.library.empty() ? EGG_NATIVE_LIBRARY : std::filesystem::absolute(options.library, ec).string();

    // A window nobody sees would run until killed: without a display, end now.
    int screenWidth = 0, screenHeight = 0;
    if (!options.headless && !engine::SDLWindow::usableDisplaySize(screenWidth, screenHeight))
        return fatal("no display for a window; run with --headless", 3);

    const host::StopSignals stopSignals;
    host::FreshFolder::removeStale();
    host::FreshFolder fresh;
    std::string writable = options.writable;
    if (options.fresh) {
        if (!fresh.create(error)) return fatal(error);
        writable = fresh.path();
        std::printf("launcher: fresh writable folder %s (removed at exit)\n", writable.c_str());
    }
    auto* files = engine::FileUtils::getInstance();
    files->setPackageRoot(assets);
    // Production and development alike, whichever the debug flag picks.
    if (!options.assetService.empty()) zl::Updater::setBaseUrls(options.assetService, options.assetService);
    if (!writable.empty()) files->setWritablePath(writable);
    const std::string data = writable.empty() ? files->getWritablePath() : writable;
    if (!host::FolderCheck::canHoldData(data, error))
        return fatal("the writable folder " + data + " cannot hold the game's data: " + error, 2);

    if (!options.store.empty()) {
        // Read by start-up as the phone's own store would be.
        auto* store = engine::UserDefault::getInstance();
        for (const auto& [key, value] : options.store) store->setStringForKey(key, value);
        if (!store->flush()) return fatal("cannot write the stored values into " + data, 2);
    }

    LogWatch log;
    engine::Device::setDPI(options.dpi);
    engine::Device::setLanguageCode(options.language.empty() ? "en" : options.language);
    if (options.headless) engine::Clock::setManual(engine::Clock::nowMicroseconds());
    sound::settings().assetRoot = assets;
    sound::settings().nullOutput = options.headless;
    sound::settings().clock = [] { return engine::Clock::nowSeconds() - clockSkipped(); };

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

    const std::string title = gameName();
    const engine::Size frame(static_cast<float>(options.frameWidth), static_cast<float>(options.frameHeight));
    engine::GLView* view = nullptr;
    if (options.headless) {
        view = engine::HeadlessGLView::create(title, frame, error);
        if (!view && error.rfind("the frame ", 0) == 0) return fatal(error, 2);
        if (!view) return fatal("no headless GL context (is Mesa's EGL installed?): " + error);
    } else {
        view = engine::SDLGLView::create(title, windowSize(options, frame, screenWidth, screenHeight));
        if (!view) return fatal("no display for a window; run with --headless", 3);
    }
    view->setDPI(options.dpi);
    auto* director = engine::Director::getInstance();
    director->setOpenGLView(view);
    if (!options.accountService.empty()) zl::AccountRequest::api = options.accountService;
    if (!options.gateRandom.empty()) zl::ParentalLock::randomSource = options.gateRandom;
    if (!options.accountEmail.empty() && !options.accountPassword.empty()) {
        // Stored sealed, as a sign-in on the phone would; never logged.
        auto* bridge = zl::NativeManager::shared();
        if (!bridge->setLoginEmail(options.accountEmail) || !bridge->setLoginPassword(options.accountPassword))
            return fatal("cannot store the parent's sign-in in the writable folder");
        std::printf("launcher: a parent is signed in for this run\n");
    }
    app->applicationDidFinishLaunching();

    Runner runner(view, log);
    if (options.headless) {
        if (script) {
            if (!runner.run(*script, options.out, error)) return fatal(error);
            if (const int signal = host::StopSignals::requested()) return stopped(signal);
            if (!runner.checkFailOn(*script, error)) return fatal(error);
        } else {
            const auto frames = static_cast<long>(options.seconds * 60.0);
            for (long i = 0; i < frames && !runner.ended(); ++i) runner.frame();
            if (const int signal = host::StopSignals::requested()) return stopped(signal);
        }
        std::printf("launcher: done\n");
        return 0;
    }

    // Windowed: real time, one frame every 1/60 s.
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    auto last = next;
    while (!view->isEnded() && !host::StopSignals::requested()) {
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
    if (const int signal = host::StopSignals::requested()) return stopped(signal);
    return 0;
}
