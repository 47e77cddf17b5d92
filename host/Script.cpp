/*
 * Turns script text into an ordered list of steps plus the fail-on patterns, which the launcher
 * then plays. The loader reads the whole file and hands its text to the parser, which goes line by
 * line, picks a branch by the first word and fills in one step. The first bad line ends the parse
 * with no script at all, and its message begins with the line number, so the loader only has to
 * put the path in front.
 */
#include "Script.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace host {
namespace {

// stof stops at the first character it can't use, so the length check refuses "12px". It throws on
// an empty or out-of-range word and accepts "inf" and "nan", which isfinite turns away. After a
// false return, out may already have changed.
bool number(const std::string& word, float& out) {
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

// Blanks before the text go, but those after it stay and become part of what is matched.
std::string restOfLine(std::istringstream& words) {
    std::string rest;
    std::getline(words, rest);
    const auto first = rest.find_first_not_of(" \t");
    return first == std::string::npos ? "" : rest.substr(first);
}

// A budget word: N frames, or Ns seconds (60 frames a second).
bool budget(std::string word, bool framesAllowed, int& frames) {
    const bool seconds = !word.empty() && word.back() == 's';
    if (seconds) word.pop_back();
    if (!seconds && !framesAllowed) return false;
    float value = 0;
    if (!number(word, value) || value < 0) return false;
    // "1.5s" gives 90 frames. This is the only write to frames, so a refused word leaves the
    // caller's default in place.
    frames = static_cast<int>(std::lround(seconds ? value * 60.0f : value));
    return true;
}

// Base 10 only: "010" is ten, and "0x10" is refused because reading stops at the x.
bool integer(const std::string& word, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(word, &used, 10);
        return used == word.size();
    } catch (...) {
        return false;
    }
}

} // namespace

int keyCodeFor(const std::string& name) {
    static const std::map<std::string, int> codes = {
        {"back", 6},   {"menu", 18},    {"left", 159},  {"right", 160}, {"up", 161},
        {"down", 162}, {"center", 163}, {"enter", 164}, {"play", 165},
    };
    const auto found = codes.find(name);
    // Zero can stand for an unknown name because no key in the table has that code.
    return found == codes.end() ? 0 : found->second;
}

std::optional<Script> Script::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto script = parse(text.str(), error);
    // The parser's "7: why" becomes "path:7: why".
    if (!script) error = path + ":" + error;
    return script;
}

