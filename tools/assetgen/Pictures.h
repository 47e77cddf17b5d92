#pragma once

#include "Canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace assetgen {

// One generated picture: its package path (or frame name) and how to draw it.
struct Picture {
    std::string name;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

// The framework's pictures, each under its path below the package root.
std::vector<Picture> frameworkPictures(const std::vector<std::string>& languages);
// The frames of the shared sheet "images/general1.plist".
std::vector<Picture> generalSheetFrames();
// The diploma's skill icons (sheet "images/icons/icons.plist").
std::vector<Picture> skillIconFrames();
// App icons of the promoted games ("icons/NAME.png").
std::vector<Picture> promoIcons(const std::vector<std::string>& names);

} // namespace assetgen
