#include "core/AppLifeListener.h"

#include "core/AppLifeController.h"

namespace zl {

AppLifeListener::AppLifeListener() { AppLifeController::get()->addListener(this); }

// A copy is an object of its own and must hear the events too.
AppLifeListener::AppLifeListener(const AppLifeListener&) : AppLifeListener() {}

AppLifeListener::~AppLifeListener() { AppLifeController::get()->removeListener(this); }

} // namespace zl
