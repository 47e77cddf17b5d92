#pragma once

#include <string>
#include <vector>

namespace engine {

// Base of the game's application object; one exists at a time.  The engine
// (the launcher, or a test) calls run() once, then enterBackground() and
// enterForeground() as the platform reports them.
class Application {
public:
    Application();
    // Virtual slots in this order: destructor, launch, background,
    // foreground, animation interval, GL context attributes.
    virtual ~Application();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // Sets the director's frame interval.
    virtual void setAnimationInterval(float interval);
    // Hands the GL context attributes to the view (GLView::setGLContextAttrs).
    virtual void initGLContextAttrs() {}

    [[nodiscard]] static Application* getInstance();
    // How many application objects exist (an observation for tests).
    [[nodiscard]] static int liveCount();

    // Asks for the context attributes, then launches; returns 0 on success.
    int run();
    // Every finger still down gets a cancel first, then the hook runs.
    void enterBackground();
    void enterForeground();

    // The device language as the platform reports it ("en", "pt_BR", ...).
    [[nodiscard]] std::string getCurrentLanguageCode() const;

    // Opens a link with the platform; here the request is recorded.
    virtual bool openURL(const std::string& url);
    [[nodiscard]] const std::vector<std::string>& getOpenedURLs() const { return openedURLs_; }

private:
    std::vector<std::string> openedURLs_;
};

} // namespace engine
