#pragma once

#include "core/Achievements.h"

// The game's achievement table: one identifier per finished pack of five
// levels, milestones at 3, 6, 9 and 12 packs, the final one and the sign-in
// award.  The account service knows the game's awards by these exact texts.
class MyAchievements : public zl::Achievements {
public:
    void generate() override;
};
