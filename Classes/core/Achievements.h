#pragma once

#include <map>
#include <string>
#include <vector>

namespace zl {

// The game's achievement table; the game's subclass fills it in generate().
// An identifier containing "#" marks a count that earns nothing.
class Achievements {
public:
    virtual ~Achievements() = default;
    // The base version empties the table.
    virtual void generate();

    // Entry n - 1 is earned when the finished count reaches n.
    std::vector<std::string> levelIds;
    // Further identifiers earned at a finished count.
    std::map<int, std::string> extraIds;
    std::map<std::string, int> points;
    // Awarded once by the account part after a parent signs in.
    std::string loginId;
    // Earned when the count reaches the number of levelIds entries.
    std::string finalId;
};

} // namespace zl
