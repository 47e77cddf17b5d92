#pragma once

#include "engine/Value.h"

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrame;
class Texture2D;

// Named sprite frames, loaded from sheet files.  A sheet is an XML property
// list:
//
//   <dict>
//     <key>frames</key>
//     <dict>
//       <key>buttons/mute.png</key>          the frame's name
//       <dict>
//         <key>frame</key>      <string>{{x,y},{w,h}}</string>
//             the frame's rectangle in the sheet picture, pixels, origin at
//             the picture's top-left; w x h is the frame as shown (a rotated
//             frame covers h x w pixels of the sheet)
//         <key>rotated</key>    <true/> or <false/>
//             stored turned 90 degrees clockwise (optional, default false)
//         <key>offset</key>     <string>{x,y}</string>
//             centre of the trimmed rectangle minus centre of the original,
//             y up (optional, default {0,0})
//         <key>sourceSize</key> <string>{w,h}</string>
//             the untrimmed size (optional, default the rectangle's size)
//       </dict>
//     </dict>
//     <key>metadata</key>
//     <dict>
//       <key>textureFileName</key> <string>general1.png</string>
//           relative to the sheet's own folder (optional: the sheet's name
//           with ".png" in place of ".plist")
//     </dict>
//   </dict>
//
// Adding a sheet that was added before does nothing.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // False when the sheet cannot be read or names no frames (logged).
    bool addSpriteFramesWithFile(const std::string& plist);
    bool addSpriteFramesWithFile(const std::string& plist, Texture2D* texture);
    void addSpriteFramesWithDictionary(const ValueMap& dictionary, const std::string& textureFile);
    [[nodiscard]] bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when no frame has the name.
    [[nodiscard]] SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    // "{x,y}", "{{x,y},{w,h}}" parsers of the sheet strings (zero on junk).
    [[nodiscard]] static bool parseVec2(const std::string& text, float& x, float& y);
    [[nodiscard]] static bool parseRect(const std::string& text, float& x, float& y, float& w, float& h);

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    bool addFrames(const ValueMap& dictionary, const std::string& textureFile, Texture2D* texture);

    std::map<std::string, SpriteFrame*> frames_;  // retained
    std::set<std::string> loadedSheets_;
};

} // namespace engine
