// The page's command dispatcher on arbitrary "zelto://" addresses (the page
// is ours, but whatever it navigates to arrives here): the address is split
// and decoded without failing, and only the seven exact commands have any
// effect that can be seen: data sent to the page, the page hidden, the link
// lock, the music paused or resumed, the effects volume.
#include "audio/Abstract_SoundEngine.h"
#include "audio/SoundsController.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/WebView.h"
#include "parents/WebViewReact.h"
#include "parents/WebViewUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

class CountingSoundEngine : public zl::SoundEngine::Abstract_SoundEngine {
public:
    int playEffect(const char*, bool, float) override { return 1; }
    int playEffect(const char*, Callback, int, bool, float) override { return 1; }
    void stopEffect(unsigned int) override {}
    void pauseEffect(int) override {}
    void resumeEffect(int) override {}
    float getEffectVolume(int) override { return 1.f; }
    void setEffectVolume(int, float) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void playBackgroundMusic(const char*, bool) override {}
    void stopBackgroundMusic() override {}
    void pauseBackgroundMusic() override { ++pauses; }
    void resumeBackgroundMusic() override { ++resumes; }
    bool isBackgroundMusicPlaying() override { return false; }
    int getMusicId() override { return 0; }
    void uncacheAllExcept(int) override {}
    void doSetEffectsVolume(float) override { ++volumes; }
    void doSetBackgroundMusicVolume(float) override {}

    int pauses = 0, resumes = 0, volumes = 0;
};

CountingSoundEngine sound;

zl::WebViewReact* layer() {
    static zl::WebViewReact* made = [] {
        engine::setLogSink([](std::string_view) {});  // every command is logged
        zl::SoundsController::shared()->setAudioEngine(&sound);
        zl::WebViewReact* web = zl::WebViewReact::getInstance();
        web->retain();
        web->onEnter();  // makes the web view, as entering the screen does
        std::atexit([] {
            zl::WebViewReact* held = zl::WebViewReact::getInstance();
            held->onExit();
            zl::WebViewReact::removeWebView();
            held->release();
            engine::AutoreleasePool::current().clear();
            zl::SoundsController::shared()->setAudioEngine(nullptr);
        });
        return web;
    }();
    return made;
}

auto snapshot(zl::WebViewReact* web) {
    return std::make_tuple(web->getWebView()->getEvaluatedScripts().size(), web->isShown(), web->isOpenUrlLocked(),
                           sound.pauses, sound.resumes, sound.volumes);
}

const std::set<std::string> kCommands = {"zelto://isReady",     "zelto://getViewId",   "zelto://close",
                                         "zelto://pauseMusic",  "zelto://resumeMusic", "zelto://openUrl",
                                         "zelto://sendAnalytics"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string url(reinterpret_cast<const char*>(data), size);
    std::string command;
    std::map<std::string, std::string> params;
    zl::WebViewUtils::getUrlAndParams(url, command, params);
    require(command == url.substr(0, url.find('?')));
    // A page that sends nothing after "?" still gives one (empty) pair, and
    // never more pairs than pieces.
    if (url.find('?') == std::string::npos) require(params.empty());

    zl::WebViewReact* web = layer();
    web->show();  // so that a close has something to hide
    const auto before = snapshot(web);
    web->onJSCallback(web->getWebView(), url);
    if (!kCommands.count(command)) require(snapshot(web) == before);
    web->stopAllActions();
    web->getChildren().at(0)->stopAllActions();  // the page's slide
    engine::AutoreleasePool::current().clear();  // as the end of a frame would
    return 0;
}
