#pragma once

#include <string>

namespace host {

// Checks made before start-up, so a folder the run cannot use ends it at once
// with one clear line instead of failing later (or losing the game's data).
struct FolderCheck {
    // The folder exists or can be made; false with the reason in error.
    [[nodiscard]] static bool canCreate(const std::string& folder, std::string& error);
    // As canCreate, and a file can be written and renamed in it, as the game
    // stores its data.
    [[nodiscard]] static bool canHoldData(const std::string& folder, std::string& error);
};

} // namespace host