std::optional<Script> Script::parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream lines(text);
    std::string line;
    int number_ = 0;
    // Captures the counter by reference, so each message names the line being read at that moment.
    auto fail = [&](const std::string& why) {
        error = std::to_string(number_) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        // Counted before blank and comment lines are skipped, so the numbers match the file as an
        // editor shows it.
        ++number_;
        std::istringstream words(line);
        std::string command;
        if (!(words >> command) || command[0] == '#') continue;
        Step step;
        step.line = number_;
        if (command == "wait") {
            std::string amount;
            float value = 0;
            words >> amount;
            const bool seconds = !amount.empty() && amount.back() == 's';
            if (seconds) amount.pop_back();
            if (!number(amount, value) || value < 0) return fail("wait takes frames or seconds (wait 30, wait 1.5s)");
            // The kind stays at its default, Wait. Rounding is to the nearest frame: 0.01s is 0.6
            // and runs one, 0.005s is 0.3 and runs none.
            step.frames = static_cast<int>(std::lround(seconds ? value * 60.0f : value));
        } else if (command == "tap" || command == "drag" || command == "down" || command == "up") {
            step.kind = command == "tap"    ? Step::Kind::Tap
                        : command == "drag" ? Step::Kind::Drag
                        : command == "down" ? Step::Kind::Down
                                            : Step::Kind::Up;
            for (std::string word; words >> word;) {
                float v = 0;
                if (!number(word, v)) return fail(command + ": not a coordinate: " + word);
                step.points.push_back(v);
            }
            const bool drag = command == "drag";
            // The runner reads the points in pairs without checking, so an odd or short list has
            // to end here: four or six numbers make a drag, five do not.
            if (drag ? step.points.size() < 4 || step.points.size() % 2 != 0 : step.points.size() != 2)
                return fail(drag ? "drag takes at least two points X Y X Y" : command + " takes X Y");
        } else if (command == "key") {
            std::string name;
            words >> name;
            step.kind = Step::Kind::Key;
            step.keyCode = keyCodeFor(name);
            if (!step.keyCode) return fail("unknown key '" + name + "'");
        } else if (command == "background" || command == "foreground") {
            step.kind = command == "background" ? Step::Kind::Background : Step::Kind::Foreground;
        } else if (command == "screenshot") {
            step.kind = Step::Kind::Screenshot;
            words >> step.text;
            // The name becomes a file name inside the output folder; a slash or ".." could lead
            // out of it.
            if (step.text.empty() || step.text.find('/') != std::string::npos || step.text.find("..") != std::string::npos)
                return fail("screenshot takes a plain NAME");
        } else if (command == "expect-log") {
            step.kind = Step::Kind::ExpectLog;
            step.text = restOfLine(words);
            if (step.text.empty()) return fail("expect-log takes a text");
        } else if (command == "wait-log") {
            step.kind = Step::Kind::WaitLog;
            // The default of 3600 frames holds unless a valid budget overwrites it below.
            step.frames = 60 * 60;
            std::string rest = restOfLine(words);
            if (!rest.empty() && rest.front() == '"') {
                const auto close = rest.find('"', 1);
                if (close == std::string::npos) return fail("wait-log: the quoted text has no closing quote");
                step.text = rest.substr(1, close - 1);
                std::istringstream tail(rest.substr(close + 1));
                std::string word, extra;
                if (tail >> word && !budget(word, true, step.frames))
                    return fail("wait-log: the budget is N frames or Ns seconds: " + word);
                if (tail >> extra) return fail("wait-log: unexpected " + extra + " after the budget");
            } else {
                const auto last = rest.find_last_of(" \t");
                // "level 3 20s" waits 1200 frames for "level 3", while "level 3" alone stays whole
                // because a bare number is refused here. A lone "20s" has no blank before it and
                // is the text itself. The second search starts at the last blank and goes back, so
                // a run of blanks before the budget is dropped too.
                if (last != std::string::npos && budget(rest.substr(last + 1), false, step.frames))
                    rest = rest.substr(0, rest.find_last_not_of(" \t", last) + 1);
                step.text = rest;
            }
            if (step.text.empty()) return fail("wait-log takes a text");
        } else if (command == "expect-store" || command == "expect-store-at-most" ||
                   command == "expect-store-at-least") {
            words >> step.key;
            const std::string value = restOfLine(words);
            if (step.key.empty() || value.empty()) return fail(command + " takes KEY and a value");
            if (command == "expect-store") {
                step.kind = Step::Kind::ExpectStore;
                // A single dash is reserved for a missing key, so it can't be expected as a stored
                // value.
                step.absent = value == "-";
                step.text = value;
            } else {
                step.kind = command == "expect-store-at-most" ? Step::Kind::ExpectStoreAtMost
                                                              : Step::Kind::ExpectStoreAtLeast;
                if (!integer(value, step.bound)) return fail(command + " takes a whole number: " + value);
            }
        } else if (command == "clock") {
            step.kind = Step::Kind::Clock;
            std::string amount, unit;
            words >> amount >> unit;
            // Lets "90s" pass as "90 s" by splitting off the last letter; other endings leave the
            // unit empty and fail below.
            if (unit.empty() && !amount.empty() && (amount.back() == 's' || amount.back() == 'd')) {
                unit = amount.substr(amount.size() - 1);
                amount.pop_back();
            }
            float value = 0;
            if (!number(amount, value) || value < 0 || (unit != "s" && unit != "d"))
                return fail("clock takes N s or N d (clock 90 s, clock 1 d)");
            step.seconds = unit == "d" ? static_cast<double>(value) * 86400.0 : static_cast<double>(value);
        } else if (command == "expect-running") {
            step.kind = Step::Kind::ExpectRunning;
        } else if (command == "fail-on") {
            const std::string pattern = restOfLine(words);
            if (pattern.empty()) return fail("fail-on takes a pattern");
            try {
                // Compiled now, so a bad pattern stops the script before any step runs. The source
                // text is kept beside it for the failure message.
                script.failOn.emplace_back(pattern, std::regex(pattern));
            } catch (const std::regex_error&) {
                return fail("fail-on: not a valid pattern: " + pattern);
            }
            // Skips the push below: a pattern is no step and applies to the whole run, wherever
            // its line stands.
            continue;
        } else {
            return fail("unknown step '" + command + "'");
        }
        script.steps.push_back(std::move(step));
    }
    return script;
}

} // namespace host
