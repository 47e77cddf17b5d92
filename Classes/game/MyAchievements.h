#pragma once

#include "core/Achievements.h"

// The game's achievement table: one identifier per finished pack of five
// levels, extra ones at 3, 6, 9 and 12 packs, the sign-in award and the
// final one.
class MyAchievements : public zl::Achievements {
public:
    void generate() override;
};
