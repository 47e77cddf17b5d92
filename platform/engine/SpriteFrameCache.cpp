/*
 * Turns sheet dictionaries into named, retained sprite frames and looks them up by name. A sheet
 * file is read into a ValueMap, its picture path is worked out, and addFrames builds one frame per
 * valid entry. Sheets that gave at least one frame are remembered by path, so adding them again
 * returns early.
 */
#include "engine/SpriteFrameCache.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

#include <cstdio>
#include <vector>

namespace engine {
namespace {

// Both getInstance and destroyInstance work on this one pointer through the reference, so after a
// destroy the next getInstance builds an empty cache.
SpriteFrameCache*& slot() {
    static SpriteFrameCache* instance = nullptr;
    return instance;
}

// Braces, commas and spaces all just end a number, so nesting is not checked: "{{2,3},{40,50}}"
// gives 2, 3, 40, 50, and so does "2,3,40,50". Fails unless exactly the wanted count is found.
bool parseNumbers(const std::string& text, std::vector<float>& out, size_t wanted) {
    out.clear();
    std::string number;
    auto push = [&] {
        // Adjacent separators such as "},{" leave nothing collected, which is not an error.
        if (number.empty()) return true;
        char* end = nullptr;
        const float v = std::strtof(number.c_str(), &end);
        // The whole token must be used up, so "12px" is refused and not read as 12.
        if (!end || *end != '\0') return false;
        out.push_back(v);
        number.clear();
        return true;
    };
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',' || c == ' ') {
            if (!push()) return false;
        } else {
            number.push_back(c);
        }
    }
    // The last push takes in a number that runs to the end of the text without a closing brace.
    return push() && out.size() == wanted;
}

// Keeps the trailing slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and
// "a.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (!slot()) slot() = new SpriteFrameCache();
    return slot();
}

void SpriteFrameCache::destroyInstance() {
    delete slot();
    slot() = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

bool SpriteFrameCache::parseVec2(const std::string& text, float& x, float& y) {
    std::vector<float> v;
    if (!parseNumbers(text, v, 2)) {
        x = y = 0.f;
        return false;
    }
    x = v[0];
    y = v[1];
    return true;
}

bool SpriteFrameCache::parseRect(const std::string& text, float& x, float& y, float& w, float& h) {
    std::vector<float> v;
    if (!parseNumbers(text, v, 4)) {
        x = y = w = h = 0.f;
        return false;
    }
    x = v[0];
    y = v[1];
    w = v[2];
    h = v[3];
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedSheets_.count(plist) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) { return addSpriteFramesWithFile(plist, nullptr); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    // The check is by path alone, so a texture passed for a sheet already loaded is ignored.
    if (isSpriteFramesWithFileLoaded(plist)) return true;
    auto* files = FileUtils::getInstance();
    if (!files->isFileExist(plist)) {
        log("SpriteFrameCache: sheet \"%s\" not found", plist.c_str());
        return false;
    }
    const ValueMap dictionary = files->getValueMapFromFile(plist);
    std::string textureFile;
    if (auto meta = dictionary.find("metadata"); meta != dictionary.end() && meta->second.getType() == Value::Type::MAP) {
        const ValueMap& m = meta->second.asValueMap();
        if (auto name = m.find("textureFileName"); name != m.end()) textureFile = name->second.asString();
    }
    // Without a name in the metadata the picture sits beside the sheet: "ui/general.plist" leads
    // to "ui/general.png".
    if (textureFile.empty()) {
        textureFile = plist;
        const size_t dot = textureFile.rfind('.');
        if (dot != std::string::npos) textureFile.erase(dot);
        textureFile += ".png";
    } else {
        textureFile = folderOf(plist) + textureFile;
    }
    if (!addFrames(dictionary, textureFile, texture)) {
        log("SpriteFrameCache: sheet \"%s\" holds no frames", plist.c_str());
        return false;
    }
    // Recorded only after frames were added, so a sheet that failed can be tried again.
    loadedSheets_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dictionary, const std::string& textureFile) {
    addFrames(dictionary, textureFile, nullptr);
}

// A bad entry is skipped and the rest still load; the result is false only when no frame was
// added.
bool SpriteFrameCache::addFrames(const ValueMap& dictionary, const std::string& textureFile, Texture2D* texture) {
    auto framesIt = dictionary.find("frames");
    if (framesIt == dictionary.end() || framesIt->second.getType() != Value::Type::MAP) return false;
    const ValueMap& frames = framesIt->second.asValueMap();
    size_t added = 0;
    for (const auto& [name, value] : frames) {
        if (value.getType() != Value::Type::MAP) continue;
        const ValueMap& f = value.asValueMap();
        auto get = [&](const char* key) -> const Value* {
            auto it = f.find(key);
            return it == f.end() ? nullptr : &it->second;
        };
        float x, y, w, h;
        const Value* rectValue = get("frame");
        // Negative sizes are refused, but a width or height of zero passes.
        if (!rectValue || !parseRect(rectValue->asString(), x, y, w, h) || w < 0.f || h < 0.f) {
            log("SpriteFrameCache: frame \"%s\" has no valid rectangle", name.c_str());
            continue;
        }
        const Value* rotatedValue = get("rotated");
        const bool rotated = rotatedValue && rotatedValue->asBool();
        float ox = 0.f, oy = 0.f;
        if (const Value* offset = get("offset")) (void)parseVec2(offset->asString(), ox, oy);
        float sw = w, sh = h;
        if (const Value* source = get("sourceSize")) {
            // A failed parseVec2 has already zeroed sw and sh, so the rectangle's size must be put
            // back.
            if (!parseVec2(source->asString(), sw, sh)) {
                sw = w;
                sh = h;
            }
        }
        // With a given texture the frames share it and textureFile goes unused. Otherwise they get
        // only the file name, and the picture is loaded on first use.
        SpriteFrame* frame = texture ? SpriteFrame::createWithTexture(texture, Rect(x, y, w, h), rotated,
                                                                      Vec2(ox, oy), Size(sw, sh))
                                     : SpriteFrame::create(textureFile, Rect(x, y, w, h), rotated, Vec2(ox, oy),
                                                           Size(sw, sh));
        if (!frame) continue;
        addSpriteFrame(frame, name);
        ++added;
    }
    return added > 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retaining before the release below keeps the frame alive when the same frame is added again
    // under its own name.
    frame->retain();
    auto [it, inserted] = frames_.emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

// The cache keeps its reference; a caller that holds the frame beyond its removal here must retain
// it.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    it->second->release();
    frames_.erase(it);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    // The sheets must be forgotten with their frames, or addSpriteFramesWithFile would return
    // early and leave the cache empty.
    loadedSheets_.clear();
}

} // namespace engine
