#pragma once

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace host {

// A plain-text script of timed steps for the headless launcher, one step a
// line; a line whose first word starts with '#' is a comment.  Coordinates are frame pixels with y down, as
// in the screenshots.
//
//   wait N | wait Ns        N frames, or N seconds (60 frames a second)
//   tap X Y                 finger down, up one frame later
//   drag X Y X Y ...        down at the first point, one frame per point
//   down X Y | up X Y       a finger held down, then lifted
//   key NAME                back menu left right up down center enter play
//   background | foreground the app leaves or regains the screen
//   screenshot NAME         writes OUT/NAME.png of the last drawn frame
//   expect-log TEXT         fails unless a log line so far contains TEXT
//   fail-on REGEX           any log line matching REGEX fails the run
struct Step {
    enum class Kind { Wait, Tap, Drag, Down, Up, Key, Background, Foreground, Screenshot, ExpectLog };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    std::vector<float> points;  // x, y pairs
    int keyCode = 0;
    std::string text;
};

struct Script {
    std::vector<Step> steps;
    std::vector<std::pair<std::string, std::regex>> failOn;

    [[nodiscard]] static std::optional<Script> load(const std::string& path, std::string& error);
    [[nodiscard]] static std::optional<Script> parse(const std::string& text, std::string& error);
};

// The remote's key code of a key name; 0 when unknown.
[[nodiscard]] int keyCodeFor(const std::string& name);

} // namespace host
