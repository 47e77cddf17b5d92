#include "game/Paint.h"

engine::Vec2 Paint::clickPosition{0.f, 0.f};
int Paint::id = -1;
