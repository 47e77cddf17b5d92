/*
 * Builds a folder per language holding an edited text file and a recoloured picture. Failures the
 * helpers detect come back as false, while the directory and rename calls throw on error.
 */
#include "DevContent.h"

#include "Canvas.h"
#include "GamePictures.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace assetgen {
namespace {

// The packaged text with " (update)" appended to the level label.
bool writeChangedText(const fs::path& source, const fs::path& target) {
    // An unreadable source gives an empty text, which then fails the label search below.
    std::ifstream in(source, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string key = "\"LABEL_LEVELS\": \"";
    const auto at = text.find(key);
    // Finds the quote that closes the value, so "Levels" becomes "Levels (update)". A missing key
    // passes npos on, and one test covers both cases.
    const auto end = at == std::string::npos ? at : text.find('"', at + key.size());
    if (end == std::string::npos) {
        std::fprintf(stderr, "assetgen: %s has no level label\n", source.string().c_str());
        return false;
    }
    text.insert(end, " (update)");
    fs::create_directories(target.parent_path());
    const fs::path temporary = target.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out) return false;
    }
    fs::rename(temporary, target);
    return true;
}

bool writeRecolouredPot(const fs::path& target, const int (&order)[3]) {
    for (const Picture& picture : toolPictures()) {
        if (picture.name != "palette_blue.png") continue;
        Canvas canvas(picture.width, picture.height);
        picture.draw(canvas);
        // Permuting works on pixels already drawn, so it has to follow draw.
        canvas.permuteChannels(order);
        fs::create_directories(target.parent_path());
        return canvas.writePng(target.string());
    }
    return false;
}

} // namespace

bool writeDevContent(const fs::path& out, const fs::path& langSources, const std::vector<std::string>& languages) {
    // Each language its own colour: blue turns red, then green, ...
    static const int orders[][3] = {{2, 1, 0}, {0, 2, 1}, {1, 2, 0}};
    fs::create_directories(out / "all");
    bool ok = true;
    for (std::size_t i = 0; i < languages.size(); ++i) {
        const std::string& code = languages[i];
        const fs::path set = out / code;
        // The call stands left of && ok so that it still runs after an earlier failure; one bad
        // language does not stop the rest.
        ok = writeChangedText(langSources / (code + ".json"), set / "SD/lang" / (code + ".json")) && ok;
        // The colour orders repeat after three languages: the fourth, i = 3, gets the first order
        // again.
        ok = writeRecolouredPot(set / "SD/palette_blue.png", orders[i % 3]) && ok;
    }
    return ok;
}

} // namespace assetgen
