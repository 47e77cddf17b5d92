#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class Animation;

// Named frame animations.  An animation list is an XML property list:
//
//   <dict>
//     <key>spritesheets</key>                 (optional) sheets whose frames
//     <array>                                 the animations name; added to
//       <string>animations/birdie-crack.plist</string>   the sprite-frame cache
//     </array>
//     <key>animations</key>
//     <dict>
//       <key>birdie-crack</key>               the animation's name
//       <dict>
//         <key>frames</key>                   sprite-frame names, in order
//         <array><string>birdie/crack-01.png</string> ... </array>
//         <key>delay</key>  <real>0.1</real>  seconds per frame
//         <key>loops</key>  <integer>1</integer>           (optional, 1)
//         <key>restoreOriginalFrame</key> <false/>         (optional, false)
//       </dict>
//     </dict>
//   </dict>
//
// Frames the sprite-frame cache does not know are left out (logged); an
// animation without any frame is not added.  Adding a list twice does nothing.
class AnimationCache {
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // False when the file cannot be read or names no usable animation.
    bool addAnimationsWithFile(const std::string& plist);
    void addAnimation(Animation* animation, const std::string& name);
    // Null when unknown.
    [[nodiscard]] Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name);
    void removeAllAnimations();

private:
    AnimationCache() = default;
    ~AnimationCache();
    std::map<std::string, Animation*> animations_;  // retained
    std::set<std::string> loadedFiles_;
};

} // namespace engine
