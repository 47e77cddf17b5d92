/*
 * Tracks the current application object and passes launch, background and foreground events to its
 * hooks, reaching the director for the frame interval and for touches.
 */
#include "engine/Application.h"

#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/GLView.h"
#include "engine/Log.h"

namespace engine {
namespace {
Application* current = nullptr;
int live = 0;
}

Application::Application() {
    current = this;
    ++live;
}

Application::~Application() {
    // Only the object made last is current, so destroying an older one leaves the newer one
    // reachable.
    if (current == this) current = nullptr;
    --live;
}

Application* Application::getInstance() {
    return current;
}

int Application::liveCount() { return live; }

void Application::setAnimationInterval(float interval) {
    Director::getInstance()->setAnimationInterval(interval);
}

int Application::run() {
    // The context attributes are asked for before the launch hook, which may create the view that
    // needs them.
    initGLContextAttrs();
    return applicationDidFinishLaunching() ? 0 : 1;
}

void Application::enterBackground() {
    Director* director = Director::getInstance();
    // Without a view, the dispatcher is told directly to cancel the touches it has claimed.
    if (GLView* view = director->getOpenGLView())
        view->cancelAllTouches();
    else
        director->getEventDispatcher()->cancelClaimedTouches();
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    applicationWillEnterForeground();
}

std::string Application::getCurrentLanguageCode() const {
    return Device::getLanguageCode();
}

bool Application::openURL(const std::string& url) {
    log("Application: open URL %s", url.c_str());
    openedURLs_.push_back(url);
    return true;
}

} // namespace engine
