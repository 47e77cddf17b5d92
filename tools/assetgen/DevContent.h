#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// The content tree the dev asset service serves: one folder per asset set
// ("all" and each language given), holding files under the names the
// manifests list ("SD/lang/fr.json" is listed as "/SD/lang/fr.json").  Each
// language gets its text file with a visibly changed level label and a
// recoloured blue paint pot, so an update shows in the game at once.
// `langSources` is the folder of the packaged game texts.
bool writeDevContent(const std::filesystem::path& out, const std::filesystem::path& langSources,
                     const std::vector<std::string>& languages);

} // namespace assetgen
