#pragma once

namespace zl {

// Base of every object that must hear about background and foreground.  It
// registers itself with AppLifeController on construction and leaves it on
// destruction, so the application object only ever talks to the controller.
class AppLifeListener {
public:
    AppLifeListener();
    virtual ~AppLifeListener();
    AppLifeListener(const AppLifeListener&);
    AppLifeListener& operator=(const AppLifeListener&) { return *this; }

    virtual void launchFinished() {}
    virtual void enteredBackground() {}
    virtual void willEnterForeground() {}
    virtual void clearGLResource() {}
    virtual void reinitGLResource() {}
};

} // namespace zl
