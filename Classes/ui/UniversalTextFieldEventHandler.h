#pragma once

#include "engine/UITextField.h"

namespace engine {
class Ref;
}

namespace zl {

// Keeps a focused UI text input above the on-screen keyboard by moving the
// running scene's camera; bound as the inputs' event listener.
class UniversalTextFieldEventHandler {
public:
    static void handleEvent(engine::Ref* sender, engine::ui::TextField::EventType type);
};

} // namespace zl
