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
//   drag X Y X Y ...        down at the first point, one frame per point,
//                           up at the last (its frame is the next step's)
//   down X Y | up X Y       a finger held down, then lifted
//   key NAME                back menu left right up down center enter play
//   background | foreground the app leaves or regains the screen
//   screenshot NAME         writes OUT/NAME.png of the last drawn frame
//   expect-log TEXT         fails unless a log line so far contains TEXT
//   wait-log TEXT [Ns]      runs frames until a line written from now on
//   wait-log "TEXT" [N|Ns]  contains TEXT; fails once the budget (default
//                           60 s) has passed.  A trailing bare number belongs
//                           to the text unless the text is quoted.
//   expect-store KEY TEXT   the user-defaults store holds KEY reading as TEXT
//   expect-store KEY -      ... does not hold KEY
//   expect-store-at-most KEY N / expect-store-at-least KEY N
//                           KEY holds a decimal integer <= N (>= N)
//   clock N s | clock N d   moves the engine clock N seconds (days), no frame
//   expect-running          the director is not paused, nor its main scheduler
//   fail-on REGEX           any log line matching REGEX fails the run
struct Step {
    enum class Kind {
        Wait, Tap, Drag, Down, Up, Key, Background, Foreground, Screenshot, ExpectLog,
        WaitLog, ExpectStore, ExpectStoreAtMost, ExpectStoreAtLeast, Clock, ExpectRunning
    };
    Kind kind = Kind::Wait;
    int line = 0;
    int frames = 0;
    std::vector<float> points;  // x, y pairs
    int keyCode = 0;
    std::string text;
    std::string key;      // expect-store: the store's key
    bool absent = false;  // expect-store KEY -
    long long bound = 0;  // expect-store-at-most / -at-least
    double seconds = 0;   // clock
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
