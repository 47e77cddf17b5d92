/*
 * Builds the path of a .dat file in the writable folder from an outside name, or an empty string
 * when isSafe refuses it.
 */
#include "parents/AccountFileName.h"

#include "core/DataStorage.h"
#include "engine/Log.h"

namespace zl {

bool AccountFileName::isSafe(std::string_view part) {
    if (part.empty() || part.size() > kMaxLength || part == "." || part == "..") return false;
    // The explicit length 3 keeps the NUL in the searched set.
    return part.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string AccountFileName::dataFile(const std::string& part) {
    if (part.empty()) return {};  // nobody signed in: no document, nothing to report
    if (!isSafe(part)) {
        engine::log("accounts - refusing a file name (%zu bytes) that would leave the data folder", part.size());
        return {};
    }
    return DataStorage::getWritablePath() + part + ".dat";
}

} // namespace zl
